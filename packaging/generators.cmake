# generators.cmake: read by cpack once for each generator. The Debian package holds the
# whole installation plus the files Debian's policy asks for (component "debian").
if(CPACK_GENERATOR STREQUAL "DEB")
  list(GET CPACK_INSTALL_CMAKE_PROJECTS 0 build_dir)
  list(GET CPACK_INSTALL_CMAKE_PROJECTS 1 project_name)
  list(APPEND CPACK_INSTALL_CMAKE_PROJECTS "${build_dir}" "${project_name}" "debian" "/")
endif()

# Every time stamp that cpack writes (the members' of each archive, the gzip headers') is
# SOURCE_DATE_EPOCH, which it reads from its environment. Where none is set, the time of
# the commit that the source tree is a checkout of stands in for it, so that a plain
# `cpack` gives the same bytes from every clone of one commit at any time. (safe.directory:
# a checkout that another user owns.)
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH} AND CPACK_VERADUNE_GIT)
  execute_process(COMMAND ${CPACK_VERADUNE_GIT} -c safe.directory=* log -1 --format=%ct
    WORKING_DIRECTORY ${CPACK_VERADUNE_SOURCE_DIR}
    OUTPUT_VARIABLE commit_time OUTPUT_STRIP_TRAILING_WHITESPACE
    RESULT_VARIABLE git_status ERROR_QUIET)
  if(git_status EQUAL 0 AND commit_time MATCHES "^[0-9]+$")
    set(ENV{SOURCE_DATE_EPOCH} ${commit_time})
  endif()
endif()

# The folders and files that cpack makes get their modes through the umask, which a
# stricter one than 0022 takes bits from: modes.cmake sets them before and after.
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/modes.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/modes.cmake)

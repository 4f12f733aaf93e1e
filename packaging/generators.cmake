# generators.cmake: read by cpack once for each generator. The Debian package holds the
# whole installation plus the files Debian's policy asks for (component "debian").
if(CPACK_GENERATOR STREQUAL "DEB")
  list(GET CPACK_INSTALL_CMAKE_PROJECTS 0 build_dir)
  list(GET CPACK_INSTALL_CMAKE_PROJECTS 1 project_name)
  list(APPEND CPACK_INSTALL_CMAKE_PROJECTS "${build_dir}" "${project_name}" "debian" "/")
endif()

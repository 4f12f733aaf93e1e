# modes.cmake: run by cpack for each package, before it packs the staged files and after
# it has made the package, so that every folder in the packages is 0755 and every file
# 0755 or 0644, whatever the umask under which cpack makes them.
set(mode_dir_permissions OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
  WORLD_READ WORLD_EXECUTE)

if(NOT DEFINED CPACK_PACKAGE_FILES)
  # Before: the folders that cpack made for the staged tree took their modes through the
  # umask. The files have the modes the installation gave them (0755 for the program,
  # 0644 for the rest).
  file(GLOB_RECURSE staged LIST_DIRECTORIES true "${CPACK_TEMPORARY_DIRECTORY}/*")
  foreach(path IN LISTS staged ITEMS "${CPACK_TEMPORARY_DIRECTORY}")
    if(IS_DIRECTORY "${path}" AND NOT IS_SYMLINK "${path}")
      file(CHMOD "${path}" DIRECTORY_PERMISSIONS ${mode_dir_permissions})
    endif()
  endforeach()
  return()
endif()

# After: a Debian package is an ar archive whose members' headers carry the modes of the
# files that cpack wrote for them (debian-binary, control.tar.gz, data.tar.gz), which the
# umask set too. Each header is 60 bytes after the 8 of "!<arch>\n": the mode, in octal,
# fills 8 bytes from its 40th, the size 10 from its 48th, and a member of odd size is
# padded to even. The headers' modes are written 100644, in place.
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  if(NOT package MATCHES "\\.deb$")
    continue()
  endif()
  file(SIZE "${package}" package_size)
  set(offset 8)
  while(offset LESS package_size)
    file(READ "${package}" header OFFSET ${offset} LIMIT 60)
    string(SUBSTRING "${header}" 48 10 member_size)
    string(STRIP "${member_size}" member_size)
    if(NOT member_size MATCHES "^[0-9]+$")
      message(FATAL_ERROR "${package}: no ar member header at byte ${offset}")
    endif()
    math(EXPR mode_offset "${offset} + 40")
    execute_process(COMMAND printf "100644  "
      COMMAND dd "of=${package}" bs=1 seek=${mode_offset} conv=notrunc status=none
      COMMAND_ERROR_IS_FATAL ANY)
    math(EXPR offset "${offset} + 60 + ${member_size} + ${member_size} % 2")
  endwhile()
endforeach()

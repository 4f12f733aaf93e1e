# uninstall.cmake: run by `cmake --install` before and after the installation's files, to
# leave in the prefix a script that removes what the installation put there. Before, it
# notes which of the installation's folders do not exist yet; after, it writes
# share/veradune/uninstall.sh with the files installed and the folders made, added to
# those of an earlier installation into the same prefix. A staged installation
# (DESTDIR), as for a package, gets no script: the package manager removes its files.
#
# Set by the install rules: veradune_uninstall_step (before or after), and for "before"
# veradune_install_folders, the installation's folders below the prefix; for "after"
# veradune_uninstall_script, the script's path below the prefix, and
# veradune_uninstall_staging, the file in the build tree that it is written to first.

if(NOT "$ENV{DESTDIR}" STREQUAL "")
  return()
endif()
get_filename_component(prefix "${CMAKE_INSTALL_PREFIX}" ABSOLUTE)

if(veradune_uninstall_step STREQUAL "before")
  # Each folder, and each of its parents up to the first that exists, the prefix's own
  # included.
  set(veradune_made_folders)
  foreach(folder IN LISTS veradune_install_folders)
    set(path "${prefix}/${folder}")
    while(NOT IS_DIRECTORY "${path}")
      list(APPEND veradune_made_folders "${path}")
      get_filename_component(path "${path}" DIRECTORY)
    endwhile()
  endforeach()
  return()
endif()

set(script "${prefix}/${veradune_uninstall_script}")
get_filename_component(script_folder "${script}" DIRECTORY)
set(files ${CMAKE_INSTALL_MANIFEST_FILES} "${script}")
set(folders ${veradune_made_folders})

# An earlier installation into this prefix: what it installed and made is removed too.
if(EXISTS "${script}")
  file(STRINGS "${script}" lines)
  set(list)
  foreach(line IN LISTS lines)
    if(line MATCHES "<<'END_OF_(FILES|FOLDERS)'$")
      set(list ${CMAKE_MATCH_1})
    elseif(line MATCHES "^END_OF_(FILES|FOLDERS)$")
      set(list)
    elseif(line STREQUAL "")
    elseif(list STREQUAL "FILES")
      list(APPEND files "${line}")
    elseif(list STREQUAL "FOLDERS")
      list(APPEND folders "${line}")
    endif()
  endforeach()
endif()
list(REMOVE_DUPLICATES files)
list(REMOVE_DUPLICATES folders)
# Each folder after the folders inside it: in reverse order a path comes before its
# parent, which is a prefix of it.
list(SORT folders)
list(REVERSE folders)

foreach(path IN LISTS files folders)
  if(path MATCHES "\n")
    message(FATAL_ERROR "No uninstall script for a path with a line break: ${path}")
  endif()
endforeach()
list(JOIN files "\n" file_lines)
list(JOIN folders "\n" folder_lines)

file(WRITE "${veradune_uninstall_staging}" "#!/bin/sh
# uninstall.sh: removes Veradune from ${prefix}, where `cmake --install` put it: the
# files it installed and the folders it made, each folder once it is empty. Run it as the
# user who installed.
set -u
status=0
while IFS= read -r path; do
    if [ -e \"$path\" ] || [ -L \"$path\" ]; then
        rm -f -- \"$path\" && echo \"Removed: $path\" || status=1
    fi
done <<'END_OF_FILES'
${file_lines}
END_OF_FILES
while IFS= read -r path; do
    [ -n \"$path\" ] && [ -d \"$path\" ] || continue
    if rmdir -- \"$path\" 2>/dev/null; then
        echo \"Removed: $path\"
    else
        echo \"Kept: $path, which holds other files\"
    fi
done <<'END_OF_FOLDERS'
${folder_lines}
END_OF_FOLDERS
exit $status
")
file(INSTALL DESTINATION "${script_folder}" TYPE PROGRAM FILES "${veradune_uninstall_staging}")

# make_packages.cmake: builds the Debian package and the tarball afresh into OUT with the
# cpack configuration CONFIG, for the package tests; cpack is stopped after TIMEOUT seconds.
file(REMOVE_RECURSE ${OUT})
# cpack's archives cannot hold a file whose path has a letter outside ASCII (a build tree
# in "My Projects/Véradune") under the POSIX locale of a fresh Debian: it stops with
# "Can't lstat". The package presets run it in C.UTF-8 for the same reason.
set(ENV{LC_ALL} C.UTF-8)
execute_process(COMMAND ${CPACK} -G "DEB;TGZ" --config ${CONFIG} -B ${OUT}
  TIMEOUT ${TIMEOUT} COMMAND_ERROR_IS_FATAL ANY)

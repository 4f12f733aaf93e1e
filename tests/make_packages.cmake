# make_packages.cmake: builds the Debian package and the tarball afresh into OUT with the
# cpack configuration CONFIG, for the package tests.
file(REMOVE_RECURSE ${OUT})
execute_process(COMMAND ${CPACK} -G "DEB;TGZ" --config ${CONFIG} -B ${OUT}
  TIMEOUT 240 COMMAND_ERROR_IS_FATAL ANY)

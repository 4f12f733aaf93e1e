# make_packages.cmake: builds the Debian package and the tarball afresh into OUT with the
# cpack configuration CONFIG, for the package tests; cpack is stopped after TIMEOUT seconds.
file(REMOVE_RECURSE ${OUT})
execute_process(COMMAND ${CPACK} -G "DEB;TGZ" --config ${CONFIG} -B ${OUT}
  TIMEOUT ${TIMEOUT} COMMAND_ERROR_IS_FATAL ANY)

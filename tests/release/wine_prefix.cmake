# wine_prefix.cmake: for the wine tests, unpacks the Windows zip ZIP alone into the empty
# folder DIR/unpacked and makes a fresh Wine prefix in DIR/prefix, stopping Wine's
# start-up after TIMEOUT seconds; with CLEAN set, ends that prefix's wineserver and
# removes DIR.
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/wine.cmake)
set(ENV{WINEPREFIX} ${DIR}/prefix)
set(ENV{HOME} ${DIR}/home)
foreach(setting IN LISTS VERADUNE_WINE_SETTINGS)
  string(FIND "${setting}" "=" equals)
  string(SUBSTRING "${setting}" 0 ${equals} name)
  math(EXPR equals "${equals} + 1")
  string(SUBSTRING "${setting}" ${equals} -1 value)
  set(ENV{${name}} "${value}")
endforeach()
# Making the prefix needs no display, and shows nothing on the user's.
unset(ENV{DISPLAY})
if(CLEAN)
  execute_process(COMMAND ${VERADUNE_WINESERVER} -k)
  file(REMOVE_RECURSE ${DIR})
  return()
endif()

file(REMOVE_RECURSE ${DIR})
file(MAKE_DIRECTORY ${DIR}/unpacked ${DIR}/home)
if(NOT EXISTS ${ZIP})
  message(FATAL_ERROR "${ZIP} is missing: build it with the windows workflow preset")
endif()
# cmake -E tar, in the C locale, silently unpacks nothing of a zip whose path holds a
# letter outside ASCII (a checkout in "Véradune"): it reads a copy by a relative name.
file(COPY_FILE ${ZIP} ${DIR}/windows.zip)
execute_process(COMMAND ${CMAKE_COMMAND} -E tar xf ../windows.zip
  WORKING_DIRECTORY ${DIR}/unpacked COMMAND_ERROR_IS_FATAL ANY)
file(REMOVE ${DIR}/windows.zip)
execute_process(COMMAND ${VERADUNE_WINE64} wineboot -i OUTPUT_QUIET ERROR_QUIET TIMEOUT ${TIMEOUT}
  COMMAND_ERROR_IS_FATAL ANY)

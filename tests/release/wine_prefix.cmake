# wine_prefix.cmake: for the wine tests, empties their folder DIR, unpacks the Windows zip
# ZIP alone into the empty folder UNPACKED and makes a fresh Wine prefix in PREFIX with the
# home HOME, all three within DIR, stopping Wine's start-up after TIMEOUT seconds; with
# CLEAN set, ends that prefix's wineserver and removes DIR.
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/wine.cmake)
set(ENV{WINEPREFIX} ${PREFIX})
set(ENV{HOME} ${HOME})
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
file(MAKE_DIRECTORY ${UNPACKED} ${HOME})
if(NOT EXISTS ${ZIP})
  message(FATAL_ERROR "${ZIP} is missing: build it with the windows workflow preset")
endif()
# cmake -E tar, in the C locale, silently unpacks nothing of a zip whose path holds a
# letter outside ASCII (a checkout in "Véradune"): it reads a copy by a relative name.
file(COPY_FILE ${ZIP} ${DIR}/windows.zip)
file(RELATIVE_PATH zip_copy ${UNPACKED} ${DIR}/windows.zip)
execute_process(COMMAND ${CMAKE_COMMAND} -E tar xf ${zip_copy}
  WORKING_DIRECTORY ${UNPACKED} COMMAND_ERROR_IS_FATAL ANY)
file(REMOVE ${DIR}/windows.zip)
execute_process(COMMAND ${VERADUNE_WINE64} wineboot -i OUTPUT_QUIET ERROR_QUIET TIMEOUT ${TIMEOUT}
  COMMAND_ERROR_IS_FATAL ANY)

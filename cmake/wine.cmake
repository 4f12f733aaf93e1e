# wine.cmake: finds Wine's loader for 64-bit programs (VERADUNE_WINE64) and its server
# (VERADUNE_WINESERVER). Debian's wine64 keeps both off PATH, in a directory of their own:
# /usr/lib/wine, where the loader is named wine64, or /usr/lib/x86_64-linux-gnu/wine,
# where the one loader, wine, runs 64-bit programs. Included by the Windows toolchain file
# and the wine tests; run as a script (cmake -P), it prints both as shell assignments
# (wine64=PATH, wineserver=PATH) for scripts/windows.sh.
set(veradune_wine_dirs /usr/lib/wine /usr/lib/x86_64-linux-gnu/wine)
# Only there: a wine on PATH may be a launcher of another installation than the server.
find_program(VERADUNE_WINE64 NAMES wine64 wine PATHS ${veradune_wine_dirs} NO_DEFAULT_PATH)
find_program(VERADUNE_WINESERVER wineserver PATHS ${veradune_wine_dirs} NO_DEFAULT_PATH)
if(CMAKE_SCRIPT_MODE_FILE)
  if(NOT (VERADUNE_WINE64 AND VERADUNE_WINESERVER))
    message(FATAL_ERROR "Wine's loader and server are missing: install wine64")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E echo
    "wine64=${VERADUNE_WINE64}\nwineserver=${VERADUNE_WINESERVER}")
endif()

# wine.cmake: finds Wine's loader for 64-bit programs (VERADUNE_WINE64) and its server
# (VERADUNE_WINESERVER), and holds the settings of every Wine run of the project's
# (VERADUNE_WINE_SETTINGS, NAME=value). Debian's wine64 keeps both programs off PATH, in a
# directory of their own: /usr/lib/wine, where the loader is named wine64, or
# /usr/lib/x86_64-linux-gnu/wine, where the one loader, wine, runs 64-bit programs.
# Included by the Windows toolchain file and the wine tests; run as a script
# (cmake -P cmake/wine.cmake), it prints both programs as shell assignments (wine64=PATH,
# wineserver=PATH), the settings as an export, and the Wine prefix and home that the
# windows test preset runs its tests in (wineprefix=PATH, winehome=PATH, as
# CMakePresets.json names them), for scripts/windows.sh, which makes that prefix.
set(veradune_wine_dirs /usr/lib/wine /usr/lib/x86_64-linux-gnu/wine)
# Only there: a wine on PATH may be a launcher of another installation than the server.
find_program(VERADUNE_WINE64 NAMES wine64 wine PATHS ${veradune_wine_dirs} NO_DEFAULT_PATH)
find_program(VERADUNE_WINESERVER wineserver PATHS ${veradune_wine_dirs} NO_DEFAULT_PATH)
# Nothing of Wine's own on the programs' standard output, and no menu entries written for
# them. Wine turns Unix file names into Windows ones through the locale's character set,
# which in the C locale garbles a letter outside ASCII (a checkout in "Véradune"): every
# run has a UTF-8 locale.
set(VERADUNE_WINE_SETTINGS WINEDEBUG=-all WINEDLLOVERRIDES=winemenubuilder.exe=d
  LC_ALL=C.UTF-8)
if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  if(NOT (VERADUNE_WINE64 AND VERADUNE_WINESERVER))
    message(FATAL_ERROR "Wine's loader and server are missing (wine64)")
  endif()
  list(JOIN VERADUNE_WINE_SETTINGS " " settings)
  get_filename_component(source_dir ${CMAKE_CURRENT_LIST_DIR} DIRECTORY)
  file(READ ${source_dir}/CMakePresets.json presets)
  string(JSON test_presets LENGTH "${presets}" testPresets)
  math(EXPR last "${test_presets} - 1")
  foreach(index RANGE ${last})
    string(JSON name GET "${presets}" testPresets ${index} name)
    if(name STREQUAL "windows")
      string(JSON wineprefix GET "${presets}" testPresets ${index} environment WINEPREFIX)
      string(JSON winehome GET "${presets}" testPresets ${index} environment HOME)
    endif()
  endforeach()
  # Both in single quotes for the shell, as the checkout's path may hold any character.
  foreach(folder wineprefix winehome)
    string(REPLACE "\${sourceDir}" "${source_dir}" ${folder} "${${folder}}")
    string(REPLACE "'" "'\\''" ${folder} "${${folder}}")
  endforeach()
  string(JOIN "\n" assignments "wine64=${VERADUNE_WINE64}" "wineserver=${VERADUNE_WINESERVER}"
    "export ${settings}" "wineprefix='${wineprefix}'" "winehome='${winehome}'")
  execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${assignments}")
endif()

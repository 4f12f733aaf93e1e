# mingw-w64-x86_64.cmake: cross-compiles for 64-bit Windows with Debian's MinGW-w64
# (g++-mingw-w64-x86-64-posix: GCC with the posix thread model, which C++'s threads need).
#
# Libraries for Windows are looked up only in MinGW-w64's own root and in the prefix named
# by VERADUNE_WINDOWS_PREFIX (where scripts/windows.sh installs SDL2 and GoogleTest);
# programs are the build machine's.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(mingw_triplet x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${mingw_triplet}-gcc-posix)
set(CMAKE_CXX_COMPILER ${mingw_triplet}-g++-posix)
set(CMAKE_RC_COMPILER ${mingw_triplet}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${mingw_triplet} ${VERADUNE_WINDOWS_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Programs built here run under Wine on this machine (tests, test discovery), with the
# settings of every Wine run.
if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
  include(${CMAKE_CURRENT_LIST_DIR}/wine.cmake)
  if(VERADUNE_WINE64)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_COMMAND} -E env ${VERADUNE_WINE_SETTINGS}
      ${VERADUNE_WINE64})
  endif()
endif()

# arm-linux-gnueabihf.cmake: cross-builds for Linux on 32-bit ARM (armhf) with Debian's cross
# compiler (arm-linux-gnueabihf-g++), against the armhf libraries; what is built runs under
# qemu's user-mode emulator. linux-cross.cmake does the rest.
set(CMAKE_SYSTEM_PROCESSOR armv7l)
set(veradune_cross_triplet arm-linux-gnueabihf)
set(CMAKE_LIBRARY_ARCHITECTURE arm-linux-gnueabihf)
set(veradune_cross_qemu qemu-arm)
# GCC notes, at every function that takes or returns certain structures by value, that
# GCC 7.1 changed how they are passed on 32-bit ARM; everything here is built by one
# compiler, so the notes say nothing.
set(CMAKE_C_FLAGS_INIT -Wno-psabi)
set(CMAKE_CXX_FLAGS_INIT -Wno-psabi)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)

# aarch64-linux-gnu.cmake: cross-builds for Linux on arm64 with Debian's cross compiler
# (aarch64-linux-gnu-g++), against the arm64 libraries; what is built runs under qemu's
# user-mode emulator. linux-cross.cmake does the rest.
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(veradune_cross_triplet aarch64-linux-gnu)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(veradune_cross_qemu qemu-aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)

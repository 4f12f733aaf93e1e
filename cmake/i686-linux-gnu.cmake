# i686-linux-gnu.cmake: cross-builds for Linux on 32-bit x86 (Debian's i386) with Debian's
# cross compiler (i686-linux-gnu-g++), against the i386 libraries; linux-cross.cmake does
# the rest. An x86-64 kernel runs 32-bit x86 programs itself: there is no emulator.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(veradune_cross_triplet i686-linux-gnu)
set(CMAKE_LIBRARY_ARCHITECTURE i386-linux-gnu)
set(veradune_cross_qemu "")
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)

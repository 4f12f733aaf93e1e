# powerpc64le-linux-gnu.cmake: cross-builds for Linux on 64-bit POWER (ppc64el) with Debian's
# cross compiler (powerpc64le-linux-gnu-g++), against the ppc64el libraries; what is built
# runs under qemu's user-mode emulator. linux-cross.cmake does the rest.
set(CMAKE_SYSTEM_PROCESSOR ppc64le)
set(veradune_cross_triplet powerpc64le-linux-gnu)
set(CMAKE_LIBRARY_ARCHITECTURE powerpc64le-linux-gnu)
set(veradune_cross_qemu qemu-ppc64le)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)

# riscv64-linux-gnu.cmake: cross-builds for Linux on 64-bit RISC-V (riscv64) with Debian's
# cross compiler (riscv64-linux-gnu-g++), against the riscv64 libraries; what is built runs
# under qemu's user-mode emulator. linux-cross.cmake does the rest.
set(CMAKE_SYSTEM_PROCESSOR riscv64)
set(veradune_cross_triplet riscv64-linux-gnu)
set(CMAKE_LIBRARY_ARCHITECTURE riscv64-linux-gnu)
set(veradune_cross_qemu qemu-riscv64)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)

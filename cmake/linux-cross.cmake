# linux-cross.cmake: what every cross build for Linux shares, included by the toolchain
# file of each architecture once it has named the processor (CMAKE_SYSTEM_PROCESSOR), the
# prefix of Debian's cross compilers (veradune_cross_triplet), the folder of that
# architecture's libraries (CMAKE_LIBRARY_ARCHITECTURE) and the qemu user-mode emulator
# that runs its programs here (veradune_cross_qemu, empty where they run natively).
# The build runs against that architecture's libraries, which multiarch installs next to
# the build machine's own.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${veradune_cross_triplet}-gcc)
set(CMAKE_CXX_COMPILER ${veradune_cross_triplet}-g++)

# Libraries, headers and CMake packages are that architecture's, below /usr
# (lib/${CMAKE_LIBRARY_ARCHITECTURE}); programs that run during the build are the build
# machine's.
set(CMAKE_FIND_ROOT_PATH /)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# binfmt_misc may not hand foreign programs to qemu, so everything built here is started
# through it explicitly, and ctest, gtest_discover_tests and the tests' child processes
# do so too; -L / lets it find the loader and libraries under /. Debian's qemu-user names
# the emulator qemu-ARCH; qemu-user-static, where a release still has it, qemu-ARCH-static.
if(veradune_cross_qemu)
  string(MAKE_C_IDENTIFIER "VERADUNE_${veradune_cross_qemu}" qemu_variable)
  string(TOUPPER "${qemu_variable}" qemu_variable)
  find_program(${qemu_variable} NAMES ${veradune_cross_qemu} ${veradune_cross_qemu}-static
    REQUIRED)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${${qemu_variable}} -L /)
endif()

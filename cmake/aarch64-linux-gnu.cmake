# aarch64-linux-gnu.cmake: cross-builds for Linux on arm64 with Debian's cross compiler
# against the arm64 libraries that multiarch installs next to the build machine's own.
# What is built runs under qemu's user-mode emulator, which ctest, gtest_discover_tests
# and the tests' child processes start it through.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

# Libraries, headers and CMake packages are the arm64 ones below /usr (lib/aarch64-linux-gnu);
# programs that run during the build are the build machine's.
set(CMAKE_FIND_ROOT_PATH /)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# binfmt_misc may not hand arm64 programs to qemu, so everything built here is started
# through it explicitly; -L / lets it find the arm64 loader and libraries under /.
# Debian's qemu-user names the emulator qemu-aarch64; qemu-user-static, where a release
# still has it, names it qemu-aarch64-static.
find_program(VERADUNE_QEMU_AARCH64 NAMES qemu-aarch64 qemu-aarch64-static REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${VERADUNE_QEMU_AARCH64} -L /)

# packages.sh: sourced by the run and test scripts. Installs the Debian packages named
# when they are missing and this is root; otherwise prints the one command that would,
# to be run as root, and stops.
require_packages() {
    local missing=()
    local package
    for package in "$@"; do
        [[ " ${missing[*]} " == *" $package "* ]] && continue
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
            missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if [ "$(id -u)" -eq 0 ]; then
        echo "Installing ${missing[*]}"
        apt-get update -qq
        DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
    else
        # A minimal Debian has no sudo, and a new user is not in sudoers: su asks for
        # root's password instead.
        echo "Missing packages; install them as root (su asks for root's password):"
        echo "  su -c 'apt-get update && apt-get install -y ${missing[*]}'"
        exit 1
    fi
}

# The build needs these on every machine.
build_packages=(g++ make cmake libsdl2-dev)

# The package tests (ci preset): cpack's Debian generator needs dpkg-shlibdeps and file;
# the tests check the results with desktop-file-validate and lintian.
package_test_packages=(dpkg-dev file desktop-file-utils lintian)

# The hardening stages of the tests: memcheck, the fuzzer (clang with its runtime
# libraries) and the static analysers, which take the files to read from git.
hardening_packages=(valgrind clang libclang-rt-14-dev clang-tidy clang-format cppcheck git)

# The benchmarks: Google Benchmark, callgrind for the instruction counts, and Python and
# gnuplot for the report and its chart.
bench_packages=(libbenchmark-dev xvfb valgrind python3 gnuplot-nox)

# The window tests: a private X server, and the X client libraries that find, read and
# close windows (Composite reads one larger than the screen); a headless weston, and
# what its test module is built with.
window_test_packages=(xvfb libx11-dev libxdamage-dev libxcomposite-dev weston libweston-10-dev
    pkg-config)

# The Windows build (scripts/windows.sh): MinGW-w64 with posix threads, dpkg-source for
# Debian's source packages of SDL2 and GoogleTest, Wine to run the results, and the Linux
# build of the window tests that drive the program under Wine.
# The Linux tests of the Windows program: Wine runs it, MinGW's objdump reads its imports.
wine_test_packages=(wine64 binutils-mingw-w64-x86-64)
windows_packages=(g++-mingw-w64-x86-64-posix mingw-w64-x86-64-dev dpkg-dev xz-utils
    "${wine_test_packages[@]}" "${build_packages[@]}" libgtest-dev "${window_test_packages[@]}")

# Build on every core, and run as many tests at once as there are cores, unless told
# otherwise: the tests' deadlines (cmake/deadlines.cmake) allow for slowdowns measured
# that way, and more tests at once than cores would slow each one down further.
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
export CTEST_PARALLEL_LEVEL=${CTEST_PARALLEL_LEVEL:-$(nproc)}

# Linux on arm64 (scripts/arm64.sh), cross-built on this machine: Debian's cross compiler,
# qemu's user-mode emulator, and the arm64 builds of what the program and its tests link
# or load: SDL2, GoogleTest, Xlib with X Damage and Composite, Mesa's drivers (SDL loads
# OpenGL at run time) and the sanitizer runtimes.
arm64_packages=(g++-aarch64-linux-gnu qemu-user-static libsdl2-dev:arm64 libgtest-dev:arm64
    libx11-dev:arm64 libxdamage-dev:arm64 libxcomposite-dev:arm64 libgl1-mesa-dri:arm64
    libasan8:arm64 libubsan1:arm64)

# Lets dpkg install packages built for another architecture next to this machine's own
# (multiarch). As root it adds the architecture; require_packages, which must follow,
# then updates apt's lists before it installs.
require_architecture() {
    local arch=$1
    [ "$(dpkg --print-architecture)" = "$arch" ] && return 0
    dpkg --print-foreign-architectures | grep -qx "$arch" && return 0
    if [ "$(id -u)" -eq 0 ]; then
        echo "Adding the $arch architecture"
        dpkg --add-architecture "$arch"
    else
        echo "The $arch architecture is not enabled; enable it as root (su asks for root's password):"
        echo "  su -c 'dpkg --add-architecture $arch && apt-get update'"
        exit 1
    fi
}

#!/usr/bin/env bash
# windows.sh: builds the program for 64-bit Windows on Debian with MinGW-w64, tests it
# under Wine (its windows on private Xvfb servers), and leaves
# build/windows/veradune-<version>-win64.zip, whose SHA-256 it prints. With --zip it
# builds the zip alone (the windows-release preset, into build/windows-release), with no
# test and no Wine.
#
# SDL2 and GoogleTest for Windows are built from Debian's own source packages, pinned
# below and checked against their sha256, into build/windows-deps/prefix; a later run
# reuses that prefix while it was built from the same sources by the same compiler with
# the same options.
#
#   scripts/windows.sh [--zip]
#
# Installs: MinGW-w64, Wine, dpkg-dev, the icon's tools and the suites' build packages
#   (the windows stage in scripts/packages.sh); with --zip only what the zip is built
#   with (windows_zip_packages), and fakeroot as another user than root. Each when
#   missing.
# Root: only to install; another user gets the one command to run as root.
# Time: about 2 min on 15 cores and 3.5 min on 2, building SDL2 and GoogleTest for
#   Windows the first time included.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/usage.sh
usage --zip -- "$@"
source scripts/packages.sh
source scripts/packaging.sh
source scripts/parallel.sh
use_all_cores

if [ "${1:-}" = --zip ]; then
    # The zip's files are root's (below): as another user, through fakeroot.
    read -r -a fakeroot <<<"$(fakeroot_packages)"
    require_presets windows-release -- "${fakeroot[@]}"
else
    require_stage windows
fi
# The time stamps in the zip (its members' and the program's link time) are the commit's,
# and its files 0644 and 0755.
use_commit_time
use_package_umask

# The source packages: SDL2 of Debian 13 (trixie), GoogleTest of Debian 12 (bookworm),
# whatever this machine runs. Each file is fetched from the pool of this machine's Debian
# mirror and checked against its sha256 below.
checksums="\
b2259e51d2953963d4f81e4b9028d85ffa646d2ac2a657ae19cefc3589d961e7  libsdl2_2.32.4+dfsg-1.dsc
d364cded8bf41f3f503014d3fb6473f1a7077ff468da1638dae4a6bec6ef2277  libsdl2_2.32.4+dfsg.orig.tar.gz
5a503739b28a4ada274e7bba0f9147fe6dff9466e65a7180c0b5a6f0cb64f4fc  libsdl2_2.32.4+dfsg-1.debian.tar.xz
cc90251040c145be18d5090787d9ec79e48217c6cef3ae78eb20f0e31551404c  googletest_1.12.1-0.2.dsc
81964fe578e9bd7c94dfdb09c8e4d6e6759e19967e397dbea48d1c10e45d0df2  googletest_1.12.1.orig.tar.gz
03dca2d4c5d2add5afcca67a09c5664b04998ef2063b6bec0cb84563e6eef422  googletest_1.12.1-0.2.debian.tar.xz
"
sdl2_dsc=libsdl2_2.32.4+dfsg-1.dsc
gtest_dsc=googletest_1.12.1-0.2.dsc
toolchain=$PWD/cmake/mingw-w64-x86_64.cmake
deps=$PWD/build/windows-deps
# CMake 4 no longer configures a project written for CMake before 3.5, as SDL2's is, unless
# told which policies to assume; earlier versions ignore the setting. SDL2.dll goes into
# the zip: the paths of its build reach it as relative ones (__FILE__ in its assertions).
# CMAKE_C_FLAGS reaches the compiler through the shell, so the spaces in a path are escaped.
sdl2_options=(-DSDL_TEST=OFF -DSDL_STATIC=OFF -DCMAKE_POLICY_VERSION_MINIMUM=3.5
    "-DCMAKE_C_FLAGS=-ffile-prefix-map=${deps// /\\ }=.")
gtest_options=(-DBUILD_GMOCK=OFF)

prefix=$deps/prefix
# What the prefix is built from; it is rebuilt when any of it changes.
recipe="$checksums
$(dpkg-query -W g++-mingw-w64-x86-64-posix mingw-w64-x86-64-dev)
$(sha256sum "$toolchain" | cut -d ' ' -f 1)
SDL2 ${sdl2_options[*]}
GoogleTest ${gtest_options[*]}"

# Downloads the files of the source packages into $deps/sources with apt's own fetcher,
# which needs nothing beyond apt. Files already there and matching are kept. A file that
# the mirror does not have stops the script with one line naming it.
fetch_sources() {
    mkdir -p "$deps/sources"
    (cd "$deps/sources" && sha256sum --quiet --strict -c - <<<"$checksums" >/dev/null 2>&1) &&
        return 0
    local mirror sum file source url log=$deps/fetch.log
    mirror=$(debian_mirror)
    echo "Fetching SDL2 and GoogleTest's source packages from $mirror"
    while read -r sum file; do
        [ -n "$file" ] || continue
        (cd "$deps/sources" && sha256sum --quiet --strict -c - <<<"$sum  $file" >/dev/null 2>&1) &&
            continue
        # The pool keeps a source package in a folder named after it, within one named
        # after its first letter, or its first four for the names that begin with "lib".
        source=${file%%_*}
        if [[ $source == lib* ]]; then
            url=$mirror/pool/main/${source:0:4}/$source/$file
        else
            url=$mirror/pool/main/${source:0:1}/$source/$file
        fi
        if ! /usr/lib/apt/apt-helper -o APT::Sandbox::User="$(id -un)" \
            download-file "$url" "$deps/sources/$file" >"$log" 2>&1; then
            echo "Cannot fetch $file from $url:" \
                "$(sed -n '/^Err:/{n;s/^ *//p;q}' "$log")"
            exit 1
        fi
    done <<<"$checksums"
    if ! (cd "$deps/sources" && sha256sum --quiet --strict -c - <<<"$checksums"); then
        echo "The source packages are not the ones this script was written for"
        exit 1
    fi
}

# Unpacks the source package whose .dsc is $1, builds it for Windows with the CMake options
# that follow and installs it into the prefix. Its output goes to a log shown on failure.
build_source() {
    local dsc=$1 name
    local -x SOURCE_DATE_EPOCH
    shift
    name=$(basename "$dsc" .dsc)
    rm -rf "$deps/src/$name" "$deps/build/$name"
    mkdir -p "$deps/src"
    # A library's time stamps (SDL2.dll's link time) are those of its source package's
    # newest changelog entry, as when Debian builds it, whichever commit of ours builds it.
    if ! {
        dpkg-source -x "$deps/sources/$dsc" "$deps/src/$name" &&
            SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -STimestamp -l "$deps/src/$name/debian/changelog") &&
            cmake -S "$deps/src/$name" -B "$deps/build/$name" -DCMAKE_BUILD_TYPE=Release \
                -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$prefix" "$@" &&
            cmake --build "$deps/build/$name" &&
            cmake --install "$deps/build/$name"
    } >"$deps/$name.log" 2>&1; then
        echo "Building $name for Windows failed:"
        tail -n 40 "$deps/$name.log"
        return 1
    fi
}

built_from() {
    [ "$(cat "$prefix/recipe" 2>/dev/null)" = "$recipe" ] && [ -f "$prefix/bin/SDL2.dll" ] &&
        [ -f "$prefix/lib/cmake/SDL2/SDL2Config.cmake" ] &&
        [ -f "$prefix/lib/cmake/GTest/GTestConfig.cmake" ]
}
if ! built_from; then
    fetch_sources
    rm -rf "$prefix"
    echo "Building SDL2 and GoogleTest for Windows into $prefix"
    # SDL2's configure runs one check after another: build both side by side.
    build_source "$sdl2_dsc" "${sdl2_options[@]}" &
    sdl2=$!
    build_source "$gtest_dsc" "${gtest_options[@]}" &
    gtest=$!
    built=0
    wait $sdl2 || built=1
    wait $gtest || built=1
    [ $built = 0 ] || exit 1
    printf '%s' "$recipe" >"$prefix/recipe"
fi

# The zip alone, as a user rebuilds it to check a download against it. A zip holds its
# members' times in local time as well as in UTC, and their owner: cpack makes it in UTC,
# and as another user than root through fakeroot, so that its files are root's.
if [ "${1:-}" = --zip ]; then
    cmake --preset windows-release
    cmake --build --preset windows-release
    TZ=UTC as_root_files cpack --preset windows-release
    cat build/windows-release/*.zip.sha256
    exit 0
fi

# Nothing of this run shows on the user's desktop: the in-process tests need no display,
# and each window test starts a private Xvfb server of its own.
unset DISPLAY WAYLAND_DISPLAY

# The in-process tests run in a Wine prefix of their own, made once and kept, with a home
# of its own. Its Wine server and Wine's own services stay up for the whole run (-p), so
# that the tests' many short Wine processes neither start them again nor race one
# another to; the services start here, with no pipe of CTest's to hold open.
# Wine's loader and server, where the build finds them (wine64=, wineserver=), the
# settings of every Wine run, exported, and that prefix and its home as the windows test
# preset names them (wineprefix=, winehome=).
eval "$(cmake -P cmake/wine.cmake)"
export WINEPREFIX=$wineprefix
mkdir -p "$winehome"
HOME=$winehome $wineserver -w
HOME=$winehome $wineserver -p
trap '$wineserver -k 2>/dev/null || true' EXIT
boot=()
[ -f "$WINEPREFIX/system.reg" ] || { echo "Making the Wine prefix $WINEPREFIX" && boot=(-i); }
HOME=$winehome $wine64 wineboot "${boot[@]}" >"$deps/wineboot.log" 2>&1 </dev/null

# The program and its in-process tests built for Windows, the tests run under Wine, and
# the zip; then the zip unpacked into an empty folder and tested with a fresh Wine prefix
# by tests built for this machine; the zip is made in UTC, as above.
TZ=UTC cmake --workflow --preset windows
cmake --workflow --preset wine

version=$(project_version build/windows)
echo "Windows zip: $PWD/build/windows/veradune-$version-win64.zip"
cat "build/windows/veradune-$version-win64.zip.sha256"

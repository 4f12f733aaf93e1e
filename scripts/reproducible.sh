#!/usr/bin/env bash
# reproducible.sh: checks that the committed HEAD makes the same packages, byte for byte,
# however it is built. Every package (the Debian packages and tarballs of amd64 and of each
# architecture cross-built for, and the Windows zip) is built twice, in two clones of HEAD whose paths differ in length,
# the second with another date, time zone, locale, umask, home, number of parallel jobs
# and, when run as root, user and host name. Any difference fails the stage, with
# diffoscope's report of it. Installs what is missing when run as root.
#
# With --build it makes the packages the way a user rebuilds them to check a download,
# and prints their SHA-256.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
source scripts/parallel.sh

for arch in "${cross_architectures[@]}"; do
    require_architecture "$arch"
done
require_packages "${reproducible_packages[@]}" "${build_packages[@]}" \
    "${package_test_packages[@]}" "${windows_packages[@]}" "${cross_architecture_packages[@]}"

# Every time stamp in the packages is the commit's, unless SOURCE_DATE_EPOCH names another.
SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct)}
export SOURCE_DATE_EPOCH

# The packages, where a build leaves them in its clone.
packages() {
    ls build/release/*.deb build/release/*.tar.gz
    for arch in "${cross_architectures[@]}"; do
        ls "build/$arch-release/"*.deb "build/$arch-release/"*.tar.gz
    done
    ls build/windows-release/*.zip
}
if [ "${1:-}" = --build ]; then
    # As dpkg-buildpackage does: the files that cpack writes are 0644 whatever the caller's
    # umask, and as another user than root the packages' files are still root's.
    umask 0022
    as_root=()
    [ "$(id -u)" -eq 0 ] || as_root=(fakeroot)
    cmake --workflow --preset release
    "${as_root[@]}" cpack --preset release
    for arch in "${cross_architectures[@]}"; do
        cmake --preset "$arch-release"
        cmake --build --preset "$arch-release"
        "${as_root[@]}" cpack --preset "$arch-release"
    done
    scripts/windows.sh --zip
    made=$(packages)
    sha256sum $made
    exit 0
fi

head=$(git rev-parse HEAD)
root=$PWD/build/reproducible
first=$root/a
second=$root/b-in-a-folder-whose-path-is-longer/veradune
rm -rf "$root"
mkdir -p "$root"
echo "Building every package of $head twice, in $first and $second"

# The second build's locale: Turkish, whose letter case differs from English (i, İ),
# compiled into a folder of its own, as the machine may have no locale but C.
mkdir -p "$root/locale"
localedef -i tr_TR -f UTF-8 "$root/locale/tr_TR.UTF-8"

# Clones HEAD into $1 with the umask $2; the Windows sources already fetched come along,
# so as not to fetch them again.
clone() {
    (umask "$2" && git clone -q --no-hardlinks "$PWD" "$1" && git -C "$1" checkout -q --detach "$head")
    if [ -d build/windows-deps/sources ]; then
        (umask "$2" && mkdir -p "$1/build/windows-deps" && cp -r build/windows-deps/sources "$1/build/windows-deps/")
    fi
}
clone "$first" 0022
clone "$second" 0077
mkdir -p "$root/home"

# As root the second build runs as nobody, on a host name of its own (a UTS namespace).
as_other=()
if [ "$(id -u)" -eq 0 ]; then
    chown -R nobody:nogroup "$root/b-in-a-folder-whose-path-is-longer" "$root/home"
    as_other=(unshare --uts sh -c 'hostname veradune-rebuild && exec "$@"' sh
        setpriv --reuid=nobody --regid=nogroup --clear-groups)
    echo "Second build: as nobody on host veradune-rebuild"
else
    echo "Second build: as $(id -un) on $(hostname) (another user and host name need root)"
fi
jobs=$(nproc)

# Both side by side: the first as the caller, at the time it is, in UTC and English,
# on every core; the second a year and 12 days later, 14 hours ahead of UTC, in
# Turkish, one job at a time. (Without FAKE_UTIME, faketime garbles the times that
# dpkg-source gives the files it unpacks, and the kernel refuses them.)
(cd "$first" && umask 0022 && TZ=UTC LC_ALL=C.UTF-8 LANG=C.UTF-8 \
    CMAKE_BUILD_PARALLEL_LEVEL=$jobs scripts/reproducible.sh --build) >"$root/a.log" 2>&1 &
first_build=$!
(cd "$second" && umask 0077 && env TZ=Pacific/Kiritimati LOCPATH="$root/locale" \
    LC_ALL=tr_TR.UTF-8 LANG=tr_TR.UTF-8 HOME="$root/home" CMAKE_BUILD_PARALLEL_LEVEL=1 \
    FAKE_UTIME=1 "${as_other[@]}" faketime -f +377d scripts/reproducible.sh --build) >"$root/b.log" 2>&1 &
second_build=$!
built=0
wait $first_build || { built=1; echo "The first build failed:"; tail -n 40 "$root/a.log"; }
wait $second_build || { built=1; echo "The second build failed:"; tail -n 40 "$root/b.log"; }
[ $built = 0 ] || exit 1

# The packages of the first build, each compared with the second's.
made=$(cd "$first" && packages)
differ=()
for package in $made; do
    if cmp -s "$first/$package" "$second/$package"; then
        sha256sum "$first/$package" | sed "s|  $first/|  |"
    else
        differ+=("$package")
        echo "Differs: $package"
        (cd "$root" && diffoscope --no-progress --text - --max-text-report-size 400000 \
            "${first#"$root"/}/$package" "${second#"$root"/}/$package") || true
    fi
done
if [ ${#differ[@]} -ne 0 ]; then
    echo "Not reproducible: ${differ[*]}"
    exit 1
fi
echo "Every package is the same in both builds"

#!/usr/bin/env bash
# reproducible.sh: checks that the committed HEAD makes the same packages, byte for byte,
# however it is built. Each package (the Debian packages and tarballs of amd64 and of
# each architecture cross-built for, and the Windows zip) is built twice by the README's
# own commands, in two clones of HEAD whose paths differ in length (the second's holds a
# space and a letter outside ASCII), the second with another date, time zone, locale,
# umask, home, number of parallel jobs and, when run as root, user and host name; neither
# sets SOURCE_DATE_EPOCH.
# Any difference fails the stage, with diffoscope's report of it, and so does a file or
# folder in a package whose mode is not 0644 or 0755.
#
#   scripts/reproducible.sh [PACKAGE...]          each package built twice and compared
#   scripts/reproducible.sh --build [PACKAGE...]  each package built once, as a user
#                                                 rebuilds it to check a download; prints
#                                                 their SHA-256
#
# PACKAGE is deb or tarball (this machine's own, amd64 here), ARCH-deb or ARCH-tarball
# for ARCH one of cross_architectures in scripts/packages.sh (arm64, i386, armhf, ppc64el;
# riscv64 from Debian 13 on), or zip (Windows); with none named, every one. As root the
# second build runs as nobody in a folder of its own outside the checkout (below /tmp or
# /var/tmp), which root makes and gives to nobody, so that nobody has to enter the
# caller's folders.
#
# Installs: what the packages named are built with (the build packages, dpkg-dev and file
#   for a Debian package, ARCH's cross compiler and SDL2, MinGW-w64 for the zip, and
#   fakeroot as another user than root); the comparison also diffoscope, faketime, the
#   locales and git. Each when missing.
# Root: only to install, and for the second build's other user and host name; another
#   user gets the one command to run as root, and builds both as itself.
# Time: every package twice about 5 min on 15 cores or 2 (the second build runs one job
#   at a time); --build deb about 20 s.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/usage.sh
usage --build PACKAGE... -- "$@"
source scripts/packages.sh
source scripts/packaging.sh
source scripts/parallel.sh
use_all_cores

build=
[ "${1:-}" = --build ] && { build=1; shift; }
read -r -a architectures <<<"$(cross_architectures)"
all=(deb tarball)
for arch in "${architectures[@]}"; do
    all+=("$arch-deb" "$arch-tarball")
done
all+=(zip)
chosen=("$@")
[ ${#chosen[@]} -gt 0 ] || chosen=("${all[@]}")
for package in "${chosen[@]}"; do
    if [[ " ${all[*]} " != *" $package "* ]]; then
        echo "scripts/reproducible.sh: no package $package; the packages: ${all[*]}" >&2
        exit 2
    fi
done
chose() { [[ " ${chosen[*]} " == *" $1 "* ]]; }

# What the packages chosen are built with: the configurations that make them, and
# fakeroot for another user than root.
presets=()
read -r -a needed <<<"$(fakeroot_packages)"
chose deb || chose tarball && presets+=(release)
chose deb && needed+=("${release_deb_packages[@]}")
for arch in "${architectures[@]}"; do
    chose "$arch-deb" || chose "$arch-tarball" && presets+=("$arch-release")
    chose "$arch-deb" && needed+=("${release_deb_packages[@]}")
done
chose zip && presets+=(windows-release)
[ -n "$build" ] || needed+=("${reproducible_packages[@]}")
require_presets "${presets[@]}" -- "${needed[@]}"

# The packages chosen, where a build leaves them in its clone.
packages() {
    local pattern=()
    chose deb && pattern+=(build/release/*.deb)
    chose tarball && pattern+=(build/release/*.tar.gz)
    local arch
    for arch in "${architectures[@]}"; do
        chose "$arch-deb" && pattern+=("build/$arch-release/"*.deb)
        chose "$arch-tarball" && pattern+=("build/$arch-release/"*.tar.gz)
    done
    chose zip && pattern+=(build/windows-release/*.zip)
    ls "${pattern[@]}"
}

if [ -n "$build" ]; then
    # The README's commands as they stand: no umask, no SOURCE_DATE_EPOCH set here (cpack
    # takes the commit's time) and a generator per package named. As another user than
    # root, through fakeroot, as dpkg-buildpackage does: the packages' files are root's.
    generators() {
        local generator=()
        chose "$1deb" && generator+=(DEB)
        chose "$1tarball" && generator+=(TGZ)
        local IFS=';'
        echo "${generator[*]}"
    }
    if chose deb || chose tarball; then
        cmake --workflow --preset release
        as_root_files cpack --preset release -G "$(generators '')"
    fi
    for arch in "${architectures[@]}"; do
        if chose "$arch-deb" || chose "$arch-tarball"; then
            cmake --preset "$arch-release"
            cmake --build --preset "$arch-release"
            as_root_files cpack --preset "$arch-release" -G "$(generators "$arch-")"
        fi
    done
    if chose zip; then
        scripts/windows.sh --zip
    fi
    mapfile -t made < <(packages)
    sha256sum "${made[@]}"
    exit 0
fi

head=$(git rev-parse HEAD)
root=$PWD/build/reproducible
rm -rf "$root"
mkdir -p "$root"
first=$root/a
# As root the second build's folder is made outside the checkout, where nobody reaches
# it: in /tmp or /var/tmp, which every user may enter (TMPDIR may name a folder of the
# caller's own). Another user builds it in the checkout's build tree.
#
# MinGW's linker orders the Windows program's imports by the names of the libraries it
# reads (SORT(*) in its script): whether the path of SDL2's import library, in the
# clone, sorts before or after MinGW's own below /usr/lib changes the order, and with it
# the bytes. So the second folder is put on the same side of /usr/lib as the checkout:
# /tmp before it, as /home and /root are, /var/tmp after it.
if [ "$(id -u)" -eq 0 ]; then
    temporary=/var/tmp
    [ "$(printf '%s\n' "$PWD" /usr/lib | LC_ALL=C sort | head -n 1)" = /usr/lib ] ||
        temporary=/tmp
    other=$(mktemp -d "$temporary/veradune-rebuild.XXXXXX")
else
    other=$root/b
    mkdir -p "$other"
fi
trap 'rm -rf "$other"' EXIT
second="$other/b in a folder whose path is longer/Véradune"
echo "Building ${chosen[*]} of $head twice, in $first and $second"

# The second build's locale: Turkish, whose letter case differs from English (i, İ),
# compiled into a folder of its own, as the machine may have no locale but C.
mkdir -p "$other/locale" "$other/home"
localedef -i tr_TR -f UTF-8 "$other/locale/tr_TR.UTF-8"

# Clones HEAD into $1 with the umask $2; the Windows sources already fetched come along,
# so as not to fetch them again.
clone() {
    (umask "$2" && git clone -q --no-hardlinks "$PWD" "$1" && git -C "$1" checkout -q --detach "$head")
    if chose zip && [ -d build/windows-deps/sources ]; then
        (umask "$2" && mkdir -p "$1/build/windows-deps" && cp -r build/windows-deps/sources "$1/build/windows-deps/")
    fi
}
clone "$first" 0022
clone "$second" 0077

# As root the second build runs as nobody, on a host name of its own (a UTS namespace),
# in its folder, which is nobody's.
as_other=()
if [ "$(id -u)" -eq 0 ]; then
    chown -R nobody:nogroup "$other"
    as_other=(unshare --uts sh -c 'hostname veradune-rebuild && exec "$@"' sh
        setpriv --reuid=nobody --regid=nogroup --clear-groups)
    echo "Second build: as nobody on host veradune-rebuild"
else
    echo "Second build: as $(id -un) on $(hostname) (another user and host name need root)"
fi
jobs=$(nproc)

# Both side by side, neither with SOURCE_DATE_EPOCH: the first as the caller, at the time
# it is, in UTC and English, on every core; the second a year and 12 days later, 14 hours
# ahead of UTC, in Turkish, one job at a time. (Without FAKE_UTIME, faketime garbles the
# times that dpkg-source gives the files it unpacks, and the kernel refuses them.)
(cd "$first" && umask 0022 && env -u SOURCE_DATE_EPOCH TZ=UTC LC_ALL=C.UTF-8 LANG=C.UTF-8 \
    CMAKE_BUILD_PARALLEL_LEVEL=$jobs scripts/reproducible.sh --build "${chosen[@]}") \
    >"$root/a.log" 2>&1 &
first_build=$!
(cd "$second" && umask 0077 && env -u SOURCE_DATE_EPOCH TZ=Pacific/Kiritimati \
    LOCPATH="$other/locale" LC_ALL=tr_TR.UTF-8 LANG=tr_TR.UTF-8 HOME="$other/home" \
    CMAKE_BUILD_PARALLEL_LEVEL=1 FAKE_UTIME=1 "${as_other[@]}" \
    faketime -f +377d scripts/reproducible.sh --build "${chosen[@]}") >"$root/b.log" 2>&1 &
second_build=$!
built=0
wait $first_build || { built=1; echo "The first build failed:"; tail -n 40 "$root/a.log"; }
wait $second_build || { built=1; echo "The second build failed:"; tail -n 40 "$root/b.log"; }
[ $built = 0 ] || exit 1

# The modes of every member of a package (for a Debian package, its ar members and those
# of its control and data archives), one "MODE NAME" a line.
member_modes() {
    case $1 in
        *.deb)
            ar tv "$1" | awk '{ print $1, $NF }'
            dpkg-deb --ctrl-tarfile "$1" | tar -tv | awk '{ print $1, $NF }'
            dpkg-deb --fsys-tarfile "$1" | tar -tv | awk '{ print $1, $NF }'
            ;;
        *.tar.gz) tar -tvzf "$1" | awk '{ print $1, $NF }' ;;
        *.zip) zipinfo -l "$1" | awk 'NR > 2 && $3 == "unx" { print $1, $NF }' ;;
    esac
}

# The packages of the first build, each compared with the second's, and their modes.
mapfile -t made < <(cd "$first" && packages)
failed=()
for package in "${made[@]}"; do
    if cmp -s "$first/$package" "$second/$package"; then
        sha256sum "$first/$package" | sed "s|  $first/|  |"
    else
        failed+=("$package")
        echo "Differs: $package"
        diffoscope --no-progress --text - --max-text-report-size 400000 \
            "$first/$package" "$second/$package" || true
    fi
    # ar gives the modes without their first letter; every other listing with it.
    wrong=$(member_modes "$second/$package" |
        grep -v -E '^(-?rw-r--r--|-?rwxr-xr-x|drwxr-xr-x|lrwxrwxrwx) ' || true)
    if [ -n "$wrong" ]; then
        failed+=("$package")
        echo "Modes other than 0644 and 0755 in $package:"
        echo "$wrong"
    fi
done
if [ ${#failed[@]} -ne 0 ]; then
    echo "Not reproducible: ${failed[*]}"
    exit 1
fi
echo "Every package is the same in both builds, its modes 0644 and 0755"

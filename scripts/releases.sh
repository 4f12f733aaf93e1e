#!/usr/bin/env bash
# releases.sh: the program and its suites on the other Debian releases that users run,
# each in a minimal chroot made from this machine's Debian mirror: Debian 13 (trixie) and
# unstable (sid), where SDL 2's API is sdl2-compat over SDL3. In each it clones this
# checkout's HEAD, runs scripts/run.sh as a user would, checks its screenshot against the
# expected picture, and runs the dev, asan and ci suites and the desktop tests, all with
# that release's own compiler, SDL, weston, desktops and tools. In Debian 13 it also runs
# the riscv64 stage (scripts/cross.sh riscv64) and builds riscv64's packages twice
# (scripts/reproducible.sh), as Debian 12 has no riscv64.
#
#   scripts/releases.sh [--keep] [SUITE...]   the releases named (default: trixie sid)
#   scripts/releases.sh --shell SUITE CMD     one command in SUITE's chroot, in the clone
#
# Each chroot is made in build/releases/SUITE, and takes 3 to 5 GiB with what is installed
# in it. One whose run failed stays, to be looked into with --shell and reused by the next
# run; so does one that --shell made or used. One whose run passed is removed, so that a
# whole test run holds one release's chroot at a time, unless --keep keeps it for the
# next run. A run inside a chroot makes no chroots of its own.
#
# Installs: debootstrap and git here; in each chroot what run.sh and the suites need.
# Root: yes, debootstrap and chroot need it; as another user it says so in one line and
#   exits 0, so that the rest of a test run goes on.
# Time: about 3.5 min a release on 15 cores (Debian 13, with riscv64, about 7), 5 to 9.5
#   on 2, making its chroot included.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/usage.sh
usage --shell... --inside --keep SUITE... -- "$@"
source scripts/packages.sh
source scripts/packaging.sh
source scripts/parallel.sh
use_all_cores

# A chroot is a system of its own, made and run with the umask of a fresh Debian's root,
# so that what debootstrap, apt, the maintainer scripts and the clone write there has the
# modes it has on such a system, whatever the caller's umask.
use_package_umask

# Written into every chroot this script makes: a run that finds it is inside one.
marker=/etc/veradune-release-root

# --- Inside a chroot --------------------------------------------------------------------
if [ "${1:-}" = --inside ] && [ -e "$marker" ]; then
    # run.sh reports the program's exit status after closing its window; it must be 0.
    mkdir -p build
    scripts/run.sh | tee build/run.log
    if ! grep -qx 'veradune exited with status 0' build/run.log; then
        echo "releases: the program did not end with status 0 when its window was closed"
        exit 1
    fi
    # The suites' own packages; run.sh has installed the build's.
    require_packages "${release_chroot_packages[@]}"
    cmake --workflow --preset dev
    # The screenshot that run.sh saved, held against the picture worked out from the
    # closed form, by a tool of the dev build.
    convert build/release/veradune.png -depth 8 ppm:- | build/dev/tests/oracle/trajectory_check
    cmake --workflow --preset asan
    cmake --workflow --preset ci
    scripts/desktops.sh
    # riscv64 is a release architecture from Debian 13 on, and Debian 12's archive has
    # none: its suites and its packages, each package built twice, are run here.
    if [ "${2:-}" = trixie ]; then
        scripts/cross.sh riscv64
        scripts/reproducible.sh riscv64-deb riscv64-tarball
    fi
    exit 0
fi

if [ -e "$marker" ]; then
    echo "releases: this is a release chroot already; it makes none of its own"
    exit 0
fi
# debootstrap and chroot need root. The other stages of the test run do not, so as
# another user this stage says plainly that it did not run, and how to run it, and lets
# the rest of the run go on.
if [ "$(id -u)" -ne 0 ]; then
    echo "releases: NOT RUN: the chroots of the other Debian releases need root;"
    echo "  su -c 'scripts/releases.sh'"
    exit 0
fi
require_stage releases

shell= keep=
if [ "${1:-}" = --shell ]; then
    shell=1
    shift
    [ $# -ge 2 ] || { echo "usage: scripts/releases.sh --shell SUITE COMMAND"; exit 2; }
    suites=("$1")
    shift
    command="$*"
else
    suites=()
    for word in "$@"; do
        if [ "$word" = --keep ]; then
            keep=1
        else
            suites+=("$word")
        fi
    done
    [ ${#suites[@]} -gt 0 ] || suites=(trixie sid)
fi

# The mirror that this machine's own Debian comes from.
mirror=$(debian_mirror)
roots=$PWD/build/releases

# Makes the chroot of suite at dir once; later runs reuse it as long as it was finished.
make_root() {
    local suite=$1 dir=$2
    [ -e "$dir/$marker" ] && return 0
    echo "releases: making a minimal $suite from $mirror"
    rm -rf "$dir" "$dir.new"
    mkdir -p "$roots"
    # debootstrap leaves many of its paths unquoted, so a checkout whose path holds a
    # space gets its chroot made in a folder of its own below /var/tmp, then moved here.
    local made
    made=$(mktemp -d /var/tmp/veradune-release.XXXXXX)
    if ! debootstrap --variant=minbase --include=git,ca-certificates "$suite" "$made" \
        "$mirror" >"$roots/$suite.debootstrap.log" 2>&1; then
        tail -n 30 "$roots/$suite.debootstrap.log"
        rm -rf "$made"
        exit 1
    fi
    # debootstrap leaves the packages it installed in apt's cache; the chroot needs them
    # no more.
    rm -f "$made"/var/cache/apt/archives/*.deb
    mv "$made" "$dir.new"
    # mktemp made it for root alone; it is the chroot's / now.
    chmod 0755 "$dir.new"
    # Sources in the form apt writes on an installed Debian, as the scripts read them.
    rm -f "$dir.new/etc/apt/sources.list"
    cat >"$dir.new/etc/apt/sources.list.d/debian.sources" <<EOF
Types: deb
URIs: $mirror
Suites: $suite
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
    # This machine's mirror is a snapshot whose Release files are past their Valid-Until
    # date (unstable's by weeks); apt refuses them unless told not to check. That is a fact
    # of this mirror, not of a user's machine, so it is set here, in these chroots only.
    echo 'Acquire::Check-Valid-Until "false";' \
        >"$dir.new/etc/apt/apt.conf.d/99snapshot-mirror"
    echo "$suite, made by scripts/releases.sh" >"$dir.new/$marker"
    mv "$dir.new" "$dir"
}

mounted=()
unmount_all() {
    local i
    for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
        umount -l "${mounted[i]}" 2>/dev/null || true
    done
    mounted=()
}
trap unmount_all EXIT

# The system's file systems, bound into the chroot at dir while a command runs there.
system_parts=(proc sys dev dev/pts dev/shm)
mount_system() {
    local dir=$1 part
    for part in "${system_parts[@]}"; do
        mkdir -p "$dir/$part"
        mount --bind "/$part" "$dir/$part"
        mounted+=("$dir/$part")
    done
    cp /etc/resolv.conf "$dir/etc/resolv.conf" 2>/dev/null || true
}

# Removes the chroot of suite at dir, once its run has passed and the system's file
# systems are no longer bound into it. Where one still is, the chroot stays: removing it
# would reach into this machine's own /dev or /sys.
remove_root() {
    local suite=$1 dir=$2 part
    for part in "${system_parts[@]}"; do
        if mountpoint -q "$dir/$part"; then
            echo "releases: /$part is still bound into the $suite chroot; it stays in $dir"
            return 0
        fi
    done
    rm -rf --one-file-system "$dir"
    echo "releases: removed the $suite chroot, whose run passed (--keep keeps it)"
}

# Runs a command in the chroot as root with a plain environment, in the clone.
in_root() {
    local dir=$1
    shift
    env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin HOME=/root \
        USER=root LANG=C.UTF-8 TERM=dumb \
        CMAKE_BUILD_PARALLEL_LEVEL="${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" \
        chroot "$dir" /bin/bash -c "cd /root/veradune && $*"
}

# The clone of this checkout's HEAD; its build tree is kept between runs.
update_clone() {
    local dir=$1
    local head
    head=$(git -c safe.directory="$PWD" rev-parse HEAD)
    if [ ! -d "$dir/root/veradune/.git" ]; then
        git -c safe.directory="$PWD" clone --quiet --no-checkout "$PWD" "$dir/root/veradune"
    fi
    git -C "$dir/root/veradune" -c safe.directory='*' fetch --quiet "$PWD" "$head"
    git -C "$dir/root/veradune" -c safe.directory='*' checkout --quiet --force --detach "$head"
    git -C "$dir/root/veradune" -c safe.directory='*' clean --quiet -fdx -e build
}

for suite in "${suites[@]}"; do
    dir=$roots/$suite
    make_root "$suite" "$dir"
    mount_system "$dir"
    update_clone "$dir"
    if [ -n "$shell" ]; then
        in_root "$dir" "$command"
        unmount_all
    else
        echo "releases: $suite"
        start=$SECONDS
        in_root "$dir" scripts/releases.sh --inside "$suite"
        echo "releases: $suite passed in $((SECONDS - start)) s"
        unmount_all
        [ -n "$keep" ] || remove_root "$suite" "$dir"
    fi
done

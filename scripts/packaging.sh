# packaging.sh: sourced by the scripts that build packages or a system's files (test.sh,
# cross.sh, windows.sh, reproducible.sh, releases.sh); sourcing it only defines the
# functions that they share.

# Every package's time stamps are the commit's unless SOURCE_DATE_EPOCH names another
# time: sets it to the time of the commit checked out where it is unset, and exports it.
use_commit_time() {
    SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct)}
    export SOURCE_DATE_EPOCH
}

# The files and folders made from here on, those that cpack writes into the packages
# among them, are 0644 and 0755 whatever the caller's umask: the umask 0022 of a fresh
# Debian's root.
use_package_umask() {
    umask 0022
}

# A package's files are root's. Root makes them so plainly; another user runs cpack
# through fakeroot, as dpkg-buildpackage does. fakeroot_packages prints what that needs
# (fakeroot, or nothing for root), for require_packages; as_root_files runs the command
# given so.
fakeroot_packages() {
    [ "$(id -u)" -eq 0 ] || echo fakeroot
}
as_root_files() {
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    else
        fakeroot "$@"
    fi
}

# Prints the project's version as the build folder named was configured with.
project_version() {
    sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$1/CMakeCache.txt"
}

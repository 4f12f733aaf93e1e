# packages.sh: sourced by the run and test scripts; sourcing it only defines the lists
# and functions. require_packages installs the Debian packages named when they are
# missing and this is root; otherwise it prints the one command that would, to be run
# as root, and stops.
require_packages() {
    local missing=()
    local package
    for package in "$@"; do
        # libweston's headers are named after the weston that is installed or would be.
        [ "$package" = "$libweston_dev_unknown" ] && package=$(libweston_dev_package)
        [ -z "$package" ] && continue
        [[ " ${missing[*]} " == *" $package "* ]] && continue
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
            missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && [ ${#architectures_to_add[@]} -eq 0 ] && return 0
    if [ "$(id -u)" -eq 0 ]; then
        echo "Installing ${missing[*]}"
        # Another apt or dpkg (an unattended upgrade, a second script) may hold the lock:
        # wait for it rather than fail. The packages downloaded are deleted once they are
        # installed, as apt's own front end does: a whole test run installs gigabytes, and
        # apt's cache would keep a second copy of each on the same disk.
        apt-get -o DPkg::Lock::Timeout=900 update -qq
        DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=900 \
            -o APT::Keep-Downloaded-Packages=false install -y -qq --no-install-recommends \
            "${missing[@]}"
    else
        # A minimal Debian has no sudo, and a new user is not in sudoers: su asks for
        # root's password instead. The architectures that require_architecture found
        # missing come first in the same command, so that there is one for the user to run.
        local add= then= listed=()
        for package in "${architectures_to_add[@]}"; do
            add+="dpkg --add-architecture $package && "
        done
        # libweston's headers are named after weston's major version, which a system whose
        # apt has read no lists yet cannot tell: root's command works the name out from
        # the weston it has just installed.
        for package in "${missing[@]}"; do
            if [ "$package" = "$libweston_dev_unknown" ]; then
                then=' && apt-get install -y libweston-$(dpkg-query -W -f=\${Version} weston | cut -d. -f1)-dev'
            else
                listed+=("$package")
            fi
        done
        echo "Missing packages; install them as root (su asks for root's password):"
        echo "  su -c '${add}apt-get update && apt-get install -y ${listed[*]}${then}'"
        exit 1
    fi
}

# Prints the mirror that this machine's apt takes Debian from: the first archive of its
# Debian sources (deb822 or one-line form) that is not the security archive. Where apt
# has none, it says so in one line and stops the script.
debian_mirror() {
    local etc mirror
    eval "$(apt-config shell etc Dir::Etc/d)"
    mirror=$({
        sed -n 's/^URIs:[[:space:]]*//p' "$etc/sources.list.d/debian.sources"
        sed -n 's/^deb[[:space:]]\+\(\[[^]]*\][[:space:]]\+\)\?\([^[:space:]]\+\).*/\2/p' \
            "$etc/sources.list"
    } 2>/dev/null | tr ' ' '\n' | grep -v -e security -e '^$' | head -n 1 || true)
    if [ -z "$mirror" ]; then
        echo "No Debian mirror in $etc/sources.list or $etc/sources.list.d/debian.sources:" \
            "add this machine's mirror to apt's sources first" >&2
        exit 1
    fi
    echo "${mirror%/}"
}

# The VERSION_ID of this machine's Debian (12, 13; none on unstable), read when a list
# that depends on the release is asked for.
debian_version() {
    (. /etc/os-release && echo "${VERSION_ID:-}")
}

# --- The lists that several configurations and stages share ---------------------------
# The build needs these on every machine.
build_packages=(g++ make cmake libsdl2-dev)

# The package tests (ci preset): cpack's Debian generator needs dpkg-shlibdeps and file;
# the tests check the results with desktop-file-validate, appstreamcli and lintian, read
# the AppStream metadata with xmllint and the program's ELF headers with binutils'
# readelf.
package_test_packages=(dpkg-dev file desktop-file-utils lintian appstream libxml2-utils
    binutils)

# The hardening stages' tools: memcheck and the static analysers, which take the files
# to read from git.
hardening_packages=(valgrind clang-tidy clang-format cppcheck git)

# The version of package that apt would install, "(none)" if it has none, or nothing when
# apt has no lists yet.
apt_candidate() {
    apt-cache policy "$1" 2>/dev/null | sed -n 's/^ *Candidate: //p'
}

# The headers that weston's modules are built with: libweston-N-dev for weston N, N the
# major version of the weston installed, or else of the one apt would install. A list
# names them as $libweston_dev_unknown, which require_packages asks this for. Where apt
# knows no weston yet, as on a freshly made system, root reads apt's lists first; another
# user cannot, and gets $libweston_dev_unknown back, which require_packages turns into a
# step of root's install command.
libweston_dev_unknown=libweston-N-dev
libweston_dev_package() {
    local version=
    if dpkg-query -W -f='${Status}' weston 2>/dev/null | grep -q 'install ok installed'; then
        version=$(dpkg-query -W -f='${Version}' weston)
    else
        version=$(apt_candidate weston)
        if [ "${version:-(none)}" = "(none)" ] && [ "$(id -u)" -eq 0 ]; then
            apt-get update -qq >/dev/null
            version=$(apt_candidate weston)
        fi
    fi
    version=${version#*:}  # an epoch, if any
    if [[ $version =~ ^[0-9]+ ]]; then
        echo "libweston-${BASH_REMATCH[0]}-dev"
    elif [ "$(id -u)" -ne 0 ]; then
        echo "$libweston_dev_unknown"
    fi
}

# The window tests: a private X server, and the X client libraries that find, read and
# close windows (Composite reads one larger than the screen); a headless weston, and
# what its test module (with the protocol descriptions and the scanner that turns one
# into code) and the tests' Wayland client are built with.
window_test_packages=(xvfb libx11-dev libxdamage-dev libxcomposite-dev weston
    "$libweston_dev_unknown" wayland-protocols libwayland-bin pkg-config)

# Every test build (dev, asan, ci, the lint configuration) configures every suite, so it
# needs GoogleTest and what the window tests are built with.
suite_packages=("${build_packages[@]}" libgtest-dev "${window_test_packages[@]}")

# run.sh without a display: the private X server, the window tool's libraries, and
# ImageMagick's import for the screenshot.
screenshot_packages=(xvfb libx11-dev libxdamage-dev imagemagick)

# The ci workflow: the suites and the package tests.
ci_packages=("${suite_packages[@]}" "${package_test_packages[@]}")

# The desktops that users run, each started headless by the desktop tests
# (scripts/desktops.sh): sway with grim for its pictures, KWin for Wayland with KDE's Breeze
# decorations and for X11, mutter, GNOME's shell, xfwm4 and i3, with Xwayland; wmctrl lists
# and closes X11 windows through their window manager, xhost lets the tests' user into
# sway's Xwayland, gdbus talks to KWin and the shell over the session bus that dbus starts,
# and ImageMagick reads the shell's screenshots. The list is the union of the packages of
# the rows of the desktops' table (tests/desktop/desktops.cpp), which scripts/lint.sh
# checks. The room is built with nlohmann's JSON, which reads the window lists
# (desktop_build_packages), and the program draws through libdecor's plugins
# (libdecor_plugin_packages). They are large: asked for by that stage alone.
desktop_packages=(sway grim kwin-wayland kwin-style-breeze kwin-x11 mutter gnome-shell
    xfwm4 i3-wm xwayland wmctrl x11-xserver-utils libglib2.0-bin dbus imagemagick)
desktop_build_packages=(nlohmann-json3-dev)
# libdecor's plugins, through which SDL draws a title bar where the desktop leaves it to
# the program: cairo, and GTK, which libdecor recommends, on every release after 12 (whose
# libdecor 0.1 has none).
libdecor_plugin_packages() {
    local packages=(libdecor-0-plugin-1-cairo)
    [ "$(debian_version)" = 12 ] || packages+=(libdecor-0-plugin-1-gtk)
    echo "${packages[@]}"
}

# The Linux tests of the Windows program: Wine runs it, MinGW's objdump reads its imports
# and its subsystem, pefile the resources of the program and of SDL2.dll, and
# util-linux's script gives it a terminal.
wine_test_packages=(wine64 binutils-mingw-w64-x86-64 python3-pefile bsdutils)
# The Windows build and its zip (scripts/windows.sh --zip, which needs no Wine and no
# test): MinGW-w64 with posix threads, dpkg-source for Debian's source packages of SDL2
# and GoogleTest, and rsvg-convert and icotool for the program's icon.
windows_zip_packages=(make cmake g++-mingw-w64-x86-64-posix mingw-w64-x86-64-dev dpkg-dev
    xz-utils librsvg2-bin icoutils)

# The reproducibility stage (scripts/reproducible.sh): diffoscope to report a difference
# (unzip and xxd to show the zip's and binaries' insides), faketime for the second build's
# date, its locale compiled from the locales' sources, its time zone, git for the clones,
# and fakeroot, through which cpack makes packages of root's files as another user.
reproducible_packages=(diffoscope-minimal unzip xxd faketime locales tzdata git fakeroot)
# A Debian package of a release configuration (release, ARCH-release), beyond what the
# configuration is built with: cpack's Debian generator needs dpkg-shlibdeps and file.
release_deb_packages=(dpkg-dev file)

# The other Debian releases (scripts/releases.sh), each in a minimal chroot that
# debootstrap makes, with a clone of the checkout; inside each, run.sh's and the ci
# workflow's packages.
release_packages=(debootstrap git)
release_chroot_packages=("${ci_packages[@]}" "${screenshot_packages[@]}")

# Linux on other processors (scripts/cross.sh ARCH), cross-built on this machine for the
# Debian architecture ARCH: Debian's cross compiler, qemu's user-mode emulator (qemu-user,
# which every release has, with the emulator named qemu-aarch64 and so on;
# qemu-user-static is gone from later ones), and ARCH's builds of what the program and its
# tests link or load: SDL2, GoogleTest, Xlib with X Damage and Composite, Mesa's drivers
# (SDL loads OpenGL at run time) and the sanitizer runtimes; the package tests' tools,
# and the Xvfb that the window tests start. A -dev package of one version installs for
# several architectures side by side.
cross_compiler() {
    case $1 in
    arm64) echo g++-aarch64-linux-gnu ;;
    i386) echo g++-i686-linux-gnu ;;
    armhf) echo g++-arm-linux-gnueabihf ;;
    ppc64el) echo g++-powerpc64le-linux-gnu ;;
    riscv64) echo g++-riscv64-linux-gnu ;;
    esac
}
cross_packages() {
    local arch=$1
    echo make cmake xvfb "$(cross_compiler "$arch")" qemu-user "libsdl2-dev:$arch" \
        "libgtest-dev:$arch" "libx11-dev:$arch" "libxdamage-dev:$arch" \
        "libxcomposite-dev:$arch" "libgl1-mesa-dri:$arch" "libasan8:$arch" "libubsan1:$arch" \
        "${package_test_packages[@]}"
}
# The release build of ARCH alone, as reproducible.sh --build makes its packages: the
# cross compiler, ARCH's SDL2 and qemu (which the toolchain file asks for).
cross_release_packages() {
    echo make cmake "$(cross_compiler "$1")" qemu-user "libsdl2-dev:$1"
}
# The architectures that the tests build for besides this machine's own: riscv64 from
# Debian 13 on, as Debian 12's archive has none.
cross_architectures() {
    local architectures=(arm64 i386 armhf ppc64el)
    [ "$(debian_version)" = 12 ] || architectures+=(riscv64)
    echo "${architectures[@]}"
}
# The presets that cross.sh runs for ARCH, in order: the dev build, the sanitizer build
# where it runs (arm64's under qemu without the leak checker; armhf's AddressSanitizer
# fails a check of its own under qemu-arm and hangs) and the build as released with its
# packages tested. Nothing for an architecture that has none.
cross_presets() {
    case $1 in
    arm64 | i386) echo "$1-dev" "$1-asan" "$1" ;;
    armhf | ppc64el | riscv64) echo "$1-dev" "$1" ;;
    esac
}

# --- What each configuration is built with ---------------------------------------------
# Prints the packages that the CMake configurations named (configure presets of
# CMakePresets.json) are configured and built with.
preset_packages() {
    local preset arch
    for preset in "$@"; do
        case $preset in
        dev | asan) echo "${suite_packages[@]}" ;;
        ci) echo "${ci_packages[@]}" ;;
        desktop)
            echo "${suite_packages[@]}" "${desktop_packages[@]}" "${desktop_build_packages[@]}" \
                "$(libdecor_plugin_packages)"
            ;;
        release) echo "${build_packages[@]}" ;;
        bench | bench-hardened) echo "${build_packages[@]}" libbenchmark-dev ;;
        # clang with its runtime libraries: libclang-rt-dev is the runtime of each
        # release's default clang (14 on Debian 12, 19 on 13, 21 on unstable).
        fuzz) echo "${build_packages[@]}" clang libclang-rt-dev ;;
        windows | windows-release) echo "${windows_zip_packages[@]}" ;;
        wine) echo "${suite_packages[@]}" "${wine_test_packages[@]}" ;;
        # The lint configuration holds every target, the benchmarks and the package, Wine
        # and desktop tests included, so it needs what each of them is configured with.
        lint) preset_packages dev ci bench wine desktop ;;
        # ARCH-dev, ARCH-asan, ARCH and ARCH-release, for each architecture of cross.sh.
        *)
            arch=${preset%%-*}
            if [ -z "$(cross_compiler "$arch")" ]; then
                echo "packages.sh: no configure preset $preset" >&2
                return 1
            elif [ "$preset" = "$arch-release" ]; then
                cross_release_packages "$arch"
            else
                cross_packages "$arch"
            fi
            ;;
        esac
    done
}

# --- The stages of scripts/test.sh ------------------------------------------------------
# In the order test.sh runs them: the suites, then the desktops, the other platforms and
# releases and the benchmarks, then the hardening stages (memcheck, the fuzzer, static
# analysis and layout); lint comes last so that a layout finding never hides a failing
# test. Each stage also runs alone.
test_stages=(dev asan ci desktops windows cross reproducible releases bench valgrind fuzz
    lint)

# test_stage NAME is the row of the stage NAME: it sets stage_presets, the configurations
# that the stage builds; stage_tools, the packages of what it runs besides; and
# stage_run, the command that test.sh runs for it. The stage's script asks for its
# packages with require_stage NAME, and test.sh for every stage's at once. A new stage is
# a name in test_stages and a row here.
test_stage() {
    stage_presets=() stage_tools=()
    local arch presets
    case $1 in
    dev | asan | ci) stage_presets=("$1") stage_run=(cmake --workflow --preset "$1") ;;
    # the desktops of tests/desktop/desktops.cpp: each started headless
    desktops) stage_presets=(desktop) stage_run=(scripts/desktops.sh) ;;
    # built for Windows with MinGW-w64, tested under Wine, the zip
    windows) stage_presets=(windows wine) stage_run=(scripts/windows.sh) ;;
    # the suites for arm64, i386, armhf, ppc64el (riscv64), side by side
    cross)
        for arch in $(cross_architectures); do
            read -r -a presets <<<"$(cross_presets "$arch")"
            stage_presets+=("${presets[@]}")
        done
        stage_run=(scripts/cross.sh --all)
        ;;
    # every package built twice under other conditions: the same bytes
    reproducible)
        stage_presets=(release windows-release)
        for arch in $(cross_architectures); do
            stage_presets+=("$arch-release")
        done
        stage_tools=("${release_deb_packages[@]}" "${reproducible_packages[@]}")
        stage_run=(scripts/reproducible.sh)
        ;;
    # run.sh and the dev, asan and ci suites on Debian 13 and unstable
    releases) stage_tools=("${release_packages[@]}") stage_run=(scripts/releases.sh) ;;
    # the benchmarks still build and run: each once, briefly; on Xvfb, callgrind for the
    # instruction counts, and Python and gnuplot for the report and its chart
    bench)
        stage_presets=(bench bench-hardened) stage_tools=(xvfb valgrind python3 gnuplot-nox)
        stage_run=(scripts/bench.sh --brief)
        ;;
    # veradune under memcheck, 300 frames on dummy and on Xvfb
    valgrind) stage_presets=(dev) stage_tools=(valgrind) stage_run=(scripts/valgrind.sh) ;;
    # libFuzzer on the drawing primitives for FUZZ_SECONDS (60)
    fuzz)
        stage_presets=(fuzz) stage_tools=("${hardening_packages[@]}")
        stage_run=(scripts/fuzz.sh)
        ;;
    # clang-tidy, cppcheck, clang-format --dry-run, over the lint and fuzz configurations
    lint)
        stage_presets=(lint fuzz) stage_tools=("${hardening_packages[@]}")
        stage_run=(scripts/lint.sh)
        ;;
    *)
        echo "packages.sh: no stage $1" >&2
        return 1
        ;;
    esac
}

# Adds the rows of the stages named to the caller's presets and tools.
add_stages() {
    local name stage_presets stage_tools stage_run
    for name in "$@"; do
        test_stage "$name" || return 1
        presets+=("${stage_presets[@]}")
        tools+=("${stage_tools[@]}")
    done
}
# Prints the packages of the stages named, one a line, each once: what their
# configurations are built with and what they run besides.
stage_packages() {
    local presets=() tools=()
    add_stages "$@" || return 1
    { preset_packages "${presets[@]}" && echo "${tools[@]}"; } | tr ' ' '\n' |
        awk 'NF && !seen[$0]++'
}

# require_presets PRESET... [-- PACKAGE...] asks require_packages for what the
# configurations named are built with and for the packages after --, in one command, with
# the architectures that those configurations build for besides this machine's own.
require_presets() {
    local presets=() architectures=() packages=() preset arch listed
    while [ $# -gt 0 ] && [ "$1" != -- ]; do
        presets+=("$1")
        shift
    done
    [ $# -eq 0 ] || shift
    for preset in "${presets[@]}"; do
        arch=${preset%%-*}
        [ -z "$(cross_compiler "$arch")" ] || [[ " ${architectures[*]} " == *" $arch "* ]] ||
            architectures+=("$arch")
    done
    for arch in "${architectures[@]}"; do
        require_architecture "$arch"
    done
    listed=$(preset_packages "${presets[@]}") || return 1
    mapfile -t packages < <(printf '%s\n' $listed "$@" | awk 'NF && !seen[$0]++')
    require_packages "${packages[@]}"
}
# require_stage NAME... asks for what the stages named need, in one command.
require_stage() {
    local presets=() tools=()
    add_stages "$@"
    require_presets "${presets[@]}" -- "${tools[@]}"
}

# Lets dpkg install packages built for another architecture next to this machine's own
# (multiarch). As root it adds the architecture; require_packages, which must follow,
# then updates apt's lists before it installs. As another user it leaves the architecture
# to require_packages, whose one command for root adds it before it installs.
architectures_to_add=()
require_architecture() {
    local arch=$1
    [ "$(dpkg --print-architecture)" = "$arch" ] && return 0
    # (grep -q would stop reading at the match, and under pipefail dpkg's SIGPIPE on the
    # next line would count as a miss.)
    dpkg --print-foreign-architectures | grep -x "$arch" >/dev/null && return 0
    if [ "$(id -u)" -eq 0 ]; then
        echo "Adding the $arch architecture"
        dpkg --add-architecture "$arch"
    else
        architectures_to_add+=("$arch")
    fi
}

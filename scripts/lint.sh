#!/usr/bin/env bash
# lint.sh: static analysis and layout of the project's own C++ code. clang-tidy (checks in
# .clang-tidy, every warning an error) and cppcheck read the compile commands of the lint
# and fuzz configurations; clang-format checks every tracked C++ file against
# .clang-format without changing it; Debian 12's, 13's and unstable's clang-format give
# the same answer. Any finding fails the run.
#
# Installs: clang-tidy, cppcheck, clang-format and what the lint configuration is
#   configured with (the lint stage in scripts/packages.sh), when missing.
# Root: only to install; another user gets the one command to run as root.
# Time: about 1 min on 15 cores, 2 min on 2.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/usage.sh
usage -- "$@"
source scripts/packages.sh
source scripts/parallel.sh
use_all_cores

require_stage lint

# The analysers need the compile commands, which configuring writes, and the Wayland
# protocol's code that weston's test module includes, which one build step generates.
cmake --preset lint >/dev/null
cmake --preset fuzz >/dev/null
cmake --build build/lint --target weston_protocols >/dev/null

# The tracked files; safe.directory lets git read a checkout that another user owns, as
# a CI machine's may be.
files() { git -c safe.directory="$PWD" ls-files "$@"; }
# clang-tidy leaves out the sources that only the Windows build compiles: the Linux
# compile commands do not hold them, and clang finds no C++ headers of MinGW's here.
# clang-format still checks them.
windows_sources=(app/parent_console.cpp)
mapfile -t sources < <(files '*.cpp' | grep -v '^tests/fuzz/' |
    grep -vxF -f <(printf '%s\n' "${windows_sources[@]}"))
mapfile -t fuzz_sources < <(files 'tests/fuzz/*.cpp')
mapfile -t all_files < <(files '*.cpp' '*.h')
if [ ${#sources[@]} -eq 0 ] || [ ${#fuzz_sources[@]} -eq 0 ]; then
    echo "lint: git lists no C++ files here"
    exit 1
fi
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
failed=0

# clang-tidy over the files of one configuration; clang's count of the warnings it
# generated in system headers (all filtered out) is dropped from the output.
tidy() {
    local build=$1
    shift
    local status=0
    printf '%s\n' "$@" |
        xargs -P "$jobs" -n 1 clang-tidy -p "$build" --quiet --warnings-as-errors='*' \
            2> >(grep -v '^[0-9]* warnings\? generated\.$' >&2) || status=1
    return $status
}
echo "lint: clang-tidy over ${#sources[@]} + ${#fuzz_sources[@]} files"
tidy build/lint "${sources[@]}" || failed=1
tidy build/fuzz "${fuzz_sources[@]}" || failed=1

# Suppressed everywhere, with the reason:
#   missingIncludeSystem  system headers are not given to cppcheck; its library files
#                         (std, posix, sdl, googletest) describe those interfaces instead
#   useStlAlgorithm       a plain loop is the house style where it reads as well
#   unusedStructMember    the test case tables' fields are read through GetParam(), which
#                         cppcheck does not follow
#   usleepCalled          the tests' short polling waits; POSIX still provides usleep
# and from the cppcheck of Debian 13 (2.17) and unstable on:
#   functionStatic        CSDL's operations are members called on the one global sdl,
#                         though they use no state (as in .clang-tidy)
#   uninitMemberVarNoCtor the test case tables are aggregates, and every row gives
#                         every field
#   normalCheckLevelMaxBranches
#                         a note, once per file, that the default analysis limits how
#                         many branches it follows; Debian 12's cppcheck (2.10) has no
#                         --check-level to ask for more
echo "lint: cppcheck"
for build in build/lint build/fuzz; do
    cppcheck --project="$build/compile_commands.json" --error-exitcode=1 --quiet \
        --enable=warning,style,performance,portability --inline-suppr \
        --library=googletest --library=sdl --library=posix -j "$jobs" \
        --suppress=missingIncludeSystem --suppress=useStlAlgorithm \
        --suppress=unusedStructMember --suppress=usleepCalled --suppress=functionStatic \
        --suppress=uninitMemberVarNoCtor --suppress=normalCheckLevelMaxBranches \
        --template='{file}:{line}: {severity} [{id}] {message}' || failed=1
done

# Debian 12's, 13's and unstable's clang-format lay the files out alike (.clang-format).
echo "lint: $(clang-format --version | sed -n 's/.*\(clang-format\) version \([0-9]*\).*/\1 \2/p')" \
    "over ${#all_files[@]} files"
clang-format --dry-run -Werror "${all_files[@]}" || failed=1

# Every script that runs as a command (the sourced ones have no #! line) answers --help
# with what it does, installs, needs and takes, and stops with status 2 and one line on an
# option it does not know, before it does any work; the timeout ends one that went on.
echo "lint: the scripts' --help and unknown options"
for script in scripts/*.sh .ci/run; do
    head -n 1 "$script" | grep -q '^#!' || continue
    help=$(timeout 20 "$script" --help 2>&1) || { echo "$script --help failed"; failed=1; }
    for field in Installs Root Time; do
        grep -q "^$field: " <<<"$help" || { echo "$script --help gives no $field: line"; failed=1; }
    done
    status=0
    refusal=$(timeout 20 "$script" --no-such-option 2>&1) || status=$?
    if [ "$status" -ne 2 ] || [ "$(wc -l <<<"$refusal")" -ne 1 ]; then
        echo "$script --no-such-option: status $status, not 2 with one line:"
        printf '%s\n' "$refusal" | head -n 5
        failed=1
    fi
done

# A CMake message that names the Debian packages of what is missing names them in
# parentheses, comma-separated, each item's first word a package (or a list of
# scripts/packages.sh, *_packages): each must be one that a stage of scripts/test.sh
# installs, and each list one that packages.sh defines, so that the messages and the
# lists agree. "install NAME" outside parentheses and "Debian package NAME" are refused,
# so that no package escapes the check that way.
echo "lint: the packages that CMake's messages name"
# The text of every message() of the tracked CMake files, and of every INSTALL argument
# of veradune_find_tools, which goes into its message: "FILE: TEXT" a line, the quoted
# pieces of its arguments, joined as message() joins them.
cmake_messages() {
    local file
    files CMakeLists.txt '*/CMakeLists.txt' '*.cmake' | while read -r file; do
        awk '/^[^#]*(^|[^_[:alnum:]])message\(|^[[:space:]]*INSTALL "/ { inside = 1; text = "" }
            inside {
                line = $0
                while (match(line, /"([^"\\]|\\.)*"/)) {
                    text = text substr(line, RSTART + 1, RLENGTH - 2)
                    line = substr(line, RSTART + RLENGTH)
                }
                if (line ~ /\)[[:space:]]*$/) { print FILENAME ": " text; inside = 0 }
            }' "$file"
    done
}
mapfile -t installed < <(stage_packages "${test_stages[@]}")
mapfile -t messages < <(cmake_messages)
for message in "${messages[@]}"; do
    file=${message%%: *}
    text=${message#*: }
    outside=$(sed 's/([^()]*)//g' <<<"$text")
    if grep -qE '(^|[^[:alnum:]])install [a-z0-9]' <<<"$outside" ||
        grep -qE 'Debian packages? [a-z0-9]' <<<"$text"; then
        echo "$file: a message names packages outside parentheses: $text"
        failed=1
    fi
    while read -r name _; do
        case $name in
        *_packages)
            declare -p "$name" >/dev/null 2>&1 || declare -F "$name" >/dev/null || {
                echo "$file: a message names $name, which scripts/packages.sh does not define"
                failed=1
            }
            ;;
        *)
            # Debian's package names: lower case, digits and + - . (N stands for weston's
            # major version in libweston-N-dev).
            [[ $name =~ ^[a-z0-9][a-zA-Z0-9.+-]+$ ]] || continue
            [[ " ${installed[*]} " == *" $name "* ]] || {
                echo "$file: a message names $name, which no stage of scripts/packages.sh installs"
                failed=1
            }
            ;;
        esac
    done < <(grep -o '([^()]*)' <<<"$text" | tr -d '()' | tr ',' '\n')
done

# desktop_packages (scripts/packages.sh) is the union of the packages of the rows of the
# desktops' table, each row's ".packages = {...}" in tests/desktop/desktops.cpp: the
# scripts install them before anything is built, so the list cannot come from the table,
# and this keeps the two alike. (CMake takes the rows' tools from the table itself.)
echo "lint: the desktops' packages against their table"
sorted() { printf '%s\n' "$@" | awk NF | LC_ALL=C sort -u; }
mapfile -t table_packages < <(tr '\n' ' ' <tests/desktop/desktops.cpp |
    grep -o '\.packages = {[^}]*}' | grep -o '"[^"]*"' | tr -d '"' | LC_ALL=C sort -u)
if [ ${#table_packages[@]} -eq 0 ]; then
    echo "tests/desktop/desktops.cpp: no row of the desktops' table names its packages"
    failed=1
fi
while read -r name; do
    echo "tests/desktop/desktops.cpp: a desktop needs $name, which desktop_packages lacks"
    failed=1
done < <(LC_ALL=C comm -23 <(sorted "${table_packages[@]}") <(sorted "${desktop_packages[@]}"))
while read -r name; do
    echo "scripts/packages.sh: desktop_packages holds $name, which no desktop's row names"
    failed=1
done < <(LC_ALL=C comm -13 <(sorted "${table_packages[@]}") <(sorted "${desktop_packages[@]}"))

if [ "$failed" -ne 0 ]; then
    echo "lint: failed"
    exit 1
fi
echo "lint: passed"

# parallel.sh: sourced by the scripts that build and test; sourcing it only defines the
# function that they share.

# Builds on every core, and runs as many tests at once as there are cores, unless told
# otherwise: exports CMAKE_BUILD_PARALLEL_LEVEL and CTEST_PARALLEL_LEVEL as nproc's count
# where each is unset. The tests' deadlines (cmake/deadlines.cmake) allow for slowdowns
# measured that way, and more tests at once than cores would slow each one down further.
use_all_cores() {
    export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
    export CTEST_PARALLEL_LEVEL=${CTEST_PARALLEL_LEVEL:-$(nproc)}
}

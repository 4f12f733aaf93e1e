# parallel.sh: sourced by the scripts that build and test. Builds on every core, and runs
# as many tests at once as there are cores, unless told otherwise: the tests' deadlines
# (cmake/deadlines.cmake) allow for slowdowns measured that way, and more tests at once
# than cores would slow each one down further.
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
export CTEST_PARALLEL_LEVEL=${CTEST_PARALLEL_LEVEL:-$(nproc)}

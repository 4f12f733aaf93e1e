#!/usr/bin/env bash
# test.sh: builds and runs the whole test suite, once plainly, once under the address and
# undefined-behaviour sanitizers, and once optimised as released, with the packages built
# and tested. Installs what is missing when run as root.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh

require_packages "${build_packages[@]}" libgtest-dev xvfb libx11-dev libxdamage-dev \
    "${package_test_packages[@]}"

cmake --workflow --preset dev
cmake --workflow --preset asan
cmake --workflow --preset ci
scripts/bench.sh --brief  # the benchmarks still build and run: each once, briefly

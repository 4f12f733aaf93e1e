#!/usr/bin/env bash
# test.sh: builds and runs the whole test suite, once plainly and once under the
# address and undefined-behaviour sanitizers. Installs what is missing when run as root.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh

require_packages "${build_packages[@]}" libgtest-dev xvfb libx11-dev libxdamage-dev

cmake --workflow --preset dev
cmake --workflow --preset asan
scripts/bench.sh --brief  # the benchmarks still build and run: each once, briefly

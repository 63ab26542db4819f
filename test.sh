#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: ./test.sh [dev|asan]
set -euo pipefail
cd "$(dirname "$0")"
preset=${1:-dev}
bash cmake/install-packages.sh
jobs=${MIPO_JOBS:-$(nproc)}
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$jobs"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
if [ "$preset" = asan ]; then
    export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
    export LSAN_OPTIONS=suppressions=$PWD/Tests/lsan.supp:use_tls=0
fi
# Every test runs once: a test that fails only sometimes shows a fault, of the code or of the test, to be mended.
ctest --preset "$preset" -j "$jobs"

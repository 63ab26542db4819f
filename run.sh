#!/usr/bin/env bash
# Installs what is missing, builds, and opens the game with the local server inside: ./run.sh [--help]
set -euo pipefail
cd "$(dirname "$0")"
bash cmake/install-packages.sh
log=$(mktemp)
trap 'rm -f "$log"' EXIT
# Quiet when all goes well; the whole output when configuring or building fails.
if ! cmake --preset dev >"$log" 2>&1 || ! cmake --build --preset dev -j "$(nproc)" >>"$log" 2>&1; then
    cat "$log" >&2
    echo "run.sh: the build failed (output above)" >&2
    exit 1
fi
exec build/bin/mipomipo "$@"

#!/usr/bin/env bash
# Installs what is missing, builds, and opens the game with the local server inside: ./run.sh [--help]
set -euo pipefail
cd "$(dirname "$0")"
bash cmake/install-packages.sh
cmake --preset dev >/dev/null
cmake --build --preset dev -j "$(nproc)" >/dev/null
exec build/bin/mipomipo "$@"

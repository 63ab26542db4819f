#!/usr/bin/env bash
# Attacks a real mipomipo-server on loopback from a fresh folder: Tests/Hostile/server.sh [BUILD_DIR].
# Bounded in time; it installs nothing and reaches nothing but 127.0.0.1.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../../build}" && pwd)
exec timeout --kill-after=10 300 "$build/bin/mipomipo-attack-server" "$build/bin/mipomipo-server"

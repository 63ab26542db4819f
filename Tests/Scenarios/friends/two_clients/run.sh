#!/usr/bin/env bash
# Two players, each on a client with a data folder of its own, on one mipomipo-server: Ann and Bob become
# friends through the search by friend code, Ann sends Bob a clover, and each passes the other's score on the
# same stage. The clients take turns, each turn a run of mipomipo-drive on that client's folder.
#   run.sh SERVER DRIVE SHOTS_DIR [--list-look]
set -euo pipefail
server=$1 drive=$2 shots=$3 look=${4:-}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/mipomipo-two-clients-XXXXXX")
rm -rf "$shots"
mkdir -p "$shots"
"$server" --data-dir "$work/server" --player veteran >"$work/server.out" 2>&1 &
server_pid=$!
trap 'kill "$server_pid" 2>/dev/null; wait "$server_pid" 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 100); do
    grep -q '^certificate ' "$work/server.out" 2>/dev/null && break
    kill -0 "$server_pid" 2>/dev/null || { cat "$work/server.out" >&2; exit 1; }
    sleep 0.1
done
url=$(sed -n 's/^serving //p' "$work/server.out")
ca=$(sed -n 's/^certificate //p' "$work/server.out")
[ -n "$url" ] && [ -n "$ca" ] || { echo "the server did not say where it serves" >&2; exit 1; }

# One turn: the client NAME runs script NAME_TURN.txt; its output is kept beside its pictures.
turn() {
    local client=$1 step=$2
    local log="$shots/${client}_$step.log"
    if ! "$drive" "$here/${client}_$step.txt" $look --server "$url" --ca-file "$ca" --data-dir "$work/$client" \
        --shots "$shots/${client}_$step" >"$log" 2>&1; then
        cat "$log" >&2
        echo "two clients: ${client}_$step failed" >&2
        exit 1
    fi
}

turn a 1
ANN_CODE=$(sed -n 's/^friend-code //p' "$shots/a_1.log")
[ ${#ANN_CODE} -eq 6 ] || { echo "Ann's friend code is \"$ANN_CODE\"" >&2; exit 1; }
export ANN_CODE
turn b 1
turn a 2
turn b 2
turn a 3
turn b 3
echo "two clients: passed, pictures in $shots"

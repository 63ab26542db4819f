#!/usr/bin/env bash
# The driver drawing into a window of its own ends when it is asked to: a terminate signal sent once its window is
# open stops the run with its reason and exit code 1, rather than going unheard while the frames go on.
set -euo pipefail
drive=$1
work=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill -9 "$pid" 2>/dev/null; rm -rf "$work"' EXIT

"$drive" --monkey 1000000 --drawn --seed 1 --shots "$work/shots" >"$work/out" 2>"$work/err" &
pid=$!
# The video layer takes the signal only once it is up; the GL driver it loads then shows in the process's maps.
for _ in $(seq 600); do
    grep -qE 'lib(EGL|GLX|GL)[^/]*\.so' "/proc/$pid/maps" 2>/dev/null && break
    kill -0 "$pid" 2>/dev/null || { echo "the driver ended before its window opened"; cat "$work/err"; exit 1; }
    sleep 0.1
done
kill -TERM "$pid"
for _ in $(seq 600); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
    echo "the driver went on for 60 s after a terminate signal"
    exit 1
fi
status=0
wait "$pid" || status=$?
pid=
[ "$status" -eq 1 ] || { echo "the driver ended with $status, not 1"; tail -5 "$work/err"; exit 1; }
grep -q "asked to end" "$work/err" || { echo "the driver did not say why it stopped"; tail -5 "$work/err"; exit 1; }
echo "ends_when_asked: ok"

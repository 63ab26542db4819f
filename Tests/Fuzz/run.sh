#!/usr/bin/env bash
# Runs every fuzz target for a few seconds on its seed corpus: Tests/Fuzz/run.sh [SECONDS] [BUILD_DIR].
# A crash, a leak or a sanitizer report fails the run and leaves the input that caused it in the build folder.
# Inputs grow to a megabyte, past the depth and size limits of every reader. A ".rep" seed is made of a
# repeated text: its first line is the head (printf escapes), the second the text repeated, the third how many
# times, the fourth the tail.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
seconds=${1:-10}
build=$(cd "${2:-$here/../../build-fuzz}" && pwd)
status=0
for corpus in "$here"/corpus/*/; do
    name=$(basename "$corpus")
    target="$build/bin/$name"
    [ -x "$target" ] || { echo "fuzz: $target is not built"; exit 1; }
    seeds="$build/fuzz/$name/seeds"
    found="$build/fuzz/$name/found"
    rm -rf "$seeds"
    mkdir -p "$seeds" "$found"
    for seed in "$corpus"*; do
        case "$seed" in
        *.hex) tr -d ' \n' <"$seed" | sed 's/../\\x&/g' | xargs -0 printf '%b' >"$seeds/$(basename "$seed" .hex)" ;;
        *.rep)
            {
                mapfile -t rep <"$seed"
                printf '%b' "${rep[0]}"
                awk -v unit="${rep[1]}" -v times="${rep[2]}" 'BEGIN { for (i = 0; i < times; i++) printf "%s", unit }'
                printf '%b' "${rep[3]:-}"
            } >"$seeds/$(basename "$seed" .rep)"
            ;;
        *) cp "$seed" "$seeds/" ;;
        esac
    done
    echo "== fuzz $name for ${seconds}s"
    if ! (cd "$build/fuzz/$name" && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
        LSAN_OPTIONS="suppressions=$here/../lsan.supp" \
        "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=1048576 -print_final_stats=1 \
        "$found" "$seeds" >"$build/fuzz/$name/log.txt" 2>&1); then
        tail -40 "$build/fuzz/$name/log.txt"
        status=1
    else
        grep -E '^stat::number_of_executed_units|Done [0-9]+ runs' "$build/fuzz/$name/log.txt" | tail -1 || true
    fi
done
exit $status

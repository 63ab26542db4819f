#!/usr/bin/env bash
# The fixed-number check on two small files: it reports exactly the expected lines of bad.cpp, nothing of
# good.cpp, and fails only when there is something to report.
set -euo pipefail
check=$1
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/good" "$work/bad"
cp "$here/good.cpp.in" "$work/good/good.cpp"
cp "$here/bad.cpp.in" "$work/bad/bad.cpp"

if ! out=$(cd "$work" && bash "$check" good 2>&1); then
    echo "good.cpp was reported:"
    echo "$out"
    exit 1
fi
[ -z "$out" ] || { echo "unexpected output on good.cpp: $out"; exit 1; }

if (cd "$work" && bash "$check" bad >"$work/found" 2>/dev/null); then
    echo "bad.cpp passed the check"
    exit 1
fi
sed 's|^bad/||' "$work/found" >"$work/found.rel"
if ! diff -u "$here/expected.txt" "$work/found.rel"; then
    echo "the check reported other lines than expected"
    exit 1
fi
echo "check_numbers: fixture ok"

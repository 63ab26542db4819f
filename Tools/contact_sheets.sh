#!/bin/sh
# One contact sheet per feature area of the scenario scripts, in docs/pictures/contact/AREA.png: every screen
# the area's scripts drew, shrunk and named "script/shot", so that a reader sees all of an area at a glance.
# The pictures are those of the last scenario run in the build folder (ctest -R scenario/AREA).
#
# Usage: Tools/contact_sheets.sh [BUILD_DIR [AREA...]]   (default: build, every area with pictures)
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build}
[ $# -gt 0 ] && shift
assets=$build/bin/mipomipo-assets
shots=$build/scenarios
out=$top/docs/pictures/contact
if [ ! -x "$assets" ] || [ ! -d "$shots" ]; then
    echo "contact_sheets: build first and run the scenario tests ($assets, $shots)" >&2
    exit 1
fi
mkdir -p "$out"
if [ $# -gt 0 ]; then areas=$*; else areas=$(cd "$shots" && ls -d */ | tr -d /); fi
list=$(mktemp)
trap 'rm -f "$list"' EXIT
for area in $areas; do
    # A script run twice draws the same pictures twice; the first run's stand for both.
    find "$shots/$area" -name '*.png' -not -path '*/second/*' | sort >"$list"
    count=$(wc -l <"$list")
    if [ "$count" -eq 0 ]; then
        echo "contact_sheets: no pictures for $area" >&2
        continue
    fi
    # Portrait cells of a phone screen's shape; tall screens shrink a little more to fit.
    # shellcheck disable=SC2046
    "$assets" contact $(cat "$list") --root "$shots/$area" --out "$out/$area.png" \
        --title "$area: $count screens" --cell 76 --cell-height 135 --columns 18
    echo "$out/$area.png: $count screens"
done

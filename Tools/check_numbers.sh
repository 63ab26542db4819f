#!/usr/bin/env bash
# Fails on a fixed number of the game written bare where its enum names it. In the .cpp and .h files under the
# given folders (Classes/ by default) it reports:
#  - a comparison (==, !=, <, <=, >, >=) of an integer literal with a name ending in GimmickId or CommodityId
#    (any case of the first letter, with or without a call's "()");
#  - a comparison of a literal of three or more digits with a name ending in Code or code (the codes that
#    dialogs close with and the server answers with; 0 and the small window-create codes are let be);
#  - a case label with such a literal in a switch whose subject is such a name, or whose other labels name
#    gimmick ids, commodities or codes;
#  - a comparison or case label with a special piece's id (10001-10004, 20000, 30001-30008, 40001-40003),
#    whatever it is compared with;
#  - a sound made from a number: SE(46), BGM(2), ME(1), VC(3) or static_cast<AudioManager::SE>(46).
# Each finding is printed as file:line: text; the exit status is 1 when there is one.
set -euo pipefail

if [ "$#" -eq 0 ]; then
    cd "$(dirname "$0")/.."
    set -- Classes
fi

files=$(find "$@" -type f \( -name '*.cpp' -o -name '*.h' \) | sort)
[ -n "$files" ] || exit 0

op='(==|!=|<=|>=|<|>)'
id_name='[A-Za-z0-9_]*([Gg]immick|[Cc]ommodity)Id(\(\))?'
code_name='[A-Za-z0-9_]*[Cc]ode(\(\))?'
special='(1000[1-4]|20000|3000[1-8]|4000[1-3])'
sound='(SE|BGM|ME|VC)'

patterns=(
    "${id_name}[[:space:]]*${op}[[:space:]]*-?[0-9]+\b"
    "\b[0-9]+[[:space:]]*${op}[[:space:]]*${id_name}"
    "${code_name}[[:space:]]*${op}[[:space:]]*[0-9]{3,}\b"
    "\b[0-9]{3,}[[:space:]]*${op}[[:space:]]*${code_name}"
    "${op}[[:space:]]*${special}\b"
    "\b${special}[[:space:]]*${op}"
    "case[[:space:]]+${special}[[:space:]]*:"
    "\b${sound}\([[:space:]]*[0-9]+[[:space:]]*\)"
    "static_cast<AudioManager::${sound}>\([[:space:]]*[0-9]"
)
args=()
for p in "${patterns[@]}"; do args+=(-e "$p"); done

# shellcheck disable=SC2086
findings=$(
    grep -HnE "${args[@]}" $files || true
    # Case labels follow the subject of the switch above them. A switch whose other labels are named gimmick ids,
    # commodities or codes holds no bare label either, whatever its subject is called.
    awk '
        function flush(    i) {
            if (named) for (i = 1; i <= bare; i++) print bare_at[i]
            named = 0; bare = 0
        }
        FNR == 1 { flush(); subject = "" }
        /switch[ \t]*\(/ { flush(); subject = $0; sub(/.*switch[ \t]*\(/, "", subject) }
        /case[ \t]+(GIMMICK|COMMODITY|RESULT|SERVER)_[A-Z0-9_]+[ \t]*:/ { named = 1 }
        /case[ \t]+-?[0-9]+[ \t]*:/ {
            label = $0
            sub(/.*case[ \t]+/, "", label)
            sub(/[ \t]*:.*/, "", label)
            if (subject ~ /([Gg]immick|[Cc]ommodity)Id/ || (subject ~ /[Cc]ode/ && length(label) >= 3))
                print FILENAME ":" FNR ":" $0
            else
                bare_at[++bare] = FILENAME ":" FNR ":" $0
        }
        END { flush() }
    ' $files
)
if [ -n "$findings" ]; then
    printf '%s\n' "$findings" | sort -t: -k1,1 -k2,2n -u
    echo "check_numbers: name these numbers by their enums (EGimmickId, ECommodityId, EServerResultCode," \
        "EResultCode, StageResult::EResultDialogCode, AudioManager's sounds)." >&2
    exit 1
fi

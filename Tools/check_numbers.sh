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
#  - a sound made from a number: SE(46), BGM(2), ME(1), VC(3) or static_cast<AudioManager::SE>(46);
#  - a comparison or case label with one of the values the enums name, where what it is compared with holds that
#    kind: a name such as gimmick, commodity, result, se, skillType or tutorialId (with or without Id, Kind or
#    Type, or a call's "()"), a name declared with the enum's type (GimmickId g, EResultCode answer,
#    AudioManager::SE se, SkillType type, TutorialManager::TutorialId id) or a local set from such a name
#    (const int kind = cell->getGimmickId()). The values are read from the enums in Classes/Core (a result code
#    or tutorial id from 100 up, a sound or skill type from 1 up), so counts and sizes compared with such names
#    pass;
#  - the same with a constant of the file in place of the literal (constexpr int ENDLESS_CLOVER = 110, compared
#    with commodity), which names a value its enum names already.
# Each finding is printed as file:line: text; the exit status is 1 when there is one. Tests are not read by
# default: they write the masters' and the server's values as the data they are, so that a wrong value in an
# enum fails them rather than agreeing with itself.
set -euo pipefail

core="$(cd "$(dirname "$0")/.." && pwd)/Classes/Core"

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

# The values an enum names, from the given headers, at least the given value.
values() {
    local least=$1
    shift
    grep -hoE '\b[A-Z][A-Z0-9_]*[[:space:]]*=[[:space:]]*[0-9]+' "$@" | sed 's/.*=[[:space:]]*//' |
        awk -v least="$least" '$1 >= least' | sort -un | tr '\n' ' '
}
gimmicks=$(values 0 "$core/GimmickId.h")
commodities=$(values 0 "$core/CommodityId.h")
results=$(values 100 "$core/ServerResultCode.h" "$core/ResultCode.h")
sounds=$(values 1 "$core/AudioManager.h")
skills=$(values 1 "$core/SkillType.h")
tutorials=$(values 100 "$core/TutorialManager.h")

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
    # Named values compared with a name of their kind, however the name is spelt.
    awk -v gimmicks="$gimmicks" -v commodities="$commodities" -v results="$results" -v sounds="$sounds" \
        -v skills="$skills" -v tutorials="$tutorials" '
    # The kind a name holds by its spelling: g gimmick, c commodity, r result code, s sound, k skill type,
    # t tutorial; "" for none.
    function kind_of_name(name) {
        sub(/\(\)$/, "", name)
        if (name in typed) return typed[name]
        if (name ~ /[Gg]immick(Id|Kind|Type)?$/) return "g"
        if (name ~ /[Cc]ommodity(Id|Kind|Type)?$/) return "c"
        if (name ~ /([Rr]esult|[Cc]ode)$/) return "r"
        if (name ~ /^(se|bgm|me|vc|sound|voice)(Id|No)?$/ || name ~ /(Se|Bgm|Sound|Voice)(Id|No)?$/) return "s"
        if (name ~ /[Ss]killType$/) return "k"
        if (name ~ /[Tt]utorial(Id)?$/) return "t"
        return ""
    }
    # The last name of an expression such as data->_systemResultCode or cell->getGimmickId().
    function last_name(expr) {
        sub(/^.*(\.|->|::)/, "", expr)
        return expr
    }
    function named_value(kind, literal) {
        return kind != "" && ((kind SUBSEP literal) in values)
    }
    function report() { print FILENAME ":" FNR ":" $0 }
    BEGIN {
        kinds["g"] = gimmicks; kinds["c"] = commodities; kinds["r"] = results
        kinds["s"] = sounds; kinds["k"] = skills; kinds["t"] = tutorials
        for (k in kinds) {
            n = split(kinds[k], list, " ")
            for (i = 1; i <= n; i++) values[k, list[i]] = 1
        }
        ident = "[A-Za-z_][A-Za-z0-9_]*"
        op = "(==|!=|<=|>=|<|>)"
    }
    FNR == 1 { delete typed; delete constant; subject_kind = "" }
    # The kind a declared name holds lasts to the end of its function.
    /^[}A-Za-z]/ { delete typed; subject_kind = "" }
    {
        line = $0
        sub(/\/\/.*/, "", line)
        gsub(/"([^"\\]|\\.)*"/, "\"\"", line)
        if (line ~ /^[ \t]*(\*|\/\*)/) next
        # Names declared with the type of a kind, and locals set from a name of a kind.
        rest = line
        types = "(E?GimmickId|ECommodityId|EServerResultCode|EResultCode|EResultDialogCode|E?SkillType|" \
            "TutorialManager::TutorialId|AudioManager::(SE|BGM|ME|VC))"
        while (match(rest, types "[ \t]*[&*]?[ \t]+" ident)) {
            decl = substr(rest, RSTART, RLENGTH)
            name = decl; sub(/.*[ \t&*]/, "", name)
            typed[name] = decl ~ /Gimmick/ ? "g" : decl ~ /Commodity/ ? "c" : decl ~ /Result/ ? "r" \
                : decl ~ /Skill/ ? "k" : decl ~ /Tutorial/ ? "t" : "s"
            rest = substr(rest, RSTART + RLENGTH)
        }
        if (match(line, ident "[ \t]*=[ \t]*[A-Za-z_][A-Za-z0-9_.>()-]*[ \t]*;")) {
            assignment = substr(line, RSTART, RLENGTH)
            name = assignment; sub(/[ \t]*=.*/, "", name)
            source = assignment; sub(/^[^=]*=[ \t]*/, "", source); sub(/[ \t]*;$/, "", source)
            k = kind_of_name(last_name(source))
            if (k != "" && line ~ "(int|auto|int32_t|int64_t|GimmickId)[ \t]+" name "[ \t]*=") typed[name] = k
        }
        # Integer constants of the file, which may give a named value a second name.
        if (line ~ /^[ \t]*((static|inline)[ \t]+)*(constexpr|const)[ \t]+(int|int32_t|int64_t|auto)[ \t]/) {
            rest = line
            while (match(rest, ident "[ \t]*=[ \t]*-?[0-9]+[ \t]*[,;]")) {
                found = substr(rest, RSTART, RLENGTH)
                rest = substr(rest, RSTART + RLENGTH)
                name = found; sub(/[ \t]*=.*/, "", name)
                value = found; sub(/^[^=]*=[ \t]*/, "", value); sub(/[ \t]*[,;]$/, "", value)
                constant[name] = value
            }
        }
        if (match(line, /switch[ \t]*\(/)) {
            subject = substr(line, RSTART + RLENGTH)
            sub(/\)[ \t]*\{?[ \t]*$/, "", subject)
            # A subject cast to an enum, switch (static_cast<EGimmickId>(id)) or switch (ECommodity(id)), is read
            # by the name inside.
            sub(/^[a-z_:]*(static_cast|E[A-Za-z]+)[<(][^>(]*[>(]?\(?/, "", subject)
            gsub(/[()]+$/, "", subject)
            subject_kind = kind_of_name(last_name(subject))
        }
        if (match(line, /case[ \t]+-?[0-9]+[ \t]*:/)) {
            label = substr(line, RSTART, RLENGTH)
            gsub(/case[ \t]+|[ \t]*:/, "", label)
            if (named_value(subject_kind, label)) { report(); next }
        }
        if (match(line, "case[ \t]+" ident "[ \t]*:")) {
            label = substr(line, RSTART, RLENGTH)
            gsub(/case[ \t]+|[ \t]*:/, "", label)
            if ((label in constant) && named_value(subject_kind, constant[label])) { report(); next }
        }
        # A file constant holding a named value, compared with a name of that kind, either way round.
        rest = line
        while (match(rest, "[A-Za-z0-9_.>:-]*" ident "(\\(\\))?[ \t]*" op "[ \t]*" ident "([^0-9A-Za-z_.(:]|$)")) {
            found = substr(rest, RSTART, RLENGTH)
            rest = substr(rest, RSTART + RLENGTH)
            sub(/[^0-9A-Za-z_]$/, "", found)
            left = found; sub("[ \t]*" op ".*", "", left)
            right = found; sub(".*" op "[ \t]*", "", right)
            if ((right in constant) && named_value(kind_of_name(last_name(left)), constant[right])) { report(); next }
            if ((left in constant) && named_value(kind_of_name(right), constant[left])) { report(); next }
        }
        rest = line
        while (match(rest, "[A-Za-z0-9_.>:-]*" ident "(\\(\\))?[ \t]*" op "[ \t]*-?[0-9]+([^0-9A-Za-z_.]|$)")) {
            found = substr(rest, RSTART, RLENGTH)
            rest = substr(rest, RSTART + RLENGTH)
            literal = found; sub(/[^0-9]$/, "", literal); sub(/.*[^0-9-]/, "", literal)
            name = found; sub("[ \t]*" op ".*", "", name)
            if (named_value(kind_of_name(last_name(name)), literal)) { report(); next }
        }
        rest = line
        while (match(rest, "(^|[^0-9A-Za-z_.])-?[0-9]+[ \t]*" op "[ \t]*[A-Za-z_][A-Za-z0-9_.>:-]*(\\(\\))?")) {
            found = substr(rest, RSTART, RLENGTH)
            rest = substr(rest, RSTART + RLENGTH)
            sub(/^[^0-9-]/, "", found)
            literal = found; sub(/[^0-9-].*/, "", literal)
            name = found; sub("^-?[0-9]+[ \t]*" op "[ \t]*", "", name)
            if (named_value(kind_of_name(last_name(name)), literal)) { report(); next }
        }
    }
    ' $files
)
if [ -n "$findings" ]; then
    printf '%s\n' "$findings" | sort -t: -k1,1 -k2,2n -u
    echo "check_numbers: name these numbers by their enums (EGimmickId, ECommodityId, EServerResultCode," \
        "EResultCode, StageResult::EResultDialogCode, ESkillType, AudioManager's sounds, TutorialManager's" \
        "tutorial ids)." >&2
    exit 1
fi

#!/usr/bin/env bash
# Prints how the layers of Classes/ (named, lowest first, in Classes/layers.txt) include each other: one line a
# pair of layers with the number of includes, then every include that runs from a layer to one above it. The exit
# status is 1 when there is such an include, since layers that include upward are no longer an order but a knot.
# With -q only the upward includes are printed.
set -euo pipefail
cd "$(dirname "$0")/.."
quiet=0
[ "${1:-}" = "-q" ] && quiet=1

find Classes -type f \( -name '*.cpp' -o -name '*.h' \) | sort |
    xargs grep -H -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' |
    awk -v quiet="$quiet" '
    BEGIN {
        n = 0
        while ((getline line < "Classes/layers.txt") > 0) {
            if (line ~ /^[[:space:]]*(#|$)/) continue
            split(line, f, /[[:space:]]+/)
            name[n] = f[1]; rank[f[1]] = n
            for (i = 2; i in f; i++) if (f[i] != "") { folder[f[i]] = f[1] }
            n++
        }
    }
    # The layer of a path below Classes/: the longest folder of layers.txt that it starts with.
    function layer_of(path,    best, len, d) {
        best = ""; len = 0
        for (d in folder) if (index(path, d "/") == 1 && length(d) > len) { best = folder[d]; len = length(d) }
        return best
    }
    # The path below Classes/ that include `inc`, written relative to the file at `path`, names.
    function resolved(path, inc,    parts, seg, k, n, out, i) {
        n = split(path, parts, "/"); k = n - 1
        n = split(inc, seg, "/")
        for (i = 1; i <= n; i++) {
            if (seg[i] == "..") k--
            else if (seg[i] != ".") parts[++k] = seg[i]
        }
        out = ""
        for (i = 1; i <= k; i++) out = out (i > 1 ? "/" : "") parts[i]
        return out
    }
    {
        file = substr($0, 1, index($0, ":") - 1)
        inc = $0; sub(/^[^"]*"/, "", inc); sub(/".*$/, "", inc)
        # An include written relative to its own file ("../Feature/...") is found by the compiler whatever the
        # include path holds, so it is read as the path it names below Classes/.
        if (inc ~ /^\.\.?\//) inc = resolved(substr(file, length("Classes/") + 1), inc)
        src = layer_of(substr(file, length("Classes/") + 1))
        if (src == "") { print "not in a layer: " file > "/dev/stderr"; bad = 1; next }
        dst = layer_of(inc)
        if (dst == "" || dst == src) next
        count[src SUBSEP dst]++
        if (rank[dst] > rank[src]) { up[++ups] = file ": " inc "  (" src " -> " dst ")" }
    }
    END {
        if (!quiet) {
            for (i = n - 1; i >= 0; i--) {
                row = ""
                for (j = n - 1; j >= 0; j--) {
                    k = name[i] SUBSEP name[j]
                    if (k in count) row = row sprintf(" %s %d", name[j], count[k])
                }
                printf "%-9s ->%s\n", name[i], (row == "" ? " (nothing)" : row)
            }
        }
        for (i = 1; i <= ups; i++) print "upward: " up[i]
        if (!quiet) printf "%d includes run upward\n", ups
        exit (ups > 0 || bad) ? 1 : 0
    }'

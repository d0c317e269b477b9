#!/usr/bin/env bash
# Whole-process import of a clue bank CSV: a million made-up rows (about
# 78 MB) into an empty bank with `quadrel cluebank import`, timed and with
# its peak memory (goal: under 30 s and under 200 MB).
# Usage: bench/cluebank_import.sh [path/to/quadrel] [rows]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
program=$(realpath "${1:-$here/build-release/src/app/quadrel}")
rows=${2:-1000000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME=$work XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data QT_QPA_PLATFORM=offscreen

# The same rows on every run: answers of 3 to 15 letters, clues of 2 to 6
# words (a fifth quoted, with a comma), a source, a date and a count.
awk -v rows="$rows" 'BEGIN {
    srand(17)
    n = split("feline friend poem praise river bank old city capital Greek letter flower opera singer tree " \
              "French article note movie star ocean bird island queen ancient sport team", w, " ")
    print "answer,clue,source,date,count"
    for (i = 0; i < rows; i++) {
        a = ""
        for (k = 3 + int(rand() * 13); k > 0; k--)
            a = a sprintf("%c", 65 + int(rand() * 26))
        c = ""
        for (k = 2 + int(rand() * 5); k > 0; k--)
            c = c (c == "" ? "" : " ") w[1 + int(rand() * n)]
        if (rand() < 0.2)
            c = "\"" c ", e.g.\""
        printf "%s,%s,puzzle%04d.xwd (Ann Author),2026-%02d-%02d,%d\n", a, c, int(rand() * 10000),
            1 + int(rand() * 12), 1 + int(rand() * 28), 1 + int(rand() * 9)
    }
}' >"$work/clues.csv"
size_mb=$(($(stat -c %s "$work/clues.csv") / 1000000))

/usr/bin/time -v "$program" cluebank import "$work/clues.csv" >"$work/out" 2>"$work/time"
seconds=$(sed -n 's/.*Elapsed (wall clock) time (h:mm:ss or m:ss): //p' "$work/time")
peak_kb=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$work/time")
echo "cluebank import of $rows rows ($size_mb MB): $(cat "$work/out")"
echo "time: $seconds (goal: under 0:30), peak memory: $((peak_kb / 1024)) MB (goal: under 200 MB)"

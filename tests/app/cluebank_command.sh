#!/bin/bash
# quadrel cluebank as a script uses it: harvest, search, CSV out and in, and
# the failures a script must see as such.
set -u
quadrel=$1
fixtures=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export XDG_CONFIG_HOME=$tmp/config XDG_DATA_HOME=$tmp/data HOME=$tmp QT_QPA_PLATFORM=offscreen
failures=0
check() { # description, then the command that must succeed
    local what=$1
    shift
    if ! "$@"; then
        echo "FAILED: $what"
        failures=$((failures + 1))
    fi
}
fails_with() { # code, text the message holds, command...
    local code=$1 text=$2
    shift 2
    "$@" >"$tmp/out" 2>"$tmp/err"
    local got=$?
    if [ "$got" != "$code" ] || ! grep -q "$text" "$tmp/err"; then
        echo "FAILED: '$*' gave $got: $(cat "$tmp/err")"
        failures=$((failures + 1))
    fi
}

mkdir -p "$tmp/puzzles/sub"
cp "$fixtures/sample15.xwd" "$tmp/puzzles/"
cp "$fixtures/full15.xwd" "$tmp/puzzles/sub/"
echo "not a puzzle" >"$tmp/puzzles/broken.xwd"

check "harvest" bash -c "'$quadrel' cluebank harvest '$tmp/puzzles' >'$tmp/out' 2>'$tmp/err'"
check "harvest report" grep -q "from 2 puzzles (0 unchanged since the last harvest, 1 not readable)" "$tmp/out"
check "bank made in the data folder" test -s "$tmp/data/Quadrel/cluebank.db"
check "setting names the bank" grep -q "BankDataFile" -r "$tmp/config"
check "harvest again skips" bash -c "'$quadrel' cluebank harvest '$tmp/puzzles' | grep -q '^0 clues from 0 puzzles (2 unchanged'"
check "search by words" bash -c "'$quadrel' cluebank search --words feline | grep -q $'\tFeline friend\t1\$'"
answer=$("$quadrel" cluebank search --words feline | cut -f1)
pattern="${answer:0:1}$(printf '?%.0s' $(seq 2 ${#answer}))"
check "search by pattern $pattern" bash -c "'$quadrel' cluebank search '$pattern' | grep -q '^$answer'"
check "export" bash -c "'$quadrel' cluebank export '$tmp/out.csv' >/dev/null"
check "csv header" bash -c "head -1 '$tmp/out.csv' | grep -q '^answer,clue,source,date,count'"
check "import" bash -c "'$quadrel' cluebank import '$tmp/out.csv' >'$tmp/out'"
check "import report" grep -q "clues read: 0 new, 0 counted again, [0-9]* already in the bank" "$tmp/out"
check "the bank's own export counts nothing twice" bash -c "'$quadrel' cluebank search --words feline | grep -q $'\t1\$'"
check "import again" bash -c "'$quadrel' cluebank import '$tmp/out.csv' >/dev/null"
check "an import again counts nothing twice" bash -c "'$quadrel' cluebank search --words feline | grep -q $'\t1\$'"

# Names that are not UTF-8 are written and read by their bytes.
odd=$(printf '%s/clues-\xe9.csv' "$tmp")
check "export to a Latin-1 name" bash -c "'$quadrel' cluebank export \"\$1\" >/dev/null" _ "$odd"
check "written under its own bytes" test -s "$odd"
check "no U+FFFD name" bash -c "! ls '$tmp' | grep -q $'\xef\xbf\xbd'"
check "import from a Latin-1 name" bash -c "'$quadrel' cluebank import \"\$1\" >/dev/null" _ "$odd"
printf 'LINE,"Line one\nline two"\n' >"$tmp/break.csv"
check "import a clue with a line break" bash -c "'$quadrel' cluebank import '$tmp/break.csv' >/dev/null"
check "kept with a blank" bash -c "'$quadrel' cluebank search LINE | grep -q $'^LINE\tLine one line two\t1\$'"

fails_with 2 "cluebank takes" "$quadrel" cluebank
fails_with 2 "exactly one folder" "$quadrel" cluebank harvest
fails_with 1 "is not a folder" "$quadrel" cluebank harvest "$tmp/missing"
fails_with 1 "cannot be read" "$quadrel" cluebank import "$tmp/missing.csv"
# A pipe or a device is refused at once, never read (the timeout ends a hang).
mkfifo "$tmp/pipe.csv"
fails_with 1 "not a regular file" timeout 10 "$quadrel" cluebank import "$tmp/pipe.csv"
fails_with 1 "not a regular file" timeout 10 "$quadrel" cluebank import /dev/zero
head -c 70000 /dev/zero >"$tmp/zeros.csv"
fails_with 1 "longer than 64 KB" timeout 10 "$quadrel" cluebank import "$tmp/zeros.csv"
head -c 4096 /dev/zero | tr '\0' 'x' >"$tmp/data/Quadrel/cluebank.db"
fails_with 1 "damaged" "$quadrel" cluebank search CAT

[ "$failures" = 0 ] && echo "cluebank command: all checks passed"
exit $((failures > 0))

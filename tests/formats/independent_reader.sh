#!/usr/bin/env bash
# Our .puz, .ipuz and JPZ files read by published parsers we did not write.
#   independent_reader.sh QUADREL WORK_DIR PUZZLE.xwd...
# Exits 77 (skipped) when node, npm or the parser cannot be had here.
set -euo pipefail
quadrel=$1
work=$2
shift 2
here=$(cd "$(dirname "$0")" && pwd)
skip() { echo "SKIPPED: $*"; exit 77; }
command -v node >/dev/null && command -v npm >/dev/null || skip "node and npm are not installed"

modules=$work/node_modules
parser=$modules/@xwordly/xword-parser
if [[ ! -f $parser/package.json || ! -d $modules/puzjs ]]; then
    mkdir -p "$work"
    # The parser names a dependency the registry no longer serves and its code
    # never loads; so its own two runtime dependencies are installed and the
    # parser unpacked beside them.
    (cd "$work" && timeout 300 npm install --silent --no-save --no-audit --no-fund buffer fast-xml-parser puzjs@1.0.2 >/dev/null 2>&1 &&
        timeout 120 npm pack --silent @xwordly/xword-parser@1.1.0 >/dev/null 2>&1) ||
        skip "the npm registry could not be reached"
    mkdir -p "$parser"
    tar xzf "$work"/xwordly-xword-parser-1.1.0.tgz -C "$parser" --strip-components=1
fi
cp "$here/independent_reader.mjs" "$work/"

for puzzle in "$@"; do
    name=$(basename "$puzzle" .xwd)
    "$quadrel" --info "$puzzle" >"$work/$name.json"
    for format in puz ipuz jpz; do
        "$quadrel" export "$puzzle" --to "$format" -o "$work/$name.$format" --force 2>/dev/null
        (cd "$work" && node independent_reader.mjs "$name.$format" "$name.json")
    done
done

#!/usr/bin/env bash
# Whole process: `quadrel export --to pdf` of every page kind of a full 23 x 23
# puzzle with 179 clues, from exec to exit. Reports the fastest and the median run.
# Usage: bench/export_pdf.sh [path/to/quadrel] [runs]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
program=${1:-$here/build-release/src/app/quadrel}
runs=${2:-20}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME=$work XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data XDG_RUNTIME_DIR=$work/run
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
args=(export "$here/tests/fixtures/full23.xwd" --to pdf -o "$work/full23.pdf" --force
      --pages manuscript,manuscript-grid,numbered-grid,solution-grid,puzzle-page)
"$program" "${args[@]}" # warm the caches once
times=()
for _ in $(seq "$runs"); do
    start=$(date +%s%N)
    "$program" "${args[@]}"
    end=$(date +%s%N)
    times+=($(((end - start) / 1000000)))
done
sorted=$(printf '%s\n' "${times[@]}" | sort -n)
echo "export --to pdf, full 23x23, all page kinds ($runs runs): fastest $(head -1 <<<"$sorted") ms," \
     "median $(sed -n "$(((runs + 1) / 2))p" <<<"$sorted") ms"

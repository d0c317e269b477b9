#!/usr/bin/env bash
# Whole-process fill times of `quadrel fill` and the peer's batch fill (qxw -b)
# on the measuring patterns, in one run, alternating, with Debian's wamerican.
#   bash bench/fill_vs_peer.sh QUADREL [FILL_BENCH_DIR] [TIMEOUT]
set -uo pipefail
quadrel=$1
bench=${2:-$(dirname "$0")/../../shared/fill-bench}
timeout=${3:-60}
list=/usr/share/dict/american-english
[[ -f $bench/verify.py ]] || { echo "fill bench: no patterns in $bench"; exit 0; }
# Absolute: the peer runs from a scratch folder, where a relative path no longer leads to the decks.
bench=$(cd "$bench" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for grid in gridC3 gridB gridE11 gridE12; do
    for round in 1 2; do
        line=$(python3 "$(dirname "$0")/fill_grids.py" "$quadrel" "$bench" "$list" "$timeout" "$bench/$grid.txt")
        echo "quadrel  $line"
        # Debian installs the peer among the games.
        qxw=$(command -v qxw || { [[ -x /usr/games/qxw ]] && echo /usr/games/qxw; } || true)
        if [[ -n $qxw ]]; then
            start=$(date +%s.%N)
            (cd "$work" && timeout "$timeout" "$qxw" -b "$bench/$grid.qxd" >"$work/qxw.out" 2>&1)
            status=$?
            end=$(date +%s.%N)
            echo "qxw      $grid: exit $status in $(echo "$end - $start" | bc) s"
        else
            echo "qxw      not installed (apt-get install qxw) — no side-by-side figure"
        fi
    done
done

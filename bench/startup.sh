#!/usr/bin/env bash
# Whole-process start-up: from exec to the main window mapped on a virtual X
# display, with a puzzle argument. The splash pause (1200 ms) is part of the
# start and is reported apart from the rest.
# Usage: bench/startup.sh [path/to/quadrel] [runs]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
program=${1:-$here/build-release/src/app/quadrel}
runs=${2:-10}
if [[ -z ${QUADREL_BENCH_INNER:-} ]]; then
    export QUADREL_BENCH_INNER=1
    exec xvfb-run -a -s "-screen 0 1600x1000x24" "$0" "$program" "$runs"
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME=$work XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data XDG_RUNTIME_DIR=$work/run
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
cp "$here/tests/fixtures/sample15.xwd" "$work/bench.xwd"
splash_ms=1200
times=()
for _ in $(seq "$runs"); do
    start=$(date +%s%N)
    "$program" "$work/bench.xwd" >/dev/null 2>&1 &
    pid=$!
    # The main window is the "Quadrel 7" window at least 800 pixels wide (the splash is 600).
    until xwininfo -root -tree 2>/dev/null | grep '"Quadrel 7"' | grep -Eq ' (8[0-9]{2}|9[0-9]{2}|[1-9][0-9]{3})x[0-9]+'; do
        sleep 0.005
    done
    end=$(date +%s%N)
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    times+=($(((end - start) / 1000000)))
done
sorted=$(printf '%s\n' "${times[@]}" | sort -n)
median=$(sed -n "$(((runs + 1) / 2))p" <<<"$sorted")
echo "start-up to a visible main window, $runs runs (ms): $(tr '\n' ' ' <<<"$sorted")"
echo "median: ${median} ms, of which the splash pause: ${splash_ms} ms; the rest: $((median - splash_ms)) ms"

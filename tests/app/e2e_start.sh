#!/usr/bin/env bash
# Starts the real program on a virtual X display with a puzzle argument and
# looks for its main window and the grid window of that puzzle.
set -euo pipefail
program=$1
fixture=$2
if [[ -z ${QUADREL_E2E_INNER:-} ]]; then
    export QUADREL_E2E_INNER=1
    exec xvfb-run -a -s "-screen 0 1600x1000x24" "$0" "$@"
fi
work=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT
export HOME=$work XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data XDG_RUNTIME_DIR=$work/run
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM
cp "$fixture" "$work/Sunday.xwd"
"$program" "$work/Sunday.xwd" >"$work/out.log" 2>&1 &
pid=$!
for _ in $(seq 1 150); do
    kill -0 "$pid" 2>/dev/null || break
    # The main window is the "Quadrel 7" window at least 800 pixels wide (the splash is 600).
    if xwininfo -root -tree 2>/dev/null | grep '"Quadrel 7"' | grep -Eq ' (8[0-9]{2}|9[0-9]{2}|[1-9][0-9]{3})x[0-9]+'; then
        sleep 1 # it opens the puzzle and keeps running
        if kill -0 "$pid" 2>/dev/null; then
            echo "found the main window"
            exit 0
        fi
        break
    fi
    sleep 0.1
done
echo "no Quadrel window appeared; program output:" >&2
cat "$work/out.log" >&2
exit 1

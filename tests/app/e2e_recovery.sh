#!/usr/bin/env bash
# Crash recovery with the real program on a virtual X display: letters typed,
# the process killed with SIGKILL, and the next start offers them back. A
# second Quadrel running beside the first never takes the first one's file.
#   e2e_recovery.sh QUADREL PUZZLE.xwd
set -uo pipefail
program=$1
fixture=$2
skip() { echo "SKIPPED: $*"; exit 77; }
command -v xdotool >/dev/null || skip "xdotool is not installed"
if [[ -z ${QUADREL_E2E_INNER:-} ]]; then
    export QUADREL_E2E_INNER=1
    exec xvfb-run -a -s "-screen 0 1600x1000x24" "$0" "$@"
fi
work=$(mktemp -d)
pids=()
cleanup() {
    for p in "${pids[@]}"; do { kill -9 "$p" && wait "$p"; } 2>/dev/null; done
    rm -rf "$work"
}
trap cleanup EXIT
export HOME=$work XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data XDG_RUNTIME_DIR=$work/run
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM
recovery=$XDG_DATA_HOME/Quadrel/recovery
cp "$fixture" "$work/Sunday.xwd"
fail() {
    echo "FAILED: $*"
    import -window root "$work/screen.png" 2>/dev/null && cp "$work/screen.png" /tmp/quadrel-e2e-recovery.png &&
        echo "(screen kept as /tmp/quadrel-e2e-recovery.png)"
    exit 1
}
row1() { "$program" --info "$1" | python3 -c 'import json, sys; print(json.load(sys.stdin)["rows"][0])'; }

# The main window of a process: the visible "Quadrel 7" window of its size.
main_window() {
    local w
    for _ in $(seq 100); do
        for w in $(xdotool search --onlyvisible --pid "$1" --name '^Quadrel 7$' 2>/dev/null); do
            if [[ $(xdotool getwindowgeometry "$w" | awk '/Geometry/ {split($2, s, "x"); print s[1]}') -ge 800 ]]; then
                echo "$w"
                return 0
            fi
        done
        sleep 0.1
    done
    return 1
}

"$program" "$work/Sunday.xwd" >"$work/first.log" 2>&1 &
first=$!
pids+=("$first")
window=$(main_window "$first") || fail "the first Quadrel showed no main window"
sleep 1
# The top left square of the grid window, then three letters across.
xdotool mousemove --window "$window" 25 139 click 1
sleep 0.3
xdotool type --delay 80 dog
for _ in $(seq 80); do
    compgen -G "$recovery/*.xwr" >/dev/null && break
    sleep 0.1
done
file=$(compgen -G "$recovery/*.xwr" | head -1)
[[ -n $file ]] || fail "no recovery file within 8 s of the typing"
[[ $(row1 "$file") == DOG* ]] || fail "the recovery file holds row 1 '$(row1 "$file")', not DOG..."

# A second Quadrel beside it: the first one's changes are not its to offer.
"$program" >"$work/second.log" 2>&1 &
second=$!
pids+=("$second")
main_window "$second" >/dev/null || fail "the second Quadrel showed no main window"
sleep 2
xdotool key Return # would answer Yes to a wrongly offered restore
sleep 1
[[ -f $file ]] || fail "the second Quadrel took the running one's recovery file"
kill -9 "$second"
wait "$second" 2>/dev/null

# The crash, then the next start.
kill -9 "$first"
wait "$first" 2>/dev/null
[[ $(row1 "$work/Sunday.xwd") == DOG* ]] && fail "the puzzle file was written without Save"
"$program" >"$work/third.log" 2>&1 &
third=$!
pids+=("$third")
window=$(main_window "$third") || fail "Quadrel did not start again"
sleep 2
xdotool key Return # Yes: restore them
sleep 1
[[ -f $file ]] && fail "the restored recovery file is still there"
# Without a window manager the keyboard goes where the pointer clicked last.
xdotool mousemove --window "$window" 800 600 click 1
sleep 0.3
xdotool key ctrl+s
for _ in $(seq 50); do
    [[ $(row1 "$work/Sunday.xwd") == DOG* ]] && break
    sleep 0.1
done
[[ $(row1 "$work/Sunday.xwd") == DOG* ]] || fail "after restoring and Save the puzzle holds '$(row1 "$work/Sunday.xwd")'"
sleep 1
compgen -G "$recovery/*.xwr" >/dev/null && fail "a recovery file is left after Save"
echo "PASSED: the typed letters survived kill -9 and were saved after the restore"

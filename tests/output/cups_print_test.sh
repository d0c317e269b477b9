#!/usr/bin/env bash
# Prints through a real CUPS queue: a private cupsd with a backend that keeps
# each job as a file, then checks that three copies give three times the pages.
# Exits 77 (skipped) when cupsd cannot be started here.
# Usage: cups_print_test.sh PRINT_PAGES_PROBE PUZZLE.xwd
set -uo pipefail
probe=$1
puzzle=$2
skip() { echo "SKIPPED: $*"; exit 77; }
command -v cupsd >/dev/null 2>&1 || [[ -x /usr/sbin/cupsd ]] || skip "cupsd is not installed (apt-get install cups-daemon cups-client)"
command -v lpadmin >/dev/null 2>&1 || skip "lpadmin is not installed (apt-get install cups-client)"
command -v pdfinfo >/dev/null 2>&1 || skip "pdfinfo is not installed (poppler-utils)"
[[ $(id -u) -eq 0 ]] || skip "a private cupsd needs root here"
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../support/private_cups.sh"
start_private_cups
trap stop_private_cups EXIT
work=$cups_work
[[ $cups_running == 1 ]] || skip "cupsd did not start: $(tail -3 "$work/error_log" 2>/dev/null)"
# The backend keeps the job's data (the PDF the program sent) in the out folder.
cat >"$work/bin/backend/keep" <<'BACKEND'
#!/bin/sh
if [ $# -eq 0 ]; then echo 'direct keep "Unknown" "Keeps each job as a file"'; exit 0; fi
out=${DEVICE_URI#keep:}
if [ $# -ge 6 ]; then cp "$6" "$out/job-$1.pdf"; else cat >"$out/job-$1.pdf"; fi
BACKEND
chmod 700 "$work/bin/backend/keep"
lpadmin -p quadrel-test -E -v "keep:$work/out" -m raw 2>/dev/null ||
    skip "could not add a raw queue: $(lpadmin -p quadrel-test -E -v "keep:$work/out" -m raw 2>&1)"

fail() { echo "FAILED: $*"; tail -5 "$work/error_log" 2>/dev/null; exit 1; }
pages=$(QT_QPA_PLATFORM=offscreen "$probe" quadrel-test 3 "$puzzle") || fail "printing failed: $pages"
for _ in $(seq 100); do
    job=$(ls "$work"/out/job-*.pdf 2>/dev/null | head -1)
    [[ -n $job ]] && ! lpstat -o quadrel-test 2>/dev/null | grep -q . && break
    sleep 0.1
done
[[ -n ${job:-} ]] || fail "no job reached the queue's backend"
printed=$(pdfinfo "$job" | awk '/^Pages:/ {print $2}')
[[ $printed == $((3 * pages)) ]] || fail "3 copies of $pages pages printed $printed pages"
echo "PASSED: 3 copies of $pages pages printed $printed pages through CUPS"

# With the queue gone there is no printer: that is reported, not ignored.
lpadmin -x quadrel-test || fail "could not remove the queue"
if QT_QPA_PLATFORM=offscreen "$probe" quadrel-test 1 "$puzzle" 2>"$work/err" >/dev/null; then
    fail "printing without a printer reported success"
fi
grep -q "No printer is set up" "$work/err" || fail "printing without a printer said: $(cat "$work/err")"
echo "PASSED: without a printer: $(grep -v XDG_RUNTIME "$work/err")"

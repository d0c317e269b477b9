#!/usr/bin/env bash
# Starts Quadrel on the user's display; without one, says so and starts it on a
# virtual X display instead so that nothing just crashes.
set -euo pipefail
program=$1
shift
if [[ -n ${DISPLAY:-} || -n ${WAYLAND_DISPLAY:-} ]]; then
    exec "$program" "$@"
fi
cat >&2 <<'MSG'
quadrel: no display was found (neither DISPLAY nor WAYLAND_DISPLAY is set).
  To see the Quadrel window, run this command from a desktop session, or over
  SSH with X forwarding (ssh -X). Starting Quadrel on a virtual X display
  (Xvfb) now instead: it runs, but nothing is shown. Press Ctrl+C to stop it.
MSG
if ! command -v xvfb-run >/dev/null; then
    echo "quadrel: xvfb-run is not installed either (apt-get install xvfb xauth)." >&2
    exit 1
fi
exec xvfb-run -a -s "-screen 0 1600x1000x24" "$program" "$@"

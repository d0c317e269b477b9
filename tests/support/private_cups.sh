#!/usr/bin/env bash
# A private, empty CUPS server for tests, so that no test sees the machine's
# printers (or its default printer).
#   private_cups.sh COMMAND [ARGS...]   runs COMMAND with CUPS_SERVER set to
#                                       the private server's socket
#   source private_cups.sh              defines start_private_cups
# Where cupsd cannot be started (not root, not installed) CUPS_SERVER names a
# socket in a private folder where nothing listens: still no printer at all.

# Sets cups_work, cups_pid and CUPS_SERVER; cups_running is 1 when a real
# cupsd answers on the socket.
start_private_cups() {
    cups_work=$(mktemp -d /tmp/quadrel-cups.XXXXXX)
    cups_pid=
    cups_running=0
    export CUPS_SERVER=$cups_work/cups.sock
    local cupsd
    cupsd=$(command -v cupsd || echo /usr/sbin/cupsd)
    [[ -x $cupsd && $(id -u) -eq 0 ]] || return 0
    chmod 755 "$cups_work"
    mkdir -p "$cups_work"/{etc,spool,tmp,cache,state,out,bin/backend}
    chmod 1777 "$cups_work/tmp" "$cups_work/out"
    local d
    for d in daemon notifier filter; do
        [[ -d /usr/lib/cups/$d ]] && ln -s "/usr/lib/cups/$d" "$cups_work/bin/$d"
    done
    cat >"$cups_work/cupsd.conf" <<CONF
Listen $CUPS_SERVER
LogLevel warn
WebInterface No
DefaultAuthType None
Browsing No
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order allow,deny
    Allow all
  </Limit>
</Policy>
CONF
    cat >"$cups_work/cups-files.conf" <<CONF
ServerRoot $cups_work/etc
ServerBin $cups_work/bin
RequestRoot $cups_work/spool
TempDir $cups_work/tmp
CacheDir $cups_work/cache
StateDir $cups_work/state
ErrorLog $cups_work/error_log
AccessLog $cups_work/access_log
PageLog $cups_work/page_log
CONF
    "$cupsd" -f -c "$cups_work/cupsd.conf" -s "$cups_work/cups-files.conf" &
    cups_pid=$!
    local _
    for _ in $(seq 50); do
        [[ -S $CUPS_SERVER ]] && { cups_running=1; return 0; }
        sleep 0.1
    done
    return 0
}

stop_private_cups() {
    if [[ -n ${cups_pid:-} ]]; then
        kill "$cups_pid" 2>/dev/null && wait "$cups_pid" 2>/dev/null
    fi
    [[ -n ${cups_work:-} ]] && rm -rf "$cups_work"
    return 0
}

if [[ ${BASH_SOURCE[0]} == "$0" ]]; then
    set -uo pipefail
    start_private_cups
    trap stop_private_cups EXIT
    "$@"
    exit $?
fi

#!/bin/sh
# Runs a cross-built Windows program under Wine, in the build tree's own prefix.
#   wine-run.sh PREFIX PROGRAM [ARGS...]   run PROGRAM
#   wine-run.sh PREFIX --start-server      create the prefix if needed, keep a wineserver alive
#   wine-run.sh PREFIX --stop-server       stop the wineserver of this prefix only
# The prefix is created on first use (null graphics driver, no X server needed).
set -eu
prefix=$1; shift
export WINEPREFIX="$prefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=d"
unset DISPLAY

ensure_prefix() {
    mkdir -p "$(dirname "$prefix")"
    (
        flock 9
        if [ ! -f "$prefix/.zt-ready-2" ]; then
            rm -rf "$prefix"
            wineboot -i >/dev/null 2>&1
            wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f >/dev/null 2>&1
            # A crashing program ends at once instead of waiting in the debugger.
            wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' /v Debugger /d '' /f >/dev/null 2>&1
            wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' /v Auto /d 0 /f >/dev/null 2>&1
            wineserver -w </dev/null >/dev/null 2>&1
            touch "$prefix/.zt-ready-2"
        fi
    ) 9>"$prefix.lock"
}

# A wineserver, and the system processes that the first program of a session
# brings up (services, device drivers), inherit that program's output pipes
# and hold them open after it ends: a test runner would wait for ever. So the
# server is started here, detached from them, and a first quiet program brings
# the system processes up. Nothing happens when a server already runs.
start_server() {
    if wineserver "$@" </dev/null >/dev/null 2>&1; then
        wine reg query 'HKCU\Software\Wine\Drivers' </dev/null >/dev/null 2>&1 || true
    fi
}

case "${1:-}" in
    --start-server)
        ensure_prefix
        start_server -p
        exit 0 ;;
    --stop-server)
        if [ -d "$prefix" ]; then
            wineserver -k 2>/dev/null || true
            wineserver -w 2>/dev/null || true
        fi
        exit 0 ;;
esac

ensure_prefix
start_server
exec wine "$@"

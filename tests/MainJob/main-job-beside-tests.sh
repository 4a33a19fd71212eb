#!/bin/bash
# The main job run while a test run uses the tree's Wine prefix: a program
# that the test run keeps in that prefix (a command interpreter waiting on
# its input) is still running and answering after the main job has ended.
#   main-job-beside-tests.sh ROOT WINE_RUN PREFIX
set -u
root=$1 wine_run=$2 prefix=$3
work=$(mktemp -d)
peer=
cleanup() {
    exec 3>&- 4<&- 2>/dev/null
    if [ -n "$peer" ]; then
        kill "$peer" 2>/dev/null
        wait "$peer" 2>/dev/null
    fi
    rm -rf "$work"
}
trap cleanup EXIT
# A peer that is gone makes writes fail rather than end this script.
trap "" PIPE
mkfifo "$work/in" "$work/out"
"$wine_run" "$prefix" cmd.exe <"$work/in" >"$work/out" 2>&1 &
peer=$!
exec 3>"$work/in" 4<"$work/out"
# Sends one command line and reads the output up to the line that ends with
# the marker; false when the interpreter ended or said nothing for 60 s.
answers() {
    printf '@echo %s\r\n' "$1" >&3 || return 1
    local line
    while IFS= read -r -t 60 line <&4; do
        case ${line%$'\r'} in *"$1") return 0 ;; esac
    done
    return 1
}
answers zt-peer-ready || { echo "FAIL: the peer in the test prefix did not start"; exit 1; }

"$root/run-main-job.sh" --no-build >"$work/main-job.log" 2>&1
status=$?
tail -n 3 "$work/main-job.log"
failures=0
[ $status -eq 0 ] || { echo "FAIL: the main job ended with status $status"; cat "$work/main-job.log"; failures=1; }
if answers zt-peer-alive; then
    echo "ok: the peer in the test prefix still answers after the main job"
else
    echo "FAIL: the peer in the test prefix is gone after the main job"
    failures=1
fi
printf 'exit 0\r\n' >&3
exec 3>&-
wait "$peer"
peer_status=$?
peer=
[ $peer_status -eq 0 ] || { echo "FAIL: the peer ended with status $peer_status"; failures=1; }
exit $failures

#!/bin/bash
# run-main-job.sh refuses a bad command line before it builds or starts
# anything: exit 2 with the reason and the usage on stderr.
#   main-job-usage.sh ROOT
set -u
root=$1
failures=0
# Arguments, then the reason the error output must contain.
check() {
    local reason=$1; shift
    local err rc
    err=$("$root/run-main-job.sh" "$@" 2>&1 >/dev/null); rc=$?
    if [ "$rc" -ne 2 ] || ! grep -qF -- "$reason" <<<"$err" || ! grep -qF -- "./run-main-job.sh [--plugin NAME]" <<<"$err"; then
        echo "FAIL: run-main-job.sh $*: exit $rc, error output: $err (expected: $reason and the usage)"
        failures=$((failures + 1))
    else
        echo "ok: run-main-job.sh $* -> 2"
    fi
}
check "run-main-job: --plugin needs a value (XRLIDED6, XRLIDEB2, XRLIDEB4, XRLIDEX1 or XRLIDEX3)" --plugin
check "run-main-job: --plugin needs a value" --no-build --plugin
check "run-main-job: no such plug-in: FOO" --plugin FOO
check "run-main-job: unexpected argument: --bogus" --bogus
[ $failures -eq 0 ] || { echo "$failures check(s) failed"; exit 1; }
echo "all checks passed"

#!/bin/sh
# A Pascal source against the stand-in units: it must not compile, and the
# compiler must say why (EXPECT, a fixed text of its message); with EXPECT
# "compiles" it must compile, which shows the refusals come from the member
# refused and not from the file around it. GENERATED_DIR holds the adapter's
# includes generated from builds/*.cmake.
#   compile-refusal.sh FPC_WIN32 ADAPTER_DIR GENERATED_DIR SOURCE "DEFINES" EXPECT
set -eu
fpc=$1 adapter=$2 generated=$3 source=$4 defines=$5 expect=$6
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
set -- -v0
for d in $defines; do set -- "$@" "-d$d"; done
status=0
"$fpc" "$@" -Fu"$adapter/Stubs" -Fi"$adapter/Stubs" -Fi"$adapter" -Fi"$generated" -FE"$work" -FU"$work" "$source" >"$work/log" 2>&1 ||
    status=$?
cat "$work/log"
name=$(basename "$source")
if [ "$expect" = compiles ]; then
    [ $status -eq 0 ] || { echo "FAIL: $name does not compile with $defines"; exit 1; }
    echo "ok: $name compiles with $defines"
    exit 0
fi
[ $status -ne 0 ] || { echo "FAIL: $name compiles with $defines"; exit 1; }
grep -qF -- "$expect" "$work/log" || { echo "FAIL: $name is refused, but not with: $expect"; exit 1; }
echo "ok: $name is refused with $defines: $expect"

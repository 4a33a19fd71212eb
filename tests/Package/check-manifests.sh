#!/bin/sh
# Every program we ship carries its manifest as Windows reads it, the
# resource RT_MANIFEST (24) with id 1: it runs as the user who starts it
# (asInvoker, so that Windows' installer detection does not elevate
# xrlide-install.exe) and names the supported systems from Vista to 10.
#   check-manifests.sh PROGRAM...
set -eu
failures=0
problem() { echo "FAIL: $*"; failures=$((failures + 1)); }
for program in "$@"; do
    name=$(basename "$program")
    manifest=$(wrestool -x --raw --type=24 --name=1 "$program" 2>/dev/null || true)
    if [ -z "$manifest" ]; then
        problem "$name has no manifest resource (type 24, id 1)"
        continue
    fi
    echo "$manifest" | grep -q '<requestedExecutionLevel level="asInvoker" uiAccess="false"/>' ||
        problem "$name: its manifest does not run it asInvoker"
    echo "$manifest" | grep -q "<assemblyIdentity type=\"win32\" name=\"TAVOSW.${name%.exe}\"" ||
        problem "$name: its manifest names another program"
    for id in e2011457-1546-43c5-a5fe-008deee3d3f0 35138b9a-5d96-4fbd-8e2d-a2440225f93a \
        4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38 1f676c76-80e1-4239-95bb-83d0f6d0da78 \
        8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a; do
        echo "$manifest" | grep -q "<supportedOS Id=\"{$id}\"/>" || problem "$name: its manifest lacks supportedOS $id"
    done
    echo "ok: $name runs asInvoker on Vista to 10"
done
[ $failures -eq 0 ]

#!/bin/sh
# Compiles the Pascal unit's layout check natively with Free Pascal and runs
# it: the record's size and every field's offset as on the wire.
# Usage: check-pascal-layout.sh PROTOCOL_DIR WORK_DIR
set -eu
protocol=$1
work=$2
rm -rf "$work"
mkdir -p "$work"
fpc -vew -Fu"$protocol" -FU"$work" -o"$work/CheckIDERequestLayout" "$protocol/check/CheckIDERequestLayout.pas" \
    > "$work/fpc.log" 2>&1 || { cat "$work/fpc.log"; exit 1; }
"$work/CheckIDERequestLayout"

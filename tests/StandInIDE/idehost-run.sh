#!/bin/sh
# A scripted run of idehost.exe under Wine: opens a unit, moves the caret
# through the host layer, dumps the state and quits; checks the transcript.
#   idehost-run.sh WINE_RUN PREFIX IDEHOST IDE [PLUGIN]
set -eu
wine_run=$1 prefix=$2 idehost=$3 ide=$4 plugin=${5:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
i=1
while [ $i -le 150 ]; do echo "line $i"; i=$((i + 1)); done >"$work/Unit1.pas"
echo "object Form1: TForm1 end" >"$work/Unit1.dfm"
win() { printf 'Z:%s' "$1" | tr / '\\'; }
unit=$(win "$work/Unit1.pas")
cat >"$work/script.txt" <<SCRIPT
# open a unit, move the caret, dump, quit
show main
open $unit
caret 100 10
open $(win "$work/Missing.pas")
mouse 200 50
dump
quit
SCRIPT
args="--ide $ide --script $(win "$work/script.txt")"
[ -n "$plugin" ] && args="$args $(win "$plugin")"
# shellcheck disable=SC2086
"$wine_run" "$prefix" "$idehost" $args | tr -d '\r' >"$work/out.txt"
cat "$work/out.txt"

quoted=$(printf '%s' "$unit" | sed 's/\\/\\\\/g')
fail=0
expect() {
    if ! grep -qxF -- "$1" "$work/out.txt"; then
        echo "MISSING: $1"
        fail=1
    fi
}
expect "host start ide=$ide rows=40"
expect "form show AppBuilder"
expect "open \"$quoted\" result=ok module=\"$quoted\" editors=2"
expect "view cursor line=100 col=10"
expect "dump front file=\"$quoted\" view=source line=100 col=10 top=61"
expect "dump module \"$quoted\" editors=2"
expect "mouse x=200 y=50 delivered"
expect 'dump form AppBuilder left=0 top=0 right=1024 bottom=200 state=normal visible=1'
expect 'dump menu "&File" "&Edit" "&Search" "&View" "&Project" "&Run" "&Component" "&Tools" "&Window" "&Help"'
expect "form destroy AppBuilder"
expect "host exit status=0"
if grep -q 'result=failed' "$work/out.txt"; then :; else echo "MISSING: failed open"; fail=1; fi
if [ -n "$plugin" ]; then
    expect "plugin load \"$(win "$plugin" | sed 's/\\/\\\\/g')\" result=ok"
    grep -q '^plugin init result=[01] terminate=' "$work/out.txt" || { echo "MISSING: plugin init"; fail=1; }
    expect "plugin unload"
fi
exit $fail

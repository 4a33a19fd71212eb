#!/bin/sh
# The adapter when the plug-in cannot install itself: the IDE goes on, told
# why, with its menu as it was and nothing left to terminate.
#   adapter-refusals.sh WINE_RUN PREFIX MOCKIDE ADAPTER PLUGIN CASE
# CASE: missing-library (no plug-in beside the adapter), without-nta (the
# IDE has no native services: the plug-in's entry reports the error).
set -eu
wine_run=$1 prefix=$2 mockide=$3 adapter=$4 plugin=$5 case=$6
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
win() { printf 'Z:%s' "$1" | tr / '\\'; }
quoted() { printf '%s' "$1" | sed 's/\\/\\\\/g'; }

cp "$adapter" "$work/"
args=
case $case in
    missing-library) ;;
    without-nta) cp "$plugin" "$work/"; args="--without nta" ;;
    *) echo "unknown case $case"; exit 2 ;;
esac
printf 'dump\nquit\n' >"$work/commands"
# shellcheck disable=SC2086
"$wine_run" "$prefix" "$mockide" $args "$(win "$work/$(basename "$adapter")")" <"$work/commands" |
    tr -d '\r' >"$work/out.txt"
cat "$work/out.txt"

fail=0
expect() {
    grep -qxF -- "$1" "$work/out.txt" || { echo "MISSING: $1"; fail=1; }
}
case $case in
    missing-library)
        expect "message title \"XRLIDE adapter: cannot load $(quoted "$(win "$work/$(basename "$plugin")")") (error 126)\"" ;;
    without-nta)
        expect 'error message="EIntfCastError: Interface not supported"' ;;
esac
expect "plugin init result=0 terminate=none"
expect 'dump menu "&File" "&Edit" "&Search" "&View" "&Project" "&Run" "&Component" "&Tools" "&Window" "&Help"'
expect "plugin unload"
expect "host exit status=0"
exit $fail

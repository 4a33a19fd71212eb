#!/bin/sh
# idehost.exe with the sample plug-in: the plug-in's menu, show handler,
# message view, system message box, error report and terminate procedure.
#   idehost-sample.sh WINE_RUN PREFIX IDEHOST PLUGIN
set -eu
wine_run=$1 prefix=$2 idehost=$3 plugin=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
win() { printf 'Z:%s' "$1" | tr / '\\'; }
cat >"$work/script.txt" <<'SCRIPT'
show main
click "Sample|Say hello"
click "Sample|Fail"
click-action "Sample|Say hello" "An action" 3
dump
SCRIPT
"$wine_run" "$prefix" "$idehost" --script "$(win "$work/script.txt")" "$(win "$plugin")" | tr -d '\r' >"$work/out.txt"
cat "$work/out.txt"
# The lines in this order (others may come between).
awk -v want="$(cat <<'WANT'
message title "sample installed"
plugin init result=1 terminate=set
form show AppBuilder
message title "sample saw the main window shown"
menu click "&Sample|Say &hello"
message title "hello from TMenuItem"
messagebox system caption="Sample box" text="Shown by the sample" answer=6
message title "box answered yes"
menu click "&Sample|&Fail"
error class="EInvalidCast" message="Invalid class typecast"
menu click "&Sample|Say &hello" action="An action" tag=3
message title "hello from TAction"
dump menu "&File" "&Edit" "&Search" "&View" "&Project" "&Run" "&Component" "&Tools" "&Sample" "&Window" "&Help"
dump submenu "&Sample" index=8 "Say &hello" "&Fail"
plugin terminate
message title "sample terminated"
form destroy AppBuilder
plugin unload
host exit status=0
WANT
)" 'BEGIN { n = split(want, w, "\n"); i = 1 }
     i <= n && $0 == w[i] { i++ }
     END { if (i <= n) { print "MISSING (in order): " w[i]; exit 1 } }' "$work/out.txt"

#!/bin/bash
# The plug-in's main job through the adapter: the mock IDE (Free Pascal)
# loads the adapter, the adapter loads a real XRLIDE library from its own
# folder, and the companion tool sends the requests (the test peer those
# with a name as another sender may give it). Checks the transcript.
#   adapter-run.sh WINE_RUN PREFIX MOCKIDE ADAPTER PLUGIN IDE_NOTIFY IDE PEER
set -eu
wine_run=$1 prefix=$2 mockide=$3 adapter=$4 plugin=$5 notify=$6 ide=$7 peer=$8
work=$(mktemp -d)
host_pid=
cleanup() {
    exec 3>&- 4<&- 2>/dev/null || true
    if [ -n "$host_pid" ]; then
        kill "$host_pid" 2>/dev/null || true
        wait "$host_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT
win() { printf 'Z:%s' "$1" | tr / '\\'; }
# Transcript quoting: a backslash appears doubled.
quoted() { printf '%s' "$1" | sed 's/\\/\\\\/g'; }

plugin_name=$(basename "$plugin" .dll)
cp "$adapter" "$plugin" "$work/"
printf '[Main]\r\nShowMenu=1\r\nAutoHide=1\r\n' >"$work/$plugin_name.ini"
mkdir "$work/project"
i=1
while [ $i -le 150 ]; do echo "line $i"; i=$((i + 1)); done >"$work/project/Unit1.pas"
echo "object Form1: TForm1 end" >"$work/project/Unit1.dfm"
echo "program Project1; begin end." >"$work/project/Project1.dpr"
unit=$(win "$work/project/Unit1.pas")

mkfifo "$work/commands" "$work/transcript"
"$wine_run" "$prefix" "$mockide" "$(win "$work/$(basename "$adapter")")" <"$work/commands" >"$work/transcript" &
host_pid=$!
exec 3>"$work/commands" 4<"$work/transcript"

fail=0
lines=()
# Sends a command; reads transcript lines into $lines until an echo of $1.
step() {
    local mark=$1; shift
    local c
    for c in "$@"; do printf '%s\n' "$c" >&3; done
    printf 'echo %s\n' "$mark" >&3
    lines=()
    local line
    while IFS= read -r -t 60 line <&4; do
        line=${line%$'\r'}
        printf '%s\n' "$line"
        lines+=("$line")
        [ "$line" = "echo \"$mark\"" ] && return 0
    done
    echo "MISSING: the mock IDE did not answer step $mark"
    fail=1
    return 1
}
expect() {
    local l
    for l in "${lines[@]}"; do [ "$l" = "$1" ] && return 0; done
    echo "MISSING: $1"
    fail=1
}
expect_prefix() {
    local l
    for l in "${lines[@]}"; do case $l in "$1"*) return 0 ;; esac; done
    echo "MISSING: $1..."
    fail=1
}
refuse_prefix() {
    local l
    for l in "${lines[@]}"; do case $l in "$1"*) echo "UNEXPECTED: $l"; fail=1 ;; esac; done
}
tool() {
    local out
    out=$("$wine_run" "$prefix" "$notify" "$@" 2>&1 | tr -d '\r') || true
    echo "ide-notify $*: $out"
    [ "$out" = "accepted by 1 of 1 end points" ] || { echo "MISSING: the request was not accepted"; fail=1; }
}
# Sends an edit-module request with the name exactly as given.
raw_edit() {
    local out
    out=$("$wine_run" "$prefix" "$peer" send --name "TAVOSW IDE" --ide "$ide" --file "$1" --line "$2" --col "$3" \
        2>&1 | tr -d '\r') || true
    echo "notifier-peer send $1: $out"
    [ "$out" = "results 1" ] || { echo "MISSING: the request was not accepted"; fail=1; }
}

# Entry: the plug-in installed itself through the adapter (its menu with
# two images) and the main window is shown; the IDE's own show handler of
# the main form still runs behind the plug-in's.
step started "show inspector" "show main" "dump" || exit 1
expect "plugin load \"$(quoted "$(win "$work/$(basename "$adapter")")")\" result=ok"
expect "imagelist add index=0 masked=1"
expect "imagelist add index=1 masked=1"
expect "plugin init result=1 terminate=set"
expect "form own-show AppBuilder"
expect 'dump menu "&File" "&Edit" "&Search" "&View" "&Project" "&Run" "&Component" "&Tools" "TAV&O Software" "&Window" "&Help"'
expect "dump submenu \"TAV&O Software\" index=8 \"Pelkin's 1st thing\" \"Pelkin's 2nd thing\" \"Go to line 100 column 10\""
refuse_prefix "error"

# Menu: the clicks reach the plug-in with the item, or the action that
# routed the click, as sender.
step menu "click \"TAVO Software|Pelkin's 1st thing\"" "click \"TAVO Software|Pelkin's 2nd thing\"" \
    "click-action \"TAVO Software|Pelkin's 2nd thing\" Routed 7" \
    "click-action \"TAVO Software|Pelkin's 1st thing\" Routed 7"
expect 'message title "** 1 ** TMenuItem"'
expect "message title \"Pelkin's 2nd thing 0\""
expect 'message title "Routed 7"'
expect 'message title "** 1 ** TCustomAction"'
refuse_prefix "error"

# Edit-module at line 100, column 10: opened, caret set, centred.
printf 'pump-requests 1 30000\n' >&3
tool edit "$unit" --line 100 --col 10 --ide "$ide"
step edit "dump"
expect "open \"$(quoted "$unit")\" result=ok editors=2"
expect "dump front file=\"$(quoted "$unit")\" view=source line=100 col=10 top=81"
refuse_prefix "message"

# The same file under a name with a step up and back: the open module is
# shown with the caret placed, no second module is opened.
printf 'pump-requests 1 30000\n' >&3
raw_edit "$(win "$work/project/../project/Unit1.pas")" 50 2
step canonical "dump"
expect "dump front file=\"$(quoted "$unit")\" view=source line=50 col=2 top=31"
refuse_prefix "open"
refuse_prefix "message"

# The current module's file name: the menu's go-to item works on it.
step goto "caret 5 1" "click \"TAVO Software|Go to line 100 column 10\"" "dump"
expect "dump front file=\"$(quoted "$unit")\" view=source line=100 col=10 top=81"

# A missing file: a tool message and an error box.
missing=$(win "$work/project/Missing.pas")
printf 'pump-requests 1 30000\n' >&3
tool edit "$missing" --line 5 --col 1 --ide "$ide"
step missing "dump"
expect_prefix "message tool file=\"$(quoted "$missing")\" text=\"The IDE failed to edit the file"
expect_prefix "messagebox caption=\"TAVO Software IDE Wizard\" text=\"The IDE failed to edit the file"

# Debugging: the project source is not opened; the debugging text is shown.
printf 'debugger on\npump-requests 1 30000\n' >&3
tool edit "$(win "$work/project/Project1.dpr")" --ide "$ide"
step debugging "dump"
expect_prefix "messagebox caption=\"TAVO Software IDE Wizard\" text=\""
if ! printf '%s\n' "${lines[@]}" | grep -q '^messagebox .*because an application is currently being debugged\.'; then
    echo "MISSING: the debugging text"; fail=1
fi
expect "dump front file=\"$(quoted "$unit")\" view=source line=100 col=10 top=81"

# Auto-hide: far from the main window it slides up to a 3-pixel strip; over
# the strip it comes back.
step hide "mouse 500 400" "dump"
expect "mouse x=500 y=400 delivered"
expect "dump form AppBuilder left=0 top=-197 right=1024 bottom=3 state=normal visible=1"
step reveal "mouse 500 1" "dump"
expect "dump form AppBuilder left=0 top=0 right=1024 bottom=200 state=normal visible=1"

# Terminate: the menu is gone before the forms and the libraries go.
printf 'quit\n' >&3
lines=()
while IFS= read -r -t 60 line <&4; do
    line=${line%$'\r'}
    printf '%s\n' "$line"
    lines+=("$line")
done
expect "plugin terminate"
# The IDE's own destroy handler is back in place.
expect "form own-destroy AppBuilder"
expect 'dump menu "&File" "&Edit" "&Search" "&View" "&Project" "&Run" "&Component" "&Tools" "&Window" "&Help"'
# The terminate call unloads the plug-in: no host object is left (not even
# the items freed together with their menu, nor the services object), and
# the library is gone before the adapter's own detach ("plugin unload").
expect "plugin hosts live=0"
expect "plugin library $(basename "$plugin") loaded=0"
gone=no
for l in "${lines[@]}"; do
    [ "$l" = "plugin library $(basename "$plugin") loaded=0" ] && gone=yes
    [ "$l" = "plugin unload" ] && break
done
[ $gone = yes ] || { echo "MISSING: the plug-in unloaded before the adapter's detach"; fail=1; }
expect "plugin unload"
expect "host exit status=0"
refuse_prefix "error"
wait "$host_pid" || { echo "MISSING: exit status 0"; fail=1; }
host_pid=
exit $fail

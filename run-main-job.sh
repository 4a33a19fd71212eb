#!/bin/bash
# The main job: builds everything, then runs the stand-in IDE (idehost.exe)
# under Wine with a plug-in library on the sample project and drives it with
# the companion tool (ide-notify.exe), as the analysis application would.
# Prints what each step sent and what the IDE did; exits non-zero when a step
# did not do what it says.
#
# It runs Wine in a prefix of its own (build/cross/main-job-prefix) and stops
# only that prefix's wineserver, so a test run in the same tree goes on
# undisturbed. While building and while Wine starts it prints the phase and
# the elapsed time; the full logs stay in their files.
#
#   ./run-main-job.sh [--plugin NAME] [--no-build]
#       NAME: @PLUGINS@ (default)
#       --no-build: use what is built (build/cross) without building
set -eu
cd "$(dirname "$0")"
root=$(pwd)

# The builds by IDE version number (builds/*.cmake); the newest is the default.
generations=$(scripts/generations.sh)
plugins=$(echo "$generations" | cut -d' ' -f2 | tr '\n' ' ')
plugins=${plugins% }
plugin=${plugins##* }
build=1
usage() { sed -n 's/^#   //p' "$0" | sed "s/@PLUGINS@/$plugins/"; }
while [ $# -gt 0 ]; do
    case $1 in
        --plugin) [ $# -ge 2 ] || { echo "run-main-job: --plugin needs a value ($(echo "$plugins" | sed 's/ /, /g; s/\(.*\), /\1 or /'))" >&2; usage >&2; exit 2; }; plugin=$2; shift 2 ;;
        --plugin=*) plugin=${1#--plugin=}; shift ;;
        --no-build) build=0; shift ;;
        -h|--help) usage; exit 0 ;;
        *) echo "run-main-job: unexpected argument: $1" >&2; usage >&2; exit 2 ;;
    esac
done
entry=$(echo "$generations" | awk -v name="$plugin" '$2 == name')
[ -n "$entry" ] || { echo "run-main-job: no such plug-in: $plugin" >&2; usage >&2; exit 2; }
ide=${entry%% *}
generation=${entry#* * }

started=$SECONDS
elapsed() { local s=$((SECONDS - started)); printf '%d:%02d' $((s / 60)) $((s % 60)); }
phase() { echo "[$(elapsed)] $*"; }
# Runs a command with its output in LOG; every few seconds prints the phase,
# its elapsed time and the build's progress ([done/total]) when there is one.
# The command's exit status is the result.
with_progress() {
    local label=$1 log=$2; shift 2
    "$@" >"$log" 2>&1 &
    local pid=$! since=$SECONDS next=$((SECONDS + 5)) progress
    while kill -0 "$pid" 2>/dev/null; do
        if [ $SECONDS -ge $next ]; then
            progress=$(grep -o '^\[[0-9]*/[0-9]*\]' "$log" | tail -n 1 || true)
            echo "[$(elapsed)]   $label: $((SECONDS - since)) s${progress:+ $progress}"
            next=$((SECONDS + 5))
        fi
        sleep 1
    done
    wait "$pid"
}

phase "Checking dependencies (scripts/ensure-deps.sh)"
scripts/ensure-deps.sh
mkdir -p build
if [ $build -eq 1 ]; then
    phase "Building (cmake --preset cross; log: build/cross-main-job-build.log)"
    if ! with_progress building build/cross-main-job-build.log \
        sh -c 'cmake --preset cross && cmake --build --preset cross'; then
        tail -n 30 build/cross-main-job-build.log >&2
        echo "run-main-job: the build failed (log: build/cross-main-job-build.log)" >&2
        exit 1
    fi
    phase "Built"
fi

# A folder of its own for the run: a copy of the plug-in (its settings file
# would lie beside it; there is none, so the defaults apply) and the pipes.
work=$root/build/cross/main-job
rm -rf "$work"
mkdir -p "$work"
cp "build/cross/plugins/$plugin.dll" "$work/"
winpath() { printf 'Z:%s' "$1" | tr / '\\'; }
dll=$(winpath "$work/$plugin.dll")
sample=$(winpath "$root/samples/SampleProject")
prefix=$root/build/cross/main-job-prefix
wine_run() { cmake/wine-run.sh "$prefix" "$@"; }

phase "Starting Wine (build/cross/main-job-prefix, created on first use; log: build/cross/main-job-wine.log)"
if ! with_progress "starting Wine" build/cross/main-job-wine.log wine_run --start-server; then
    cat build/cross/main-job-wine.log >&2
    echo "run-main-job: Wine did not start (log: build/cross/main-job-wine.log)" >&2
    exit 1
fi
phase "Wine is running"
mkfifo "$work/commands" "$work/transcript"
wine_run build/cross/bin/idehost.exe --ide "$ide" "$dll" <"$work/commands" >"$work/transcript" 2>"$work/idehost.err" &
host_pid=$!
exec 3>"$work/commands" 4<"$work/transcript"
cleanup() {
    exec 3>&- 4<&- || true
    kill "$host_pid" 2>/dev/null || true
    wait "$host_pid" 2>/dev/null || true
    wine_run --stop-server
}
trap cleanup EXIT

failures=0
fail() { echo "  FAILED: $*"; failures=$((failures + 1)); }
ok() { echo "  ok: $*"; }

# Sends one command line to the stand-in IDE.
command() { printf '%s\n' "$1" >&3; }
# Reads transcript lines into $lines (and the full log) until one starts with
# $1; false after 60 s without such a line.
lines=()
read_until() {
    lines=()
    local line
    while IFS= read -r -t 60 line <&4; do
        line=${line%$'\r'}
        printf '%s\n' "$line" >>"$work/transcript.log"
        lines+=("$line")
        case $line in "$1"*) return 0 ;; esac
    done
    return 1
}
# The collected lines that start with $1.
grep_lines() {
    local line
    for line in "${lines[@]}"; do
        case $line in "$1"*) printf '%s\n' "$line" ;; esac
    done
}
# One step: the command(s) for the IDE, then the tool run, then a dump.
tool_out=
tool_rc=0
step=0
run_step() {
    local requests=$1; shift
    step=$((step + 1))
    command "pump-requests $requests 30000"
    echo "  sent: ide-notify $*"
    set +e
    tool_out=$(wine_run build/cross/bin/ide-notify.exe "$@" 2>&1)
    tool_rc=$?
    tool_out=${tool_out//$'\r'/}
    set -e
    echo "  ide-notify: ${tool_out:-(no output)} (exit $tool_rc)"
    command "dump"
    command "echo step-$step"
    read_until "echo \"step-$step\"" || { fail "the stand-in IDE did not answer"; return 1; }
    grep_lines "pump requests=" | grep -q " timeout" && fail "the request was not served in time"
    return 0
}
# The front editor as the dump shows it.
front() { grep_lines "dump front" | sed 's/^dump front //'; }
# A transcript line made readable: quoted texts unescaped.
readable() { sed 's/\\\\/\\/g; s/\\"/"/g'; }
# What the IDE showed: the message-view lines and the message boxes.
shown() {
    local line
    grep_lines "message tool" | sed 's/^message tool /tool message: /' | readable | sed 's/^/  IDE: /'
    grep_lines "messagebox" | sed 's/^messagebox /message box: /; s/ answer=[0-9]*$//' | readable | sed 's/^/  IDE: /'
    [ -n "$(grep_lines 'message')" ] || echo "  IDE: no message, no box"
}

echo
echo "Stand-in IDE playing $generation (IDE version $ide) with $plugin.dll"
echo "Sample project: samples/SampleProject (MainUnit.pas, MainUnit.dfm, SampleProject.dpr, SamplePackage.dpk)"
echo

echo "Start: the IDE loads the plug-in and calls INITWIZARD0001"
command "echo started"
if ! read_until "echo \"started\""; then
    fail "the stand-in IDE did not start"; cat "$work/idehost.err" >&2; exit 1
fi
init=$(grep_lines "plugin init")
if [ "$init" = "plugin init result=1 terminate=set" ]; then
    ok "installed (entry returned true, terminate procedure handed back)"
else
    fail "entry: ${init:-no entry line}"
fi
[ -n "$(grep_lines error)" ] && fail "$(grep_lines error)"

echo
echo "Step 1: status request for IDE version $ide"
run_step 1 status --ide "$ide"
if [ $tool_rc -eq 0 ] && [ "$tool_out" = "accepted by 1 of 1 end points" ]; then
    ok "a plug-in for IDE version $ide is listening (answered 1)"
else
    fail "the status request was not accepted"
fi

echo
echo "Step 2: edit-module request: MainUnit.pas at line 100, column 10, with the bring-to-foreground flag"
run_step 2 edit "$sample\\MainUnit.pas" --line 100 --col 10 --foreground
f=$(front)
echo "  IDE: front editor $(printf '%s' "${f:-none}" | readable)"
if [ $tool_rc -eq 0 ] && printf '%s' "$f" | grep -q 'MainUnit.pas" view=source line=100 col=10 top=81$'; then
    ok "MainUnit.pas is in front with the caret at line 100, column 10, centred (top line 81 of 40 rows)"
else
    fail "the unit was not shown at line 100, column 10"
fi
[ -z "$(grep_lines message)" ] || fail "unexpected messages: $(grep_lines message)"
[ -z "$(grep_lines messagebox)" ] || fail "unexpected message box"

echo
echo "Step 3: edit-module request for a missing file"
run_step 3 edit "$sample\\NoSuchUnit.pas" --line 5 --col 1
msg=$(grep_lines "message tool")
box=$(grep_lines "messagebox")
shown
expected="The IDE failed to edit the file"
if printf '%s' "$msg" | grep -q "text=\"$expected" && printf '%s' "$msg" | grep -q 'NoSuchUnit.pas' &&
    printf '%s' "$box" | grep -q "caption=\"TAVO Software IDE Wizard\" text=\"$expected.* flags=16"; then
    ok "the failure is reported in the message view (prefix TAVOSW IDE) and in an error box"
else
    fail "the failure was not reported as expected"
fi

echo
echo "Step 4: edit-module request for the project source while the debugger is active"
command "debugger on"
command "echo debugging"
read_until "echo \"debugging\"" || fail "the debugger could not be switched on"
run_step 4 edit "$sample\\SampleProject.dpr" --line 1 --col 1
msg=$(grep_lines "message tool")
box=$(grep_lines "messagebox")
shown
expected="because an application is currently being debugged."
if printf '%s' "$msg" | grep -q "SampleProject.dpr.*$expected" && printf '%s' "$box" | grep -q "$expected"; then
    ok "the project source is not opened while debugging; the debugging text is shown"
else
    fail "the debugging text was not shown"
fi
f=$(front)
printf '%s' "$f" | grep -q 'MainUnit.pas' || fail "the front editor changed: $f"

echo
echo "Quit: the IDE calls the terminate procedure and unloads the plug-in"
command "quit"
read_until "host exit status=" || fail "the stand-in IDE did not end"
status=$(grep_lines "host exit status=")
if [ -n "$(grep_lines 'plugin terminate')" ] && [ -n "$(grep_lines 'plugin unload')" ] && [ "$status" = "host exit status=0" ]; then
    ok "terminated and unloaded; the stand-in IDE ended with status 0"
else
    fail "shutdown: ${status:-no exit line}"
fi
errors=$(grep -c '^error ' "$work/transcript.log" || true)
[ "$errors" -eq 0 ] || fail "errors reported to the IDE: $(grep '^error ' "$work/transcript.log")"
[ -z "$(ls "$work"/*.ini 2>/dev/null)" ] || fail "a settings file was written"

echo
echo "Full transcript: build/cross/main-job/transcript.log"
if [ $failures -ne 0 ]; then
    echo "$failures step(s) FAILED"
    exit 1
fi
echo "All steps did what they say ($(elapsed) in all)."

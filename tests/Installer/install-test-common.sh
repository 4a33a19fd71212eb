# What the install tool's tests share: Wine paths and runs, registry keys,
# the failure count and one tool run checked. The sourcing script sets
# wine_run, prefix and tool first.
win() { printf 'Z:%s' "$1" | tr / '\\'; }
run() { "$wine_run" "$prefix" "$@" 2>&1 | tr -d '\r'; return "${PIPESTATUS[0]}"; }
key_exists() { run reg query "HKCU\\$1" >/dev/null; }
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# One tool run: the expected exit status and a text its output must contain
# (and, with expect_tool_without, a text it must not contain).
expect_tool() { expect_tool_without "$1" "$2" "" "${@:3}"; }
expect_tool_without() {
    local status=$1 text=$2 absent=$3; shift 3
    local out rc
    out=$(run "$tool" "$@"); rc=$?
    if [ "$rc" -ne "$status" ] || ! printf '%s' "$out" | grep -qF -- "$text" ||
        { [ -n "$absent" ] && printf '%s' "$out" | grep -qF -- "$absent"; }; then
        fail "xrlide-install $*: exit $rc (expected $status), output: $out (expected: $text${absent:+, without: $absent})"
    else
        echo "ok: xrlide-install $* -> $status"
    fi
}

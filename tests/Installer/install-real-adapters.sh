#!/bin/bash
# xrlide-install.exe with the adapters this build made, not fixtures: each
# one beside the library of its own generation is registered, and the one of
# another generation is refused; uninstall removes each again. This is where
# the adapter's version resource and the install tool's reading of it have
# to agree. Works under a base of its own, removed at the end with what the
# tool noted of it.
#   install-real-adapters.sh WINE_RUN PREFIX TOOL PLUGIN_DIR ADAPTER_DIR
set -u
wine_run=$1 prefix=$2 tool=$3 plugins=$4 adapters=$5
win() { printf 'Z:%s' "$1" | tr / '\\'; }
run() { "$wine_run" "$prefix" "$@" 2>&1 | tr -d '\r'; return "${PIPESTATUS[0]}"; }
root="Software\\ZTInstallRealAdapters$$"
work=$(mktemp -d)
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
record='Software\TAVOSW\xrlide-install'
run reg query 'HKCU\Software\TAVOSW' >/dev/null && had_tavosw=1 || had_tavosw=
cleanup() {
    rm -rf "$work"
    run reg query "HKCU\\$root" >/dev/null && run reg delete "HKCU\\$root" /f >/dev/null
    # The tool's notes of keys it created under this test's base.
    local name
    for name in $(run reg query "HKCU\\$record" | grep -oE "^ +Software\\\\ZTInstallRealAdapters$$[^ ]*"); do
        run reg delete "HKCU\\$record" /v "$name" /f >/dev/null
    done
    [ -n "$had_tavosw" ] || { run reg query 'HKCU\Software\TAVOSW' >/dev/null && run reg delete 'HKCU\Software\TAVOSW' /f >/dev/null; }
    return 0
}
trap cleanup EXIT

# One tool run: the expected exit status and a text its output must contain.
expect_tool() {
    local status=$1 text=$2 out rc; shift 2
    out=$(run "$tool" "$@"); rc=$?
    if [ "$rc" -ne "$status" ] || ! printf '%s' "$out" | grep -qF -- "$text"; then
        fail "xrlide-install $*: exit $rc (expected $status), output: $out (expected: $text)"
    else
        echo "ok: xrlide-install $* -> $status"
    fi
}

#        library   IDE  generation
for row in "XRLIDED6 6 Delphi 6" "XRLIDEB2 8 BDS 2" "XRLIDEB4 10 BDS 4" "XRLIDEX1 14 BDS 8" "XRLIDEX3 16 BDS 10"; do
    read -r name ide generation <<<"$row"
    dir="$work/$name"
    mkdir -p "$dir"
    cp "$plugins/$name.dll" "$dir/"
    cp "$adapters/ide$ide/XRLIDEAdapter.dll" "$dir/"
    base="$root\\$name"
    expect_tool 0 "installed $name = $(win "$dir/XRLIDEAdapter.dll") in HKCU\\$base\\Experts ($generation, adapter)" \
        install "$(win "$dir/$name.dll")" --base "$base"
    expect_tool 0 "uninstalled $name" uninstall "$(win "$dir/$name.dll")" --base "$base"
done

# The Delphi 6 adapter beside the BDS 10 library.
mkdir -p "$work/mismatch"
cp "$plugins/XRLIDEX3.dll" "$work/mismatch/"
cp "$adapters/ide6/XRLIDEAdapter.dll" "$work/mismatch/"
expect_tool 1 "is built for IDE version 6 (Delphi 6), the library for IDE version 16 (BDS 10)" \
    install "$(win "$work/mismatch/XRLIDEX3.dll")" --base "$root\\mismatch"

[ $failures -eq 0 ] || { echo "$failures check(s) failed"; exit 1; }
echo "all checks passed"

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
. "$(dirname "$0")/install-test-common.sh"
root="Software\\ZTInstallRealAdapters$$"
work=$(mktemp -d)
record='Software\TAVOSW\xrlide-install'
key_exists 'Software\TAVOSW' && had_tavosw=1 || had_tavosw=
cleanup() {
    rm -rf "$work"
    key_exists "$root" && run reg delete "HKCU\\$root" /f >/dev/null
    # The tool's notes of keys it created under this test's base.
    local name
    for name in $(run reg query "HKCU\\$record" | grep -oE "^ +Software\\\\ZTInstallRealAdapters$$[^ ]*"); do
        run reg delete "HKCU\\$record" /v "$name" /f >/dev/null
    done
    [ -n "$had_tavosw" ] || { key_exists 'Software\TAVOSW' && run reg delete 'HKCU\Software\TAVOSW' /f >/dev/null; }
    return 0
}
trap cleanup EXIT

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

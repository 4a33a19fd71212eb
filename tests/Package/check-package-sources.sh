#!/bin/sh
# The sources in the release package build on their own, as a caller or a
# user would build them: the example sender in C with the header beside it
# (strict C89), the Pascal unit's layout check natively with Free Pascal, and
# the adapter for an 8-bit and a UTF-16 generation with the Free Pascal
# i386-win32 cross compiler, where only the IDE's own units (our stand-in
# units) come from outside the package. The adapters are left in OUT.
#   check-package-sources.sh PACKAGE CC FPC_WIN32 STUBS PASCAL_LAYOUT_CHECK OUT
set -eu
package=$1 cc=$2 fpc_win32=$3 stubs=$4 pascal_check=$5 out=$6
rm -rf "$out"
mkdir -p "$out"
failures=0
problem() { echo "FAIL: $*"; failures=$((failures + 1)); }

"$cc" -std=c89 -pedantic -Wall -Wextra -Werror -municode -o "$out/ide-request-send.exe" \
    "$package/protocol/ide_request_send.c" >"$out/cc.log" 2>&1 ||
    { cat "$out/cc.log"; problem "the example sender does not build from the package"; }

"$pascal_check" "$package/protocol" "$out/pascal-layout" ||
    problem "the Pascal unit's layout check does not build or fails from the package"

for ide in 6 16; do
    defines=-dZT_IDE$ide
    mkdir -p "$out/ide$ide/units"
    # shellcheck disable=SC2086
    "$fpc_win32" -v0 -Sew $defines -Fu"$stubs" -Fi"$stubs" -Fi"$package/Adapter" -FE"$out/ide$ide" -FU"$out/ide$ide/units" \
        "$package/Adapter/XRLIDEAdapter.dpr" >"$out/ide$ide/fpc.log" 2>&1 &&
        [ -f "$out/ide$ide/XRLIDEAdapter.dll" ] ||
        { cat "$out/ide$ide/fpc.log"; problem "the adapter for IDE version $ide does not build from the package"; }
done
[ $failures -eq 0 ] || exit 1
echo "ok: the example sender, the Pascal layout check and the adapters (IDE versions 6, 16) build from the package"

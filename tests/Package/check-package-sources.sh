#!/bin/sh
# The sources in the release package build on their own, as a caller or a
# user would build them: the example sender in C with the header beside it
# (strict C89), the Pascal unit's layout check natively with Free Pascal, and
# the adapter of every generation, with the define its shipped compiler
# options name, with the Free Pascal i386-win32 cross compiler, where only
# the IDE's own units (our stand-in units) come from outside the package.
# The adapters are left in OUT.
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

# Each generation's shipped compiler options name its define, and that
# define builds the adapter.
for ide in 6 8 10 14 16; do
    cfg=$package/Adapter/XRLIDEAdapter-ide$ide.cfg
    [ -f "$cfg" ] || { problem "the package lacks Adapter/XRLIDEAdapter-ide$ide.cfg"; continue; }
    defines=$(tr -d '\r' <"$cfg" | sed -n 's/^-D/-d/p')
    [ "$defines" = "-dZT_IDE$ide" ] || problem "XRLIDEAdapter-ide$ide.cfg defines $defines"
    if [ $ide -eq 16 ]; then
        grep -q '^-NS.*Vcl' "$cfg" || problem "XRLIDEAdapter-ide16.cfg lacks the Vcl unit scope"
    fi
    mkdir -p "$out/ide$ide/units"
    # shellcheck disable=SC2086
    "$fpc_win32" -v0 -Sew $defines -Fu"$stubs" -Fi"$stubs" -Fi"$package/Adapter" -FE"$out/ide$ide" -FU"$out/ide$ide/units" \
        "$package/Adapter/XRLIDEAdapter.dpr" >"$out/ide$ide/fpc.log" 2>&1 &&
        [ -f "$out/ide$ide/XRLIDEAdapter.dll" ] ||
        { cat "$out/ide$ide/fpc.log"; problem "the adapter for IDE version $ide does not build from the package"; }
done
[ $failures -eq 0 ] || exit 1
echo "ok: the example sender, the Pascal layout check and the adapters of the five generations build from the package"

#!/bin/sh
# Builds a Free Pascal i386-win32 cross compiler and its run-time library from
# Debian's fp-compiler and fpc-source, into the folder given (default
# build/fpc-win32). Does nothing when that folder already holds a finished
# build of the same sources. Prints the path of the compiler driver script.
set -eu
cd "$(dirname "$0")/.."
out=$(realpath -m "${1:-build/fpc-win32}")
src=/usr/share/fpcsrc/3.2.2
msgfile=$(ls /usr/lib/*/fpc/3.2.2/msg/errore.msg 2>/dev/null | head -n 1)
stamp="$out/done"
# A change of the sources or of this script builds again.
want="fpc-source 3.2.2 $(cat "$src/compiler/version.pas" "$0" | cksum | cut -d' ' -f1)"

if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$want" ]; then
    echo "$out/bin/fpc-win32"
    exit 0
fi
[ -d "$src/compiler" ] && [ -d "$src/rtl/win32" ] || { echo "fpc-source 3.2.2 is missing" >&2; exit 1; }
[ -n "$msgfile" ] || { echo "fp-compiler's errore.msg is missing" >&2; exit 1; }

rm -rf "$out"
mkdir -p "$out/src" "$out/bin" "$out/obj/compiler" "$out/obj/msg2inc" "$out/units/i386-win32/rtl"
cp -r "$src/compiler" "$src/rtl" "$out/src/"
log="$out/build.log"
failed() {
    echo "build-fpc-win32: $1 failed; the end of $log:" >&2
    tail -n 20 "$log" >&2
    exit 1
}

# The compiler's message tables are generated from the message file.
fpc -v0 -FE"$out/obj/msg2inc" "$out/src/compiler/utils/msg2inc.pp" >>"$log" 2>&1 || failed "msg2inc"
(cd "$out/src/compiler" && "$out/obj/msg2inc/msg2inc" "$msgfile" msg msg) >>"$log" 2>&1 || failed "the message tables"

# The cross compiler: the i386 code generator hosted on this machine.
(cd "$out/src/compiler" && fpc -v0 -di386 -O2 -Xs -Fui386 -Fux86 -Fusystems -Fii386 -Fix86 -Fi. \
    -FU"$out/obj/compiler" -o"$out/bin/ppcross386" pp.pas) >>"$log" 2>&1 || failed "the cross compiler"

# The run-time library: system first, then everything buildrtl pulls in.
rtl="$out/src/rtl"
units="$out/units/i386-win32/rtl"
ppc="$out/bin/ppcross386 -Twin32 -Pi386 -n -v0 -O2 -Ur -Xs -FE$units -Fu$units"
paths="-Fi$rtl/inc -Fi$rtl/i386 -Fi$rtl/win -Fi$rtl/win32 -Fi$rtl/win/wininc -Fi$rtl/objpas -Fi$rtl/objpas/sysutils -Fi$rtl/objpas/classes \
    -Fu$rtl/inc -Fu$rtl/i386 -Fu$rtl/win -Fu$rtl/win32 -Fu$rtl/win/wininc -Fu$rtl/objpas -Fu$rtl/charmaps"
(cd "$rtl/win32" &&
    $ppc $paths -Us -Sg system.pp &&
    $ppc $paths "$rtl/objpas/objpas.pp" &&
    $ppc $paths "$rtl/inc/uuchar.pp" &&
    $ppc $paths buildrtl.pp &&
    $ppc $paths "$rtl/inc/lineinfo.pp" &&
    $ppc $paths "$rtl/inc/heaptrc.pp") >>"$log" 2>&1 || failed "the run-time library"

# A driver that compiles for win32 against this library only.
cat >"$out/bin/fpc-win32" <<DRIVER
#!/bin/sh
exec "$out/bin/ppcross386" -n -Twin32 -Pi386 -Fu"$units" "\$@"
DRIVER
chmod +x "$out/bin/fpc-win32"
echo "$want" >"$stamp"
echo "$out/bin/fpc-win32"

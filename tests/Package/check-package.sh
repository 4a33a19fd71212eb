#!/bin/sh
# The release package as a user receives it: both zips hold exactly the files
# they should, every plug-in library passes the deliverable check stripped
# (no debug sections left), every stripped binary's debug link names its
# debug file in the debug zip with that file's CRC, and SHA256SUMS matches.
# The files shipped as they are include the request protocol for callers and
# the adapter's sources with its building note, but not the adapter's
# stand-in units or the mock IDE; the adapter's units are those its project
# names. The text guides have CRLF line ends, the
# translation template only ASCII.
#   check-package.sh DIST NAME CHECK_DELIVERABLE [SHIPPED_FILE...]
# SHIPPED_FILE: the package path of a file shipped as it is.
set -eu
dist=$1 name=$2 check=$3
shift 3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
problem() { echo "FAIL: $*"; failures=$((failures + 1)); }

dlls="XRLIDED6.dll XRLIDEB2.dll XRLIDEB4.dll XRLIDEX1.dll XRLIDEX3.dll"
programs="ide-notify.exe xrlide-install.exe"
expected=$(for f in $dlls $programs English.lng XRLIDE-settings-example.ini "$@"; do
    echo "$name/$f"; done | sort)
listed=$(unzip -Z1 "$dist/$name.zip" | grep -v '/$' | sort)
[ "$listed" = "$expected" ] || problem "the zip holds: $(echo $listed)"
for f in INSTALL.txt protocol/tavosw_ide_request.h protocol/ide_request_send.c protocol/TAVOSWIDERequest.pas \
        protocol/check/CheckIDERequestLayout.pas Adapter/XRLIDEAdapter.dpr Adapter/BUILDING.txt; do
    echo "$listed" | grep -qxF "$name/$f" || problem "the zip lacks $f"
done
! echo "$listed" | grep -q "^$name/Adapter/\(Stubs\|MockIDE\)/" || problem "the zip holds the adapter's test units"
# The adapter's units in the zip are the ones its project names, each
# shipped beside it (the IDE lists and compiles the project's units).
named=$(unzip -p "$dist/$name.zip" "$name/Adapter/XRLIDEAdapter.dpr" | tr -d '\r' |
    sed -n "s/^ *[A-Za-z0-9_]* in '\([^']*\)'.*/\1/p" | sort)
shipped=$(echo "$listed" | sed -n "s|^$name/Adapter/\([^/]*\.pas\)$|\1|p" | sort)
[ -n "$named" ] || problem "XRLIDEAdapter.dpr names no units"
[ "$named" = "$shipped" ] ||
    problem "XRLIDEAdapter.dpr names $(echo $named); the zip's Adapter/ holds $(echo $shipped)"
expected=$(for f in $dlls $programs; do echo "$f.debug"; done | sort)
listed=$(unzip -Z1 "$dist/$name-debug.zip" | sort)
[ "$listed" = "$expected" ] || problem "the debug zip holds: $(echo $listed)"

[ "$(cut -c67- "$dist/SHA256SUMS" | sort)" = "$(printf '%s\n' "$name-debug.zip" "$name.zip")" ] ||
    problem "SHA256SUMS lists: $(cut -c67- "$dist/SHA256SUMS")"
(cd "$dist" && sha256sum --check --quiet SHA256SUMS) || problem "the checksums do not match"

unzip -q "$dist/$name.zip" -d "$work/package"
unzip -q "$dist/$name-debug.zip" -d "$work/debug"
# CRC-32 of a file as eight hexadecimal digits (gzip's trailer holds it).
for f in INSTALL.txt Adapter/BUILDING.txt; do
    guide=$work/package/$name/$f
    lines=$(wc -l <"$guide")
    crlf=$(grep -c "$(printf '\r$')" "$guide" || true)
    [ "$lines" -gt 0 ] && [ "$crlf" -eq "$lines" ] || problem "$f: $crlf of $lines lines end with CRLF"
done
# The translation template holds only ASCII, without a byte-order mark, as
# the install guide tells translators who add other characters.
! LC_ALL=C grep -q '[^[:print:][:space:]]' "$work/package/$name/English.lng" ||
    problem "English.lng holds bytes outside ASCII (a byte-order mark?)"
crc32() { gzip -1 -c "$1" | tail -c 8 | head -c 4 | od -An -tx4 | tr -d ' '; }
for file in $dlls $programs; do
    binary=$work/package/$name/$file
    case $file in *.dll) "$check" "$binary" || problem "$file fails the deliverable check" ;; esac
    sections=$(i686-w64-mingw32-objdump -h "$binary" | awk '$2 ~ /^\.debug/ {print $2}')
    [ -z "$sections" ] || problem "$file still has $(echo $sections)"
    link=$(i686-w64-mingw32-objdump -Wk "$binary" 2>/dev/null)
    linked=$(echo "$link" | sed -n 's/^ *Separate debug info file: //p')
    crc=$(echo "$link" | sed -n 's/^ *CRC value: 0x//p')
    debug=$work/debug/$linked
    if [ "$linked" != "$file.debug" ] || [ ! -f "$debug" ]; then
        problem "$file links '$linked', not its debug file"
        continue
    fi
    # objdump drops leading zeros: compare the numbers.
    [ -n "$crc" ] && [ $((0x$crc)) -eq $((0x$(crc32 "$debug"))) ] ||
        problem "$file: link CRC ${crc:-none}, debug file CRC $(crc32 "$debug")"
    i686-w64-mingw32-objdump -h "$debug" | grep -q ' \.debug_info ' || problem "$linked holds no .debug_info"
done
[ $failures -eq 0 ] || exit 1
echo "ok: $name.zip ($(wc -c <"$dist/$name.zip") bytes), $name-debug.zip ($(wc -c <"$dist/$name-debug.zip") bytes)"
for file in $dlls $programs; do echo "  $file $(wc -c <"$work/package/$name/$file") bytes"; done

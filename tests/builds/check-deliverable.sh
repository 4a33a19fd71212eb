#!/bin/sh
# Checks one built plug-in library: PE32 for i386, INITWIZARD0001 exported by
# name at ordinal 1 and nothing else, only system DLLs imported, and the
# version resource and both menu bitmaps present.
set -eu
dll=$1
fail() { echo "FAIL $dll: $*"; exit 1; }

dump=$(i686-w64-mingw32-objdump -p "$dll")
echo "$dump" | grep -q '^Magic[[:space:]]*010b' || fail "not PE32"
i686-w64-mingw32-objdump -f "$dll" | grep -q 'architecture: i386' || fail "not i386"

base=$(echo "$dump" | sed -n 's/^Ordinal Base[[:space:]]*\([0-9]*\).*/\1/p')
names=$(echo "$dump" | awk '/\[Ordinal\/Name Pointer\] Table/ {t=1; next} t && NF==0 {t=0} t' | sed 's/.*\] //')
[ "$names" = "INITWIZARD0001" ] || fail "exports '$names', expected only INITWIZARD0001"
ordinal=$(echo "$dump" | awk '/\[Ordinal\/Name Pointer\] Table/ {getline; gsub(/[\[\]]/, "", $1); print $1}')
[ $((base + ordinal)) -eq 1 ] || fail "INITWIZARD0001 at ordinal $((base + ordinal))"

for imported in $(echo "$dump" | sed -n 's/^\tDLL Name: //p'); do
    case $(echo "$imported" | tr 'A-Z' 'a-z') in
        kernel32.dll|user32.dll|gdi32.dll|version.dll|oleaut32.dll|ole32.dll|msvcrt.dll|advapi32.dll) ;;
        *) fail "imports $imported" ;;
    esac
done

resources=$(wrestool -l "$dll")
for name in XRLIDE_MENUOPTION1 XRLIDE_MENUOPTION2; do
    echo "$resources" | grep -q "type=2 --name='$name'" || fail "no bitmap $name"
    # 16 x 16, 1 plane, 24 bits, no compression (wrestool adds a file header).
    header=$(wrestool -x --type=2 --name=$name "$dll" | od -An -tx1 -N16 -j14 | tr -d ' \n')
    [ "$header" = "28000000100000001000000001001800" ] || fail "bitmap $name header $header"
done
echo "$resources" | grep -q 'type=16' || fail "no version resource"
echo "ok $dll"

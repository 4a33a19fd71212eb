#!/bin/sh
# Writes the release package (see cmake/ZTPackage.cmake).
#   make-dist.sh OUT NAME FILE_LIST OBJCOPY WINE_RUN... GENERATOR
# FILE_LIST: lines "binary PATH" (stripped, debug information split off,
# at the package's top) and "file PATH DEST" (shipped as it is, at DEST
# inside the package; a .txt or .cfg file gets CRLF line ends). The generator writes English.lng and the
# settings file example; it runs under WINE_RUN.
set -eu
out=$1 name=$2 list=$3 objcopy=$4
shift 4
stage=$out/$name
debug=$out/$name-debug
rm -rf "$out"
mkdir -p "$stage" "$debug"
winpath() { printf 'Z:%s' "$1" | tr / '\\'; }

while read -r kind path dest; do
    base=$(basename "$path")
    case $kind in
        binary)
            # The debug file first; the stripped copy names it (with its CRC)
            # in .gnu_debuglink, which debuggers follow to read a crash dump.
            "$objcopy" --only-keep-debug "$path" "$debug/$base.debug"
            (cd "$debug" && "$objcopy" --strip-all --add-gnu-debuglink="$base.debug" "$path" "$stage/$base") ;;
        file)
            mkdir -p "$(dirname "$stage/$dest")"
            # The text guides and the compiler option files with CRLF line
            # ends, which every Windows editor and tool reads.
            case $dest in
                *.txt | *.cfg) sed 's/\r*$/\r/' "$path" >"$stage/$dest" ;;
                *) cp "$path" "$stage/$dest" ;;
            esac ;;
        *) echo "make-dist: unknown line: $kind $path" >&2; exit 1 ;;
    esac
done <"$list"

"$@" "$(winpath "$stage/English.lng")" "$(winpath "$stage/XRLIDE-settings-example.ini")"

(cd "$out" && zip -qrX "$name.zip" "$name" && zip -qrXj "$name-debug.zip" "$name-debug" && sha256sum "$name.zip" "$name-debug.zip" >SHA256SUMS)
rm -rf "$stage" "$debug"
echo "make-dist: $out/$name.zip $(wc -c <"$out/$name.zip") bytes, $out/$name-debug.zip $(wc -c <"$out/$name-debug.zip") bytes"

#!/bin/sh
# The IDE generations for shell scripts, read from their descriptions in
# builds/*.cmake (see cmake/ZTGenerations.cmake): one line per generation, by
# IDE version number, "VERSION NAME GENERATION" ("16 XRLIDEX3 BDS 10").
#   generations.sh [ROOT]
set -eu
root=${1:-$(dirname "$0")/..}
for file in "$root"/builds/*.cmake; do
    version=$(sed -n 's/^set(ZT_IDE_VERSION \([0-9]*\))$/\1/p' "$file")
    generation=$(sed -n 's/^set(ZT_IDE_GENERATION "\(.*\)")$/\1/p' "$file")
    [ -n "$version" ] && [ -n "$generation" ] || { echo "generations.sh: $file names no version or generation" >&2; exit 1; }
    echo "$version $(basename "$file" .cmake) $generation"
done | sort -n

#!/bin/sh
# Builds the five plug-in libraries and shows what each one is.
set -eu
cd "$(dirname "$0")"
scripts/ensure-deps.sh

cmake --preset cross >/dev/null
cmake --build --preset cross >/dev/null
for dll in build/cross/plugins/*.dll; do
    echo "$dll"
    i686-w64-mingw32-objdump -p "$dll" | sed -n 's/^\tDLL Name: /  imports /p'
    i686-w64-mingw32-objdump -p "$dll" | awk '/\[Ordinal\/Name Pointer\] Table/ {t=1; next} t && NF==0 {t=0} t' | sed 's/.*\] /  exports /'
    wrestool -l "$dll" | sed 's/^/  resource /'
done

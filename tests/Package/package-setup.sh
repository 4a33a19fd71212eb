#!/bin/sh
# Builds the release package (the dist target) and unpacks its zip into OUT
# for the tests that use the shipped files.
#   package-setup.sh BUILD_DIR NAME OUT
set -eu
build=$1 name=$2 out=$3
cmake --build "$build" --target dist
rm -rf "$out"
mkdir -p "$out"
unzip -q "$build/dist/$name.zip" -d "$out"
echo "unpacked $name.zip into $out"

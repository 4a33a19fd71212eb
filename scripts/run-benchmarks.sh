#!/bin/sh
# Builds the benchmark program (cross build) and runs it under Wine, in a
# prefix of its own (build/cross/benchprefix) so that a test run in the
# build's usual prefix is not disturbed. Arguments select sections
# (lists, config, roundtrip, search, hook, startup); none runs them all.
#   scripts/run-benchmarks.sh            every figure
#   scripts/run-benchmarks.sh lists      only TList against std::vector
set -eu
cd "$(dirname "$0")/.."
scripts/ensure-deps.sh

cmake --preset cross >/dev/null
cmake --build --preset cross --target zt_bench >/dev/null

run=cmake/wine-run.sh
prefix=$PWD/build/cross/benchprefix
"$run" "$prefix" --start-server
trap '"$run" "$prefix" --stop-server' EXIT
"$run" "$prefix" build/cross/bin/zt_bench.exe "$@"

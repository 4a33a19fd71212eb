#!/bin/sh
# Builds the libFuzzer targets (clang, ASan, UBSan) and runs each for SECONDS
# (default 15), starting from its seed corpus in tests/fuzz/corpus/<target>.
# Fails on the first finding; the input that failed is kept in
# build/fuzz/artifacts/. Longer runs: scripts/run-fuzzers.sh 3600
set -eu
cd "$(dirname "$0")/.."
seconds=${1:-15}
ZT_NEED_CLANG=1 scripts/ensure-deps.sh

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

mkdir -p build/fuzz/artifacts
found=0
for fuzzer in build/fuzz/fuzzers/*; do
    [ -x "$fuzzer" ] || continue
    name=$(basename "$fuzzer")
    work=build/fuzz/corpus/$name
    mkdir -p "$work"
    echo "fuzz $name for ${seconds}s"
    "$fuzzer" -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix=build/fuzz/artifacts/"$name"- \
        "$work" "tests/fuzz/corpus/$name" 2>build/fuzz/$name.log || { tail -40 build/fuzz/$name.log; exit 1; }
    grep -E '^stat::(number_of_executed_units|new_units_added)|cov: ' build/fuzz/$name.log | tail -3
    found=$((found + 1))
done
echo "$found fuzz targets ran without a finding"

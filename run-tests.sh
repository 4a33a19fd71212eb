#!/bin/sh
# Checks the formatting of the C and C++ files, builds both configurations
# (a warning fails the build) and runs every test: the platform-neutral code
# natively under AddressSanitizer and UndefinedBehaviorSanitizer, a short run
# of every fuzz target, and the cross-built Windows programs under Wine.
set -eu
cd "$(dirname "$0")"
scripts/ensure-deps.sh
scripts/check-format.sh

cmake --preset native >/dev/null
cmake --build --preset native
ctest --preset native

# Each libFuzzer target for 10 s from its seed corpus; any finding fails.
scripts/run-fuzzers.sh 10

cmake --preset cross >/dev/null
cmake --build --preset cross
ctest --preset cross

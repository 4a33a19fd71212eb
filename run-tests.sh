#!/bin/sh
# Builds both configurations and runs every test: the platform-neutral code
# natively under AddressSanitizer and UndefinedBehaviorSanitizer, and the
# cross-built Windows programs under Wine.
set -eu
cd "$(dirname "$0")"
scripts/ensure-deps.sh

cmake --preset native >/dev/null
cmake --build --preset native
ctest --preset native

cmake --preset cross >/dev/null
cmake --build --preset cross
ctest --preset cross

#!/bin/sh
# Checks that the C and C++ files follow .clang-format: names each line that
# clang-format would change and fails. The published C files in protocol/ keep
# their own style (protocol/.clang-format turns formatting off there).
set -eu
cd "$(dirname "$0")/.."
find . \( -path ./build -o -path ./.git \) -prune -o -type f \( -name '*.c' -o -name '*.cpp' -o -name '*.h' \) -print0 |
    xargs -0 clang-format --dry-run --Werror || {
    echo "check-format: these files differ from .clang-format; run clang-format -i on them" >&2
    exit 1
}

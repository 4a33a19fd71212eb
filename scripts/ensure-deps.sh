#!/bin/sh
# Installs what the build and the tests need on Debian, when run as root;
# otherwise says what to install. Quiet when everything is there.
set -eu

missing=""
need() { command -v "$1" >/dev/null 2>&1 || missing="$missing $2"; }
need cmake cmake
need ninja ninja-build
need g++ g++
need i686-w64-mingw32-g++-posix g++-mingw-w64-i686
need wine wine
need wrestool icoutils
# The formatting check of the C and C++ files (scripts/check-format.sh).
need clang-format clang-format
# Free Pascal: the request protocol's Pascal unit is checked with it, and the
# adapter is built with its i386-win32 cross compiler, made from the sources.
need fpc fp-compiler
[ -d /usr/share/fpcsrc/3.2.2/rtl/win32 ] || missing="$missing fpc-source-3.2.2"
# The release package and its test.
need zip zip
need unzip unzip
[ -f /usr/src/googletest/CMakeLists.txt ] || missing="$missing googletest"
# 32-bit programs run only with wine32:i386.
[ -x /usr/lib/wine/wine ] || missing="$missing wine32:i386"
if [ "${ZT_NEED_CLANG:-0}" = 1 ]; then
    need clang++ clang
    # libFuzzer's run-time library.
    ls /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a >/dev/null 2>&1 ||
        missing="$missing libclang-rt-dev"
fi

[ -z "$missing" ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
    echo "Missing packages:$missing" >&2
    echo "Install them as root:" >&2
    echo "  dpkg --add-architecture i386 && apt-get update && apt-get install -y --no-install-recommends$missing" >&2
    exit 1
fi

echo "Installing:$missing"
dpkg --add-architecture i386
apt-get update -qq
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing >/dev/null

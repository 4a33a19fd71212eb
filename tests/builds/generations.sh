#!/bin/sh
# The IDE generations come from builds/*.cmake alone: with one more file
# there (a generation whose name sorts first but whose version number is the
# highest) the C++ table, the help texts, the adapter's includes and option
# files and scripts/generations.sh all carry it, in version order; a file
# that leaves a field out, or names a version number that has a file, stops
# the configuration and says why.
#   generations.sh ROOT
set -u
root=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
problem() { echo "FAIL: $*"; failures=$((failures + 1)); }
# FILE must hold the line TEXT (a fixed string).
holds() { grep -qxF -- "$2" "$1" || problem "$(basename "$1") lacks: $2"; }

# A source root with the generations, the templates and one more generation.
tree() {
    mkdir -p "$1/builds" "$1/Adapter" "$1/scripts"
    cp "$root"/builds/*.cmake "$root/builds/ZTIDEGenerations.h.in" "$1/builds/"
    cp "$root"/Adapter/*.in "$1/Adapter/"
    cp "$root/scripts/generations.sh" "$1/scripts/"
    cat >"$1/builds/XRLIDEA0.cmake" <<'END'
set(ZT_IDE_GENERATION "BDS 12")
set(ZT_IDE_VERSION 18)
set(ZT_CHAR_BITS 16)
set(ZT_IDE_REGISTRY_BASE [[Software\Embarcadero\BDS\12.0]])
set(ZT_ADAPTER_DEFINE ZT_IDE18)
set(ZT_ADAPTER_UNIT_SCOPES "Vcl;Winapi")
END
}
# Configures the generations of source root $1 into $1/out, as the build does.
generate() {
    mkdir -p "$1/out"
    cat >"$1/run.cmake" <<END
cmake_minimum_required(VERSION 3.25)
set(ZT_ROOT "$1")
set(CMAKE_BINARY_DIR "$1/out")
include("$root/cmake/ZTGenerations.cmake")
zt_generate_adapter_files()
message(STATUS "generations: \${ZT_GENERATIONS}")
END
    (cd "$1/out" && cmake -P "$1/run.cmake")
}

six=$work/six
tree "$six"
log=$(generate "$six" 2>&1) || problem "six generations do not configure: $log"
echo "$log" | grep -qF -- "-- generations: XRLIDED6;XRLIDEB2;XRLIDEB4;XRLIDEX1;XRLIDEX3;XRLIDEA0" ||
    problem "not in version order: $log"
header=$six/out/generated/ZTIDEGenerations.h
holds "$header" '    {18, L"XRLIDEA0", L"BDS 12", 16, L"Software\\Embarcadero\\BDS\\12.0", L"ZT_IDE18"},'
holds "$header" '#define ZT_IDE_VERSION_NUMBERS 6, 8, 10, 14, 16, 18'
holds "$header" '#define ZT_IDE_VERSIONS_LISTED "6, 8, 10, 14, 16, 18"'
holds "$header" '#define ZT_IDE_VERSIONS_TEXT "6, 8, 10, 14, 16 or 18"'
# The companion's help on --ide: no line over 74 characters, no entry split.
help=$(sed -n '/^#define ZT_NOTIFY_IDE_HELP/,$p' "$header" | sed -n 's/^    "\(.*\)\\n".*$/\1/p')
[ "$(echo "$help" | awk 'length > 74' | wc -l)" -eq 0 ] || problem "help lines over 74 characters: $help"
words=$(echo "$help" | tr -s ' \n' '  ' | sed 's/^ //; s/ $//')
[ "$words" = "default) means any. 6 Delphi 6, 8 BDS 2, 10 BDS 4, 14 BDS 8, 16 BDS 10, 18 BDS 12. For listen: the version it plays (default: every version)." ] ||
    problem "the help on --ide reads: $words"
! echo "$help" | grep -qE '(^| )[0-9]+$|^ *BDS' || problem "an entry split over two lines: $help"
pas=$six/out/adapter/generated
holds "$pas/ZTIDEGeneration.inc" "  {\$Message Fatal 'No IDE generation: define one of ZT_IDE6, ZT_IDE8, ZT_IDE10, ZT_IDE14, ZT_IDE16, ZT_IDE18'}"
holds "$pas/ZTIDEGeneration.inc" "{\$IFDEF ZT_IDE18}{\$IFDEF ZT_GENERATION_SET}{\$DEFINE ZT_GENERATION_TWICE}{\$ENDIF}{\$DEFINE ZT_GENERATION_SET}{\$ENDIF}"
holds "$pas/ZTIDEGeneration.inc" "{\$IFDEF ZT_IDE18}{\$DEFINE ZT_UTF16_IDE}{\$ENDIF}"
holds "$pas/ZTIDEGeneration.inc" "      {\$Message Fatal 'ZT_IDE14, ZT_IDE16 and ZT_IDE18 are IDEs with UTF-16 strings; this compiler has 8-bit ones'}"
holds "$pas/ZTAdapterGeneration.inc" "const PluginGeneration = 18; PluginLibrary = 'XRLIDEA0.dll';"
holds "$pas/ZTAdapterVersion.inc" "{\$IFDEF ZT_IDE18}{\$R ZTAdapterVersion18.res}{\$ENDIF}"
holds "$pas/ZTHostGenerations.inc" "  Result := (G = 6) or (G = 8) or (G = 10) or (G = 14) or (G = 16) or (G = 18);"
[ "$(cat "$pas/XRLIDEAdapter-ide18.cfg" 2>&1)" = "$(printf -- '-DZT_IDE18\n-LUrtl;vcl;designide\n-NSVcl;Winapi\n-B')" ] ||
    problem "XRLIDEAdapter-ide18.cfg reads: $(cat "$pas/XRLIDEAdapter-ide18.cfg" 2>&1)"
[ "$(cat "$pas/XRLIDEAdapter-ide6.cfg" 2>&1)" = "$(printf -- '-DZT_IDE6\n-LUrtl;vcl;designide\n-B')" ] ||
    problem "XRLIDEAdapter-ide6.cfg reads: $(cat "$pas/XRLIDEAdapter-ide6.cfg" 2>&1)"
[ "$(sh "$six/scripts/generations.sh" "$six" | tail -2)" = "$(printf '16 XRLIDEX3 BDS 10\n18 XRLIDEA0 BDS 12')" ] ||
    problem "generations.sh lists: $(sh "$six/scripts/generations.sh" "$six")"

# The sixth generation's file edited by SED_SCRIPT must stop the
# configuration with a message holding REASON.
#   refused NAME SED_SCRIPT REASON
refused() {
    tree "$work/$1"
    sed -i "$2" "$work/$1/builds/XRLIDEA0.cmake"
    if log=$(generate "$work/$1" 2>&1); then
        problem "$1: configures"
    else
        echo "$log" | grep -qF -- "$3" || problem "$1: the refusal reads: $log"
    fi
}
refused no-define '/ZT_ADAPTER_DEFINE/d' "builds/XRLIDEA0.cmake does not set ZT_ADAPTER_DEFINE"
refused version-twice 's/ZT_IDE_VERSION 18/ZT_IDE_VERSION 16/' "IDE version 16 has a file already"

[ $failures -eq 0 ] || exit 1
echo "ok: a sixth generation from one file in builds/; a file without a field, a version twice refused"

#!/bin/bash
# xrlide-install.exe under Wine against the prefix's registry, checked with
# "reg query": install, installed, refusals, uninstall leaving every other
# entry alone, the adapter registered in the library's place, contradicting
# arguments and other hives refused, every kind of value listed. Works under
# a base of its own (removed at the end) and, for the default base, removes
# only the value it wrote.
#   install-tool.sh WINE_RUN PREFIX TOOL PLUGIN_DIR OTHER_PROGRAM ADAPTER
set -u
wine_run=$1 prefix=$2 tool=$3 plugins=$4 other=$5 adapter=$6
win() { printf 'Z:%s' "$1" | tr / '\\'; }
run() { "$wine_run" "$prefix" "$@" 2>&1 | tr -d '\r'; return "${PIPESTATUS[0]}"; }
root="Software\\ZTInstallTest$$"
base="$root\\BDS\\10.0"
default_base='Software\Borland\BDS\4.0'
work=$(mktemp -d)
cleanup() {
    rm -rf "$work"
    run reg delete "HKCU\\$root" /f >/dev/null
    run reg query "HKCU\\$default_base\\Experts" /v XRLIDEB4 >/dev/null &&
        run reg delete "HKCU\\$default_base\\Experts" /v XRLIDEB4 /f >/dev/null
    return 0
}
trap cleanup EXIT
x3=$(win "$plugins/XRLIDEX3.dll")
d6=$(win "$plugins/XRLIDED6.dll")
b4=$(win "$plugins/XRLIDEB4.dll")
failures=0

# One tool run: the expected exit status and a text its output must contain
# (and, with expect_tool_without, a text it must not contain).
expect_tool() { expect_tool_without "$1" "$2" "" "${@:3}"; }
expect_tool_without() {
    local status=$1 text=$2 absent=$3; shift 3
    local out rc
    out=$(run "$tool" "$@"); rc=$?
    if [ "$rc" -ne "$status" ] || ! printf '%s' "$out" | grep -qF -- "$text" ||
        { [ -n "$absent" ] && printf '%s' "$out" | grep -qF -- "$absent"; }; then
        echo "FAIL: xrlide-install $*: exit $rc (expected $status), output: $out (expected: $text${absent:+, without: $absent})"
        failures=$((failures + 1))
    else
        echo "ok: xrlide-install $* -> $status"
    fi
}
# The registry value under KEY: present with DATA, or absent (DATA "-").
expect_value() {
    local key=$1 name=$2 data=$3 out
    out=$(run reg query "HKCU\\$key" /v "$name")
    local line
    line=$(printf '%s\n' "$out" | grep -E "^ +$name +REG_SZ +")
    if [ "$data" = - ]; then
        [ -z "$line" ] || { echo "FAIL: $key $name still there: $line"; failures=$((failures + 1)); }
    else
        [ "$(printf '%s' "$line" | sed -E "s/^ +$name +REG_SZ +//")" = "$data" ] ||
            { echo "FAIL: $key $name: '$line', expected $data"; failures=$((failures + 1)); }
    fi
}

# Another expert library of the same IDE, registered by hand.
run reg add "HKCU\\$base\\Experts" /v OtherExpert /d 'C:\Experts\Other.dll' /f >/dev/null

#           status  output                                            arguments
expect_tool 0 "installed XRLIDEX3 = $x3 in HKCU\\$base\\Experts"      install "$x3" --base "$base" --ide 16
expect_value "$base\\Experts" XRLIDEX3 "$x3"
expect_tool 0 "HKCU\\$base\\Experts: XRLIDEX3 = $x3"                  installed --base "$base"
expect_tool 1 "is built for IDE version 6 (Delphi 6), not for IDE version 16 (BDS 10)" install "$d6" --base "$base" --ide 16
expect_tool 1 "not for IDE version 16 (BDS 10)"                       install "$d6" --base 'Software\Embarcadero\BDS\10.0'
expect_value 'Software\Embarcadero\BDS\10.0\Experts' XRLIDED6 -
expect_tool 1 "is not a TAVOSW IDE plug-in"                           install "$(win "$other")" --base "$base"
expect_tool 1 "no such file"                                          install "$(win "$plugins/NoSuch.dll")" --base "$base"
expect_value "$base\\Experts" XRLIDED6 -
expect_tool 2 "no IDE version 7"                                      install "$x3" --ide 7
expect_tool 2 "usage:"                                                install
expect_tool_without 2 "install needs the DLL to register" "Default bases" install
expect_tool 0 "16  XRLIDEX3  HKCU\Software\Embarcadero\BDS\10.0"     --help
expect_tool 2 "not a registry key below HKCU"                         install "$x3" --base 'Software\\Twice'

# --ide, a default base and the library must name the same IDE; a
# contradiction is refused and writes or removes nothing.
d6_base='Software\Borland\Delphi\6.0'
contradiction="--ide 16 names IDE version 16 (BDS 10), but HKCU\\$d6_base is the default base of IDE version 6 (Delphi 6)"
expect_tool 1 "$contradiction"                                        install "$x3" --ide 16 --base "$d6_base"
expect_value "$d6_base\\Experts" XRLIDEX3 -
expect_tool 1 "$contradiction"                                        uninstall --ide 16 --base "$d6_base"
expect_tool 1 "is built for IDE version 16 (BDS 10), not for IDE version 6 (Delphi 6); uninstall XRLIDED6.dll instead" \
    uninstall "$x3" --ide 6 --base "$base"
expect_value "$base\\Experts" XRLIDEX3 "$x3"
expect_tool 1 "no such file: $(win "$plugins/Gone.dll"); to remove the entry of a library that is gone, name its IDE: xrlide-install uninstall --ide N" \
    uninstall "$(win "$plugins/Gone.dll")" --base "$base"

# Only HKCU is written: a key of another hive is refused, not made below HKCU.
for hive in HKLM HKEY_LOCAL_MACHINE HKU HKEY_USERS hkcr HKEY_CLASSES_ROOT HKCC; do
    expect_tool 2 "--base $hive\\$root names the hive $hive; only HKCU is written" install "$x3" --base "$hive\\$root"
    expect_value "$hive\\$root\\Experts" XRLIDEX3 -
done

expect_tool 0 "uninstalled XRLIDEX3 from HKCU\\$base\\Experts"        uninstall "$x3" --base "$base"
expect_value "$base\\Experts" XRLIDEX3 -
expect_value "$base\\Experts" OtherExpert 'C:\Experts\Other.dll'
expect_tool 1 "XRLIDEX3 is not installed"                             uninstall --ide 16 --base "$base"
expect_tool 1 "no plug-in entry found"                                installed --base "$base"
run reg add "HKCU\\$base\\Experts" /v XRLIDEX1 /d 'C:\Gone\XRLIDEX1.dll' /f >/dev/null
expect_tool 0 "XRLIDEX1 = C:\Gone\XRLIDEX1.dll (file missing)"        installed --base "$base"
# Every value that uninstall would remove is listed, an expandable path
# checked expanded.
run reg add "HKCU\\$base\\Experts" /v XRLIDEB4 /t REG_EXPAND_SZ /d '%SystemRoot%\system32\kernel32.dll' /f >/dev/null
run reg add "HKCU\\$base\\Experts" /v XRLIDEB2 /t REG_EXPAND_SZ /d '%SystemRoot%\NoSuch\XRLIDEB2.dll' /f >/dev/null
run reg add "HKCU\\$base\\Experts" /v XRLIDED6 /t REG_DWORD /d 1 /f >/dev/null
expect_tool_without 0 "XRLIDEB4 = %SystemRoot%\system32\kernel32.dll" "kernel32.dll (file missing)" installed --base "$base"
expect_tool 0 "XRLIDEB2 = %SystemRoot%\NoSuch\XRLIDEB2.dll (file missing)" installed --base "$base"
expect_tool 0 "XRLIDED6 = (a value of registry type 4, not a file name)" installed --base "$base"
expect_tool 0 "uninstalled XRLIDEB4"                                  uninstall --ide 10 --base "$base"
expect_tool_without 0 "XRLIDEB2 = " "XRLIDEB4 = "                     installed --base "$base"

# The adapter beside the library, registered under the library's value.
mkdir "$work/with-adapter" "$work/false-adapter"
cp "$plugins/XRLIDEX3.dll" "$adapter" "$work/with-adapter/"
cp "$plugins/XRLIDEX3.dll" "$work/false-adapter/"
cp "$other" "$work/false-adapter/XRLIDEAdapter.dll"
lib=$(win "$work/with-adapter/XRLIDEX3.dll")
adapted=$(win "$work/with-adapter/XRLIDEAdapter.dll")
expect_tool 1 "no adapter beside the library: $(win "$plugins/XRLIDEAdapter.dll")" install "$x3" --adapter --base "$base"
expect_tool 1 "is not the XRLIDE adapter"                             install "$(win "$work/false-adapter/XRLIDEX3.dll")" --adapter --base "$base"
expect_tool 1 "is built for IDE version 16 (BDS 10), not for IDE version 6" install "$lib" --adapter --base "$base" --ide 6
expect_value "$base\\Experts" XRLIDEX3 -
expect_tool 0 "installed XRLIDEX3 = $adapted in HKCU\\$base\\Experts (BDS 10, adapter)" install "$lib" --adapter --base "$base"
expect_value "$base\\Experts" XRLIDEX3 "$adapted"
expect_tool 0 "HKCU\\$base\\Experts: XRLIDEX3 = $adapted"          installed --base "$base"
expect_tool 2 "--adapter is an option of install"                     uninstall "$lib" --adapter --base "$base"
expect_tool 0 "uninstalled XRLIDEX3"                                  uninstall "$lib" --base "$base"
expect_value "$base\\Experts" XRLIDEX3 -
expect_value "$base\\Experts" OtherExpert 'C:\Experts\Other.dll'

# The default base of the library's own IDE.
expect_tool 0 "in HKCU\\$default_base\\Experts (BDS 4)"               install "$b4"
expect_value "$default_base\\Experts" XRLIDEB4 "$b4"
expect_tool 0 "HKCU\\$default_base\\Experts: XRLIDEB4 = $b4"          installed
expect_tool 0 "uninstalled XRLIDEB4"                                  uninstall --ide 10
expect_value "$default_base\\Experts" XRLIDEB4 -

[ $failures -eq 0 ] || { echo "$failures check(s) failed"; exit 1; }
echo "all checks passed"

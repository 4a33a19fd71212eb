#!/bin/bash
# xrlide-install.exe under Wine against the prefix's registry, checked with
# "reg query" and, byte for byte, with the reg-value helper: install (the
# adapter by default, the library itself with --host-layer), installed,
# refusals, uninstall leaving every other entry alone and removing the keys
# install created, the missing IDE refused unless --base names the key,
# disable and enable restoring an entry exactly, contradicting arguments and
# other hives refused, every kind of value listed. The adapters are
# fixtures. Works under bases of its own (removed at the end) and, for the
# default base, removes only what it made.
#   install-tool.sh WINE_RUN PREFIX TOOL PLUGIN_DIR OTHER_PROGRAM REG_VALUE VERSION ADAPTER16 ADAPTER6 ADAPTER_UNVERSIONED
set -u
wine_run=$1 prefix=$2 tool=$3 plugins=$4 other=$5 reg_value=$6 version=$7
adapter16=$8 adapter6=$9 adapter_unversioned=${10}
. "$(dirname "$0")/install-test-common.sh"
root="Software\\ZTInstallTest$$"
base="$root\\BDS\\10.0"
# Roots that the tool itself must create and remove again.
created_root="Software\\ZTInstallCreated$$"
long_root="Software\\ZTInstallLong$$"
default_base='Software\Borland\BDS\4.0'
missing_base='Software\Embarcadero\BDS\10.0'
record='Software\TAVOSW\xrlide-install'
work=$(mktemp -d)

# The outermost key of the default base that this test makes (removed at
# the end), and whether the tool's record key was there before.
made_default=
for key in 'Software\Borland' 'Software\Borland\BDS' "$default_base"; do
    key_exists "$key" || { made_default=$key; break; }
done
key_exists 'Software\TAVOSW' && had_tavosw=1 || had_tavosw=
cleanup() {
    rm -rf "$work"
    for key in "$root" "$created_root" "$long_root" $made_default; do
        key_exists "$key" && run reg delete "HKCU\\$key" /f >/dev/null
    done
    [ -z "$made_default" ] && key_exists "$default_base\\Experts" &&
        run reg delete "HKCU\\$default_base\\Experts" /v XRLIDEB4 /f >/dev/null
    [ -n "$had_tavosw" ] || { key_exists 'Software\TAVOSW' && run reg delete 'HKCU\Software\TAVOSW' /f >/dev/null; }
    return 0
}
trap cleanup EXIT
x3=$(win "$plugins/XRLIDEX3.dll")
d6=$(win "$plugins/XRLIDED6.dll")
b4=$(win "$plugins/XRLIDEB4.dll")

# The registry value under KEY: present with DATA, or absent (DATA "-").
expect_value() {
    local key=$1 name=$2 data=$3 out
    out=$(run reg query "HKCU\\$key" /v "$name")
    local line
    line=$(printf '%s\n' "$out" | grep -E "^ +$name +REG_SZ +")
    if [ "$data" = - ]; then
        [ -z "$line" ] || fail "$key $name still there: $line"
    else
        [ "$(printf '%s' "$line" | sed -E "s/^ +$name +REG_SZ +//")" = "$data" ] ||
            fail "$key $name: '$line', expected $data"
    fi
}
expect_no_key() { ! key_exists "$1" || fail "HKCU\\$1 is still there"; }
raw() { run "$reg_value" get "$1" "$2"; }

# Another expert library of the same IDE, registered by hand.
run reg add "HKCU\\$base\\Experts" /v OtherExpert /d 'C:\Experts\Other.dll' /f >/dev/null

#           status  output                                            arguments
expect_tool 1 "no adapter beside the library: $(win "$plugins/XRLIDEAdapter.dll")" install "$x3" --base "$base" --ide 16
expect_tool 1 "to register the library itself for a host of the plug-in's host layer, add --host-layer" install "$x3" --base "$base"
expect_value "$base\\Experts" XRLIDEX3 -
expect_tool 0 "installed XRLIDEX3 = $x3 in HKCU\\$base\\Experts (BDS 10, the library itself)" \
    install "$x3" --host-layer --base "$base" --ide 16
expect_value "$base\\Experts" XRLIDEX3 "$x3"
expect_tool 0 "HKCU\\$base\\Experts: XRLIDEX3 = $x3"                  installed --base "$base"
expect_tool 1 "is built for IDE version 6 (Delphi 6), not for IDE version 16 (BDS 10)" \
    install "$d6" --host-layer --base "$base" --ide 16
expect_tool 1 "not for IDE version 16 (BDS 10)"                       install "$d6" --host-layer --base 'Software\Embarcadero\BDS\10.0'
expect_value 'Software\Embarcadero\BDS\10.0\Experts' XRLIDED6 -
expect_tool 1 "is not a TAVOSW IDE plug-in"                           install "$(win "$other")" --base "$base"
expect_tool 1 "no such file"                                          install "$(win "$plugins/NoSuch.dll")" --base "$base"
expect_value "$base\\Experts" XRLIDED6 -
expect_tool 2 "no IDE version 7"                                      install "$x3" --ide 7
expect_tool 2 "usage:"                                                install
expect_tool_without 2 "install needs the DLL to register" "Default bases" install
expect_tool 0 "16  XRLIDEX3  HKCU\Software\Embarcadero\BDS\10.0"     --help
expect_tool 0 "--host-layer"                                          --help
expect_tool 0 "disable    moves the value"                            --help
expect_tool 0 "xrlide-install $version"                               --version
expect_tool 2 "not a registry key below HKCU"                         install "$x3" --base 'Software\\Twice'
expect_tool 2 "--adapter and --host-layer exclude each other"         install "$x3" --adapter --host-layer --base "$base"
expect_tool 2 "--adapter is an option of install"                     uninstall "$x3" --adapter --base "$base"
expect_tool 2 "--host-layer is an option of install"                  disable "$x3" --host-layer --base "$base"
expect_tool 2 "disable: name the DLL or --ide N"                      disable --base "$base"

# --ide, a default base and the library must name the same IDE; a
# contradiction is refused and writes or removes nothing.
d6_base='Software\Borland\Delphi\6.0'
contradiction="--ide 16 names IDE version 16 (BDS 10), but HKCU\\$d6_base is the default base of IDE version 6 (Delphi 6)"
expect_tool 1 "$contradiction"                                        install "$x3" --host-layer --ide 16 --base "$d6_base"
expect_value "$d6_base\\Experts" XRLIDEX3 -
expect_tool 1 "$contradiction"                                        uninstall --ide 16 --base "$d6_base"
expect_tool 1 "is built for IDE version 16 (BDS 10), not for IDE version 6 (Delphi 6); uninstall XRLIDED6.dll instead" \
    uninstall "$x3" --ide 6 --base "$base"
expect_value "$base\\Experts" XRLIDEX3 "$x3"
# A library that is gone: the hint names the command with its IDE, which
# the file's name gives when it is a build's.
gone="no such file: $(win "$plugins/Gone.dll"); to remove the entry of a library that is gone, name its IDE:"
expect_tool 1 "$gone xrlide-install uninstall --ide N --base $base (N: 6, 8, 10, 14 or 16;" \
    uninstall "$(win "$plugins/Gone.dll")" --base "$base"
expect_tool 1 "to remove the entry of a library that is gone, name its IDE: xrlide-install uninstall --ide 14 --base $base" \
    uninstall "$(win "$work/gone/XRLIDEX1.dll")" --base "$base"
expect_tool 1 "to disable the entry of a library that is gone, name its IDE: xrlide-install disable --ide 16" \
    disable "$(win "$work/gone/xrlidex3.dll")"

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
# checked expanded, a string of odd length (no terminator) cut to its whole
# characters.
run reg add "HKCU\\$base\\Experts" /v XRLIDEB4 /t REG_EXPAND_SZ /d '%SystemRoot%\system32\kernel32.dll' /f >/dev/null
run reg add "HKCU\\$base\\Experts" /v XRLIDEB2 /t REG_EXPAND_SZ /d '%SystemRoot%\NoSuch\XRLIDEB2.dll' /f >/dev/null
run reg add "HKCU\\$base\\Experts" /v XRLIDED6 /t REG_DWORD /d 1 /f >/dev/null
expect_tool_without 0 "XRLIDEB4 = %SystemRoot%\system32\kernel32.dll" "kernel32.dll (file missing)" installed --base "$base"
expect_tool 0 "XRLIDEB2 = %SystemRoot%\NoSuch\XRLIDEB2.dll (file missing)" installed --base "$base"
expect_tool 0 "XRLIDED6 = (a value of registry type 4, not a file name)" installed --base "$base"
#                 bytes     listed as
for odd in        "43|XRLIDEX3 =  (an odd number of bytes, 1: the last one left out) (file missing)" \
                  "43,00,3a|XRLIDEX3 = C (an odd number of bytes, 3: the last one left out) (file missing)" \
                  "43,00,00|XRLIDEX3 = C (file missing)"; do
    run "$reg_value" set "$base\\Experts" XRLIDEX3 1 "${odd%%|*}" || fail "reg-value set ${odd%%|*}"
    expect_tool 0 "${odd#*|}"                                         installed --base "$base"
done
expect_tool 0 "uninstalled XRLIDEX3"                                  uninstall --ide 16 --base "$base"
expect_tool 0 "uninstalled XRLIDEB4"                                  uninstall --ide 10 --base "$base"
expect_tool_without 0 "XRLIDEB2 = " "XRLIDEB4 = "                     installed --base "$base"
expect_tool 0 "uninstalled XRLIDEX1"                                  uninstall --ide 14 --base "$base"
expect_tool 0 "uninstalled XRLIDED6"                                  uninstall --ide 6 --base "$base"
expect_tool 0 "uninstalled XRLIDEB2"                                  uninstall --ide 8 --base "$base"

# The adapter beside the library, registered under the library's value by
# default, when its version resource names the library's IDE version.
mkdir -p "$work/with-adapter" "$work/false-adapter" "$work/ide6-adapter" "$work/old-adapter"
for dir in with-adapter false-adapter ide6-adapter old-adapter; do cp "$plugins/XRLIDEX3.dll" "$work/$dir/"; done
cp "$adapter16" "$work/with-adapter/XRLIDEAdapter.dll"
cp "$other" "$work/false-adapter/XRLIDEAdapter.dll"
cp "$adapter6" "$work/ide6-adapter/XRLIDEAdapter.dll"
cp "$adapter_unversioned" "$work/old-adapter/XRLIDEAdapter.dll"
lib=$(win "$work/with-adapter/XRLIDEX3.dll")
adapted=$(win "$work/with-adapter/XRLIDEAdapter.dll")
expect_tool 1 "is not the XRLIDE adapter"                             install "$(win "$work/false-adapter/XRLIDEX3.dll")" --base "$base"
expect_tool 1 "$(win "$work/ide6-adapter/XRLIDEAdapter.dll") is built for IDE version 6 (Delphi 6), the library for IDE version 16 (BDS 10): build the adapter for BDS 10 with the define ZT_IDE16" \
    install "$(win "$work/ide6-adapter/XRLIDEX3.dll")" --base "$base"
expect_tool 1 "does not say which IDE it was built for (its version resource names no IDE version; an adapter built before this release has none): build the adapter for BDS 10 with the define ZT_IDE16" \
    install "$(win "$work/old-adapter/XRLIDEX3.dll")" --adapter --base "$base"
expect_tool 1 "is built for IDE version 16 (BDS 10), not for IDE version 6" install "$lib" --base "$base" --ide 6
expect_value "$base\\Experts" XRLIDEX3 -
expect_tool 0 "installed XRLIDEX3 = $adapted in HKCU\\$base\\Experts (BDS 10, adapter)" install "$lib" --base "$base"
expect_value "$base\\Experts" XRLIDEX3 "$adapted"
expect_tool 0 "installed XRLIDEX3 = $adapted in HKCU\\$base\\Experts (BDS 10, adapter)" install "$lib" --adapter --base "$base"
expect_tool 0 "HKCU\\$base\\Experts: XRLIDEX3 = $adapted"          installed --base "$base"

# disable keeps the entry beside Experts, where the IDE does not read it;
# enable puts it back byte for byte; other values stay as they are.
disabled="$base\\Experts (disabled by xrlide-install)"
other_before=$(raw "$base\\Experts" OtherExpert)
entry_before=$(raw "$base\\Experts" XRLIDEX3)
expect_tool 0 "disabled XRLIDEX3: its entry is kept in HKCU\\$disabled, which the IDE does not read" \
    disable "$lib" --base "$base"
expect_value "$base\\Experts" XRLIDEX3 -
[ "$(raw "$disabled" XRLIDEX3)" = "$entry_before" ] || fail "the disabled entry is $(raw "$disabled" XRLIDEX3), not $entry_before"
expect_tool 0 "HKCU\\$disabled: XRLIDEX3 = $adapted (disabled)"    installed --base "$base"
expect_tool 0 "XRLIDEX3 is already disabled"                          disable --ide 16 --base "$base"
expect_tool 0 "enabled XRLIDEX3 in HKCU\\$base\\Experts"              enable --ide 16 --base "$base"
[ "$(raw "$base\\Experts" XRLIDEX3)" = "$entry_before" ] || fail "the enabled entry is $(raw "$base\\Experts" XRLIDEX3), not $entry_before"
expect_no_key "$disabled"
expect_tool 0 "XRLIDEX3 is already enabled"                           enable "$lib" --base "$base"
expect_tool 1 "XRLIDEX1 is not installed in HKCU\\$base\\Experts"     disable --ide 14 --base "$base"
# Any value round-trips unchanged: its type and every byte.
#                  type bytes
for value in       "1 43,00,3a" "2 25,00,54,00,00,00" "4 01,00,00,00" "1 -" "7 41,00,00,00,42,00,00,00,00,00"; do
    run "$reg_value" set "$base\\Experts" XRLIDEB2 ${value% *} "${value#* }" || fail "reg-value set $value"
    expect_tool 0 "disabled XRLIDEB2"                                 disable --ide 8 --base "$base"
    expect_tool 0 "enabled XRLIDEB2"                                  enable --ide 8 --base "$base"
    [ "$(raw "$base\\Experts" XRLIDEB2)" = "$value" ] || fail "XRLIDEB2 came back as $(raw "$base\\Experts" XRLIDEB2), not $value"
done
[ "$(raw "$base\\Experts" OtherExpert)" = "$other_before" ] || fail "OtherExpert changed: $(raw "$base\\Experts" OtherExpert)"
# A disabled entry and an enabled one of the same build: enable refuses;
# install replaces the disabled one; uninstall removes a disabled one.
expect_tool 0 "disabled XRLIDEX3"                                     disable --ide 16 --base "$base"
run reg add "HKCU\\$base\\Experts" /v XRLIDEX3 /d 'C:\Again\XRLIDEAdapter.dll' /f >/dev/null
expect_tool 1 "holds an entry XRLIDEX3 already"                       enable --ide 16 --base "$base"
expect_value "$base\\Experts" XRLIDEX3 'C:\Again\XRLIDEAdapter.dll'
expect_tool 0 "installed XRLIDEX3 = $adapted"                         install "$lib" --base "$base"
expect_no_key "$disabled"
expect_tool 0 "disabled XRLIDEX3"                                     disable --ide 16 --base "$base"
expect_tool 0 "uninstalled XRLIDEX3 from HKCU\\$disabled"             uninstall "$lib" --base "$base"
expect_no_key "$disabled"
expect_value "$base\\Experts" XRLIDEX3 -
expect_tool 0 "uninstalled XRLIDEB2"                                  uninstall --ide 8 --base "$base"
# The Experts key was there before install (another expert's): it stays.
expect_value "$base\\Experts" OtherExpert 'C:\Experts\Other.dll'

# Without --base the IDE's key must exist: an IDE that never ran for this
# user has none, and nothing is written. --base names a key of one's own,
# which install creates; uninstall removes every key it created.
if key_exists "$missing_base"; then
    fail "HKCU\\$missing_base exists before the test: the missing IDE cannot be shown"
else
    expect_tool 1 "refused: HKCU\\$missing_base does not exist: BDS 10 has not run for this user, or it uses another key. Start the IDE once and install again, or name its key with --base KEY" \
        install "$lib"
    expect_no_key "$missing_base"
fi
expect_tool 0 "installed XRLIDEX3 = $adapted in HKCU\\$created_root\\BDS\\10.0\\Experts" install "$lib" --base "$created_root\\BDS\\10.0"
expect_tool 0 "removed the empty key HKCU\\$created_root, which install created" uninstall --ide 16 --base "$created_root\\BDS\\10.0"
expect_no_key "$created_root"
# A base too long to create is refused and leaves no key behind.
expect_tool 1 "cannot write HKCU\\$long_root\\Mid\\" install "$lib" --base "$long_root\\Mid\\$(printf 'x%.0s' $(seq 300))"
expect_no_key "$long_root"

# The default base of the library's own IDE, which has run (its key is
# there) but has no Experts key yet: uninstall removes the one install made.
run reg add "HKCU\\$default_base" /f >/dev/null
key_exists "$default_base\\Experts" && had_experts=1 || had_experts=
expect_tool 0 "in HKCU\\$default_base\\Experts (BDS 4, the library itself)" install "$b4" --host-layer
expect_value "$default_base\\Experts" XRLIDEB4 "$b4"
expect_tool 0 "HKCU\\$default_base\\Experts: XRLIDEB4 = $b4"          installed
if [ -z "$had_experts" ]; then
    expect_tool 0 "removed the empty key HKCU\\$default_base\\Experts, which install created" uninstall --ide 10
    expect_no_key "$default_base\\Experts"
    key_exists "$default_base" || fail "uninstall removed HKCU\\$default_base, which install did not create"
else
    expect_tool 0 "uninstalled XRLIDEB4"                              uninstall --ide 10
    expect_value "$default_base\\Experts" XRLIDEB4 -
fi
# With nothing left to remove, the tool's record of created keys is gone.
expect_no_key "$record"

[ $failures -eq 0 ] || { echo "$failures check(s) failed"; exit 1; }
echo "all checks passed"

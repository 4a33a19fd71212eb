#!/bin/sh
# The commands idehost.exe lists in --help are the command table of
# doc/STAND-IN-IDE.md, in the same order.
#   idehost-help.sh WINE_RUN PREFIX IDEHOST COMMAND_TABLE_DOC
set -eu
wine_run=$1 prefix=$2 idehost=$3 doc=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$wine_run" "$prefix" "$idehost" --help | tr -d '\r' >"$work/help.txt"
# The help: the first word of each command line after "Commands".
sed -n '/^Commands /,$p' "$work/help.txt" | sed -n 's/^  \([a-z][a-z-]*\).*/\1/p' >"$work/help-names.txt"
# The document: the first word of each row of the table after "| Command |".
sed -n '/^| Command | Effect |$/,/^$/p' "$doc" | sed -n 's/^| `\([a-z][a-z-]*\).*/\1/p' | uniq >"$work/doc-names.txt"
if [ ! -s "$work/help-names.txt" ]; then
    echo "no commands in the help:"
    cat "$work/help.txt"
    exit 1
fi
if ! diff -u "$work/doc-names.txt" "$work/help-names.txt"; then
    echo "the help (+) and the document's command table (-) disagree"
    exit 1
fi
echo "$(wc -l <"$work/help-names.txt") commands agree"

#!/bin/sh
# Builds a small project in one batch, where two files compile only thanks to the files before
# them, and checks that scripts/check-each-file.py names exactly those two.
#   test-each-file.sh <cmake> <source folder>
set -eu
cmake="$1"
source="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

"$cmake" -S "$source/tests/buildconfig/eachfile" -B "$work" >/dev/null
"$cmake" --build "$work" >/dev/null || { echo "FAILED: the batch itself does not build"; exit 1; }
if python3 "$source/scripts/check-each-file.py" "$work" >"$work/check.txt" 2>&1; then
  cat "$work/check.txt"; echo "FAILED: the check passed"; exit 1
fi
named="$(sed -n 's|^check-each-file: tests/buildconfig/eachfile/\(.*\) does not compile on its own:$|\1|p' "$work/check.txt" | sort | tr '\n' ' ')"
if [ "$named" != "b.cpp c.cpp " ]; then
  cat "$work/check.txt"; echo "FAILED: named '$named', expected 'b.cpp c.cpp '"; exit 1
fi
grep -q "2 of 7 files do not compile on their own" "$work/check.txt" || { cat "$work/check.txt"; exit 1; }

#!/usr/bin/env bash
# Setup.exe is one small file for a disc: at most 1 MB, stripped, a Windows GUI program that
# imports only DLLs every Windows has (no C++ runtime, no Qt), with its manifest and version.
# Usage: setup-exe-file.sh SETUP_EXE
set -euo pipefail
exe=$1
fail() { echo "FAIL: $*" >&2; exit 1; }
size=$(stat -c %s "$exe")
echo "Setup.exe: $size bytes"
[ "$size" -le 1048576 ] || fail "Setup.exe is $size bytes, more than 1 MB"
headers=$(x86_64-w64-mingw32-objdump -p "$exe")
imports=$(grep 'DLL Name:' <<<"$headers" | awk '{ print tolower($3) }' | sort | tr '\n' ' ')
echo "imports: $imports"
for dll in $imports; do
  case "$dll" in
    kernel32.dll | user32.dll | gdi32.dll | comctl32.dll | shell32.dll | advapi32.dll | ole32.dll | oleaut32.dll | \
      oleacc.dll | msvcrt.dll) ;;
    *) fail "Setup.exe imports $dll" ;;
  esac
done
grep -q 'Subsystem.*Windows GUI' <<<"$headers" || fail "not a Windows GUI program"
! x86_64-w64-mingw32-objdump -h "$exe" | grep -q '\.debug' || fail "not stripped"
grep -q 'asInvoker' <<<"$(x86_64-w64-mingw32-strings -e b "$exe"; x86_64-w64-mingw32-strings "$exe")" || fail "no manifest asking to run as invoker"
x86_64-w64-mingw32-strings -e l "$exe" | grep -q 'Velmo Software Installer' || fail "no version resource naming the product"
echo PASS

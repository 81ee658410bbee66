#!/usr/bin/env bash
# Setup.exe, SetupDesigner.exe and setupdat.exe are one small file each: at most 1 MB, 1.5 MB and
# 3 MB, stripped, a Windows GUI program (setupdat.exe: a console program) that imports only DLLs
# every Windows has (no C++ runtime, no Qt), with its manifest and version. Setup.exe holds no
# designer. With "system-only", every DLL it imports is one Windows loads from its own folder
# whatever lies beside the program (the KnownDLLs; comctl32 through the manifest's side-by-side
# assembly): a program run from a download folder loads nothing planted there.
# Usage: setup-exe-file.sh EXE MAX_BYTES PRODUCT_NAME [ABSENT_TEXT] [console|gui] [system-only]
set -euo pipefail
exe=$1 limit=$2 product=$3 absent=${4:-} subsystem=${5:-gui} dlls=${6:-}
name=$(basename "$exe")
fail() { echo "FAIL: $*" >&2; exit 1; }
size=$(stat -c %s "$exe")
echo "$name: $size bytes"
[ "$size" -le "$limit" ] || fail "$name is $size bytes, more than $limit"
headers=$(x86_64-w64-mingw32-objdump -p "$exe")
imports=$(grep 'DLL Name:' <<<"$headers" | awk '{ print tolower($3) }' | sort | tr '\n' ' ')
echo "imports: $imports"
for dll in $imports; do
  case "$dll" in
    kernel32.dll | user32.dll | gdi32.dll | comctl32.dll | shell32.dll | advapi32.dll | ole32.dll | oleaut32.dll | \
      oleacc.dll | msvcrt.dll | comdlg32.dll | winspool.drv) ;;
    *) fail "$name imports $dll" ;;
  esac
  if [ "$dlls" = system-only ]; then
    case "$dll" in
      kernel32.dll | user32.dll | gdi32.dll | comctl32.dll | shell32.dll | advapi32.dll | ole32.dll | oleaut32.dll | \
        msvcrt.dll | comdlg32.dll) ;;
      *) fail "$name imports $dll, which Windows may load from the program's folder" ;;
    esac
  fi
done
if [ "$subsystem" = console ]; then
  grep -q 'Subsystem.*Windows CUI' <<<"$headers" || fail "not a console program"
else
  grep -q 'Subsystem.*Windows GUI' <<<"$headers" || fail "not a Windows GUI program"
fi
! x86_64-w64-mingw32-objdump -h "$exe" | grep -q '\.debug' || fail "not stripped"
grep -q 'asInvoker' <<<"$(x86_64-w64-mingw32-strings -e b "$exe"; x86_64-w64-mingw32-strings "$exe")" || fail "no manifest asking to run as invoker"
x86_64-w64-mingw32-strings -e l "$exe" | grep -qx "$product" || fail "no version resource naming $product"
if [ -n "$absent" ] && { x86_64-w64-mingw32-strings -e l "$exe"; x86_64-w64-mingw32-strings "$exe"; } | grep -qF "$absent"; then
  fail "$name holds \"$absent\""
fi
echo PASS

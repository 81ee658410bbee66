#!/usr/bin/env bash
# Builds the program (installing what is missing) and starts the installer on the demo disc in
# examples/; `./run.sh designer` starts the designer; `./run.sh windows` starts Setup.exe, the
# installer for Windows, on the demo disc under Wine, and `./run.sh windows designer` the designer
# for Windows, SetupDesigner.exe, and `./run.sh windows download` the demo disc's download program;
# `./run.sh publish` publishes the demo disc as a folder, an ISO image ready to burn and a download
# program.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh
BUILD_DIR=build
cmake --preset default >/dev/null
cmake --build "$BUILD_DIR" --target Setup SetupDesigner setupdat
if [ "${1:-}" = designer ]; then
  exec "$BUILD_DIR/app/SetupDesigner"
fi
if [ "${1:-}" = publish ]; then
  # What the disc production does: Setup.exe, Setup.dat and autorun.inf laid into the disc's
  # folder after its check, the image of the folder, and the download program that carries it.
  cmake --preset win32 >/dev/null
  cmake --build build-win32 --target SetupExe SetupDownload
  disc="$BUILD_DIR/demo-disc-published"
  rm -rf "$disc" "$disc.iso" "$disc.exe"
  cp -a examples/disc "$disc"
  "$BUILD_DIR/tools/setupdat/setupdat" publish examples/demo-disc.json "$disc" --iso "$disc.iso" \
    --download "$disc.exe" --setup-exe build-win32/installer/win32/Setup.exe
  exit
fi
if [ "${1:-}" = windows ] && [ "${2:-}" = designer ]; then
  # SetupDesigner.exe in the same Wine prefix, the demo disc's Setup.dat beside it to open, and
  # Setup.exe and SetupDownload.exe beside it to publish, as the maker's staff keep them.
  cmake --preset win32 >/dev/null
  cmake --build build-win32 --target SetupDesignerExe SetupExe SetupDownload
  cp build-win32/installer/win32/Setup.exe build-win32/installer/win32/SetupDownload.exe build-win32/designer/win32/
  "$BUILD_DIR/tools/setupdat/setupdat" build examples/demo-disc.json build-win32/designer/win32/Setup.dat
  export WINEPREFIX=${VELMO_WINEPREFIX:-$HOME/.local/share/velmo-setup-wine} WINEDEBUG=-all
  scripts/wine-prefix.sh "$WINEPREFIX"
  exec wine build-win32/designer/win32/SetupDesigner.exe
fi
if [ "${1:-}" = windows ] && [ "${2:-}" = download ]; then
  # The demo disc as one download program, in a Downloads folder of the same Wine prefix, with the
  # stand-in in place of the setup programs and Acrobat Reader.
  cmake --preset win32 >/dev/null
  cmake --build build-win32 --target SetupExe SetupDownload standin
  disc="$BUILD_DIR/demo-disc-download"
  rm -rf "$disc"
  cp -a examples/disc "$disc"
  find "$disc" -iname '*.exe' -exec cp build-win32/standin.exe {} \;
  export WINEPREFIX=${VELMO_WINEPREFIX:-$HOME/.local/share/velmo-setup-wine} WINEDEBUG=-all
  scripts/wine-prefix.sh "$WINEPREFIX"
  mkdir -p "$WINEPREFIX/drive_c/Downloads"
  "$BUILD_DIR/tools/setupdat/setupdat" publish examples/demo-disc.json "$disc" \
    --setup-exe build-win32/installer/win32/Setup.exe --download "$WINEPREFIX/drive_c/Downloads/VS1200 Drivers.exe"
  exec wine 'C:\Downloads\VS1200 Drivers.exe'
fi
if [ "${1:-}" = windows ]; then
  # Setup.exe on the demo disc, published as the disc production does it, as drive V: of a Wine
  # prefix of its own; the stand-in (a Windows program this time) takes the place of the setup
  # programs and Acrobat Reader.
  cmake --preset win32 >/dev/null
  cmake --build build-win32 --target SetupExe standin
  disc="$BUILD_DIR/demo-disc-windows"
  rm -rf "$disc"
  cp -a examples/disc "$disc"
  find "$disc" -iname '*.exe' -exec cp build-win32/standin.exe {} \;
  "$BUILD_DIR/tools/setupdat/setupdat" publish examples/demo-disc.json "$disc" \
    --setup-exe build-win32/installer/win32/Setup.exe
  export WINEPREFIX=${VELMO_WINEPREFIX:-$HOME/.local/share/velmo-setup-wine} WINEDEBUG=-all
  scripts/wine-prefix.sh "$WINEPREFIX"
  ln -sfn "$(pwd)/$disc" "$WINEPREFIX/dosdevices/v:"
  exec wine 'V:\Setup.exe'
fi
# The demo disc: the disc's files, the setup data file built from its JSON source, and the
# program itself beside them (a copy: the program takes its disc from its own path).
disc="$BUILD_DIR/demo-disc"
rm -rf "$disc"
cp -a examples/disc "$disc"
"$BUILD_DIR/tools/setupdat/setupdat" build examples/demo-disc.json "$disc/Setup.dat"
cp "$BUILD_DIR/app/Setup" "$disc/Setup"
exec "$disc/Setup"

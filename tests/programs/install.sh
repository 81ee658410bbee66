#!/usr/bin/env bash
# Installing on Linux: `cmake --install` into a temporary prefix puts the three programs, the
# desktop entries and the icons in place; the entries are valid; the installed setupdat works on
# the demo disc; and cpack makes a Debian package holding the same files.
# Usage: install.sh BUILD_DIR EXAMPLES_DIR
set -euo pipefail
build=$(cd "$1" && pwd) examples=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null
for program in Setup SetupDesigner setupdat; do
  [ -x "$prefix/bin/$program" ] || fail "$program is not installed"
done
for entry in velmo-software-installer velmo-software-installer-designer; do
  [ -f "$prefix/share/icons/hicolor/scalable/apps/$entry.svg" ] || fail "no icon $entry"
  desktop-file-validate "$prefix/share/applications/$entry.desktop" || fail "$entry.desktop is not valid"
done
grep -qx 'Name=Velmo Software Installer Designer' "$prefix/share/applications/velmo-software-installer-designer.desktop" ||
  fail "the designer's entry does not carry its title"

cp -a "$examples/disc" "$work/disc"
"$prefix/bin/setupdat" build "$examples/demo-disc.json" "$work/disc/Setup.dat"
"$prefix/bin/setupdat" check "$work/disc" | grep -q '^The disc is complete' || fail "check of the demo disc"

(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" >/dev/null)
package=$(ls "$work"/*.deb)
contents=$(dpkg-deb -c "$package")
for path in ./usr/bin/Setup ./usr/bin/SetupDesigner ./usr/bin/setupdat \
            ./usr/share/applications/velmo-software-installer-designer.desktop; do
  grep -q " $path\$" <<<"$contents" || fail "the package lacks $path"
done
dpkg-deb -f "$package" Depends | grep -q libqt6widgets6 || fail "the package does not depend on Qt"
echo PASS

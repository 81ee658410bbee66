#!/usr/bin/env bash
# setupdat.exe under Wine beside the Linux setupdat: for the same inputs the same bytes (dump,
# build, publish), the same findings (check, text and JSON, Setup.exe's signature included), the
# same exit statuses and messages
# for bad input, Windows paths (drive letters, backslashes, names beyond ASCII), and Ctrl+C (a
# console control event) that ends a build with status 130 and leaves the earlier file alone.
# Usage: setupdat-exe.sh SETUPDAT_EXE SETUPDAT EXAMPLES_DIR SETUP_EXE
source "$(dirname "$0")/lib.sh"
export LC_ALL=C.UTF-8
exe=$1 native=$2 examples=$3 setup_exe=$4
[ -x "$native" ] || fail "no setupdat at $native (the native build makes it)"

start_display
export WINEPREFIX=$WORK/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
"$(dirname "$0")/../../scripts/wine-prefix.sh" "$WINEPREFIX"
CLEANUP="wineserver -k >/dev/null 2>&1 || true"
win() { winepath -w "$1" 2>/dev/null; }
# Both programs on the same arguments, where "@" stands for the test's folder as each system
# writes it: the same exit status $1, and the same output and messages once the folder's name is
# put back as "@" (and the link's target, /etc/hostname, as Linux names it).
both() {
  local want=$1 arg status_native status_exe
  shift
  local native_args=() exe_args=()
  for arg in "$@"; do
    native_args+=("${arg//@/$WORK/}")
    if [[ "$arg" == @* ]]; then
      arg=${arg#@}
      exe_args+=("$(win "$WORK")\\${arg//\//\\}")
    else
      exe_args+=("$arg")
    fi
  done
  status_native=0
  "$native" "${native_args[@]}" >"$WORK/native.out" 2>"$WORK/native.err" || status_native=$?
  status_exe=0
  wine "$exe" "${exe_args[@]}" >"$WORK/exe.out" 2>"$WORK/exe.err" || status_exe=$?
  [ "$status_native" = "$want" ] || fail "setupdat $* ended with $status_native, not $want: $(cat "$WORK/native.err")"
  [ "$status_exe" = "$want" ] || fail "setupdat.exe $* ended with $status_exe, not $want: $(cat "$WORK/exe.err")"
  local windows_folder
  windows_folder=$(win "$WORK")
  for stream in out err; do
    diff <(sed "s|$WORK/|@|g" "$WORK/native.$stream") \
         <(sed "s|${windows_folder//\\/\\\\}\\\\|@|g" "$WORK/exe.$stream" | sed '/^@/s|\\|/|g; s|Z:\\etc\\hostname|/etc/hostname|') >"$WORK/diff" ||
      fail "setupdat.exe $* wrote another $stream than setupdat: $(head -n 20 "$WORK/diff")"
  done
}

note "dump and build: the same bytes, with drive letters, backslashes and names beyond ASCII"
mkdir -p "$WORK/Müller"
"$native" build "$examples/demo-disc.json" "$WORK/demo.dat" >/dev/null
both 0 dump @demo.dat
cp "$WORK/native.out" "$WORK/Müller/Zürich projekt.json"
both 0 build "@Müller/Zürich projekt.json" "@Müller/Setup (1).dat"
cmp "$WORK/demo.dat" "$WORK/Müller/Setup (1).dat" || fail "setupdat.exe built other bytes from the dump"
"$native" build "$WORK/Müller/Zürich projekt.json" "$WORK/native-built.dat" >/dev/null
cmp "$WORK/native-built.dat" "$WORK/Müller/Setup (1).dat" || fail "the two builds differ"

# The same file by its long name (\\?\), with forward slashes, and from its own folder.
for name in "\\\\?\\$(win "$WORK/demo.dat")" "$(win "$WORK/demo.dat" | tr '\\' /)"; do
  wine "$exe" dump "$name" | cmp - "$WORK/Müller/Zürich projekt.json" || fail "setupdat.exe dump $name differs"
done
(cd "$WORK" && wine "$exe" dump demo.dat) | cmp - "$WORK/Müller/Zürich projekt.json" || fail "setupdat.exe dump demo.dat differs"

note "bad input: the same statuses and messages"
mkdir -p "$WORK/folder"
head -c 300 "$WORK/demo.dat" >"$WORK/short.dat"
printf '{"title": ' >"$WORK/cut.json"
python3 -c 'print("[" * 100000 + "]" * 100000)' >"$WORK/deep.json"
both 2 dump @missing.dat
both 2 dump @folder
both 2 dump @short.dat
both 2 build @cut.json @out.dat
both 2 build @deep.json @out.dat
both 2 check @missing
both 2 frobnicate
[ ! -e "$WORK/out.dat" ] || fail "a refused build wrote its file"

note "publish: the same three files; check: the same findings, text and JSON"
# Each into a folder of its own, from the demo disc's files.
mkdir -p "$WORK/disc-native" "$WORK/disc-exe"
cp -r "$examples/disc/." "$WORK/disc-native/"
cp -r "$examples/disc/." "$WORK/disc-exe/"
"$native" publish "$WORK/demo.dat" "$WORK/disc-native" --setup-exe "$setup_exe" >/dev/null
wine "$exe" publish "$(win "$WORK/demo.dat")" "$(win "$WORK/disc-exe")" --setup-exe "$(win "$setup_exe")" >/dev/null ||
  fail "setupdat.exe could not publish the demo disc"
for file in Setup.exe Setup.dat autorun.inf; do
  cmp "$WORK/disc-native/$file" "$WORK/disc-exe/$file" || fail "setupdat.exe published another $file"
done
rm "$WORK/disc-native/Driver/WinXP/Setup.exe" "$WORK/disc-exe/Driver/WinXP/Setup.exe"
# The same findings: a missing program, then a link out of the folder.
check_both() { # what the findings must name, then check's options
  local named=$1 status_native=0 status_exe=0
  shift
  "$native" check "$@" "$WORK/disc-native" >"$WORK/check-native" 2>&1 || status_native=$?
  wine "$exe" check "$@" "$(win "$WORK/disc-exe")" >"$WORK/check-exe" 2>&1 || status_exe=$?
  [ "$status_native" = 1 ] && [ "$status_exe" = 1 ] || fail "check $*: $status_native and $status_exe, not 1 and 1"
  diff "$WORK/check-native" <(sed 's|Z:\\etc\\hostname|/etc/hostname|' "$WORK/check-exe") >"$WORK/diff" ||
    fail "check $*: other findings: $(head -n 20 "$WORK/diff")"
  grep -qF "$named" "$WORK/check-exe" || fail "check $* does not name $named: $(cat "$WORK/check-exe")"
}
check_both 'program \DRIVER\WINXP\SETUP.EXE is missing'
check_both '"missing": "\\DRIVER\\WINXP\\SETUP.EXE"' --json
check_both 'program \DRIVER\WIN9X\SETUP.EXE: its signature cannot be read: it is not a Windows program' --signatures
ln -s /etc/hostname "$WORK/disc-native/outside"
ln -s /etc/hostname "$WORK/disc-exe/outside"
check_both '\outside: a symbolic link to'
# Setup.exe's signature, read from its own certificate table on both systems: signed, then
# changed after signing.
openssl req -x509 -utf8 -newkey rsa:2048 -nodes -keyout "$WORK/key.pem" -out "$WORK/cert.pem" -days 30 \
  -subj "/CN=Velmo Tést Signing/O=Velmo Test" >/dev/null 2>&1 || fail "no test certificate"
openssl pkcs12 -export -inkey "$WORK/key.pem" -in "$WORK/cert.pem" -out "$WORK/cert.p12" -passout pass:test 2>/dev/null
osslsigncode sign -pkcs12 "$WORK/cert.p12" -pass test -h sha256 -in "$setup_exe" -out "$WORK/signed.exe" >/dev/null ||
  fail "osslsigncode could not sign Setup.exe"
cp "$WORK/signed.exe" "$WORK/disc-native/Setup.exe"
cp "$WORK/signed.exe" "$WORK/disc-exe/Setup.exe"
check_both 'Setup.exe is signed by CN=Velmo Tést Signing, O=Velmo Test, its certificate is valid until '
printf 'X' | dd of="$WORK/disc-native/Setup.exe" bs=1 seek=4096 conv=notrunc 2>/dev/null
printf 'X' | dd of="$WORK/disc-exe/Setup.exe" bs=1 seek=4096 conv=notrunc 2>/dev/null
check_both 'warning: Setup.exe was changed after it was signed'
cp "$setup_exe" "$WORK/Setup.exe"
both 1 publish @demo.dat @disc-exe --setup-exe @Setup.exe

note "a sign command: cmd.exe runs it on the staged copy; one that fails stops publishing"
mkdir -p "$WORK/disc-signed"
cp -r "$examples/disc/." "$WORK/disc-signed/"
wine "$exe" publish "$(win "$WORK/demo.dat")" "$(win "$WORK/disc-signed")" --setup-exe "$(win "$WORK/Setup.exe")" \
  --sign-command "copy /y \"$(win "$WORK/signed.exe")\" {file} >nul && echo staged {file}" >"$WORK/signed.log" 2>&1 ||
  fail "setupdat.exe could not publish with a sign command: $(cat "$WORK/signed.log")"
grep -q '^  staged "[A-Z]:\\.*\\Setup.exe"' "$WORK/signed.log" ||
  fail "the sign command's output, with the staged copy's path, is not shown: $(cat "$WORK/signed.log")"
cmp "$WORK/disc-signed/Setup.exe" "$WORK/signed.exe" || fail "the published Setup.exe is not the signed copy"
rm "$WORK/disc-signed/Setup.exe" "$WORK/disc-signed/Setup.dat" "$WORK/disc-signed/autorun.inf"
status=0
wine "$exe" publish "$(win "$WORK/demo.dat")" "$(win "$WORK/disc-signed")" --setup-exe "$(win "$WORK/Setup.exe")" \
  --sign-command "echo no token & exit /b 3 & rem {file}" >"$WORK/signed.log" 2>&1 || status=$?
[ $status = 2 ] || fail "a failing sign command: exit $status, not 2: $(cat "$WORK/signed.log")"
grep -qF "the sign command ended with status 3: no token" "$WORK/signed.log" ||
  fail "a failing sign command: $(cat "$WORK/signed.log")"
[ ! -e "$WORK/disc-signed/Setup.dat" ] || fail "a failing sign command let publishing write the disc"

note "images: the same names and bytes as setupdat's image, read by 7z, isoinfo and xorriso"
tree=$WORK/image-tree
deep="Drivers/Win 11 x64/Sub Folder/one/two/three/four/five/six/seven"
mkdir -p "$tree/$deep"
echo x64 >"$tree/Drivers/Win 11 x64/Setup.exe"
echo deep >"$tree/$deep/file.txt"
: >"$tree/empty.txt"
echo lt >"$tree/Lietuvių kalba – vadovas.pdf"
echo ja >"$tree/日本語マニュアル.pdf"
echo fi >"$tree/Suomi Käyttöohje ÄÖÅ.txt"
echo long >"$tree/$(printf 'L%.0s' $(seq 99)).txt" # 103 characters
echo lower >"$tree/readme.txt"
echo upper >"$tree/README.TXT.bak"
head -c 3000000 /dev/urandom >"$tree/big.bin"
cp -a "$tree" "$WORK/image-native"
cp -a "$tree" "$WORK/image-exe"
mkdir -p "$WORK/images"
# One time for both images' folders (Wine hands the environment on).
export SOURCE_DATE_EPOCH=1700000000
"$native" publish "$WORK/demo.dat" "$WORK/image-native" --force --setup-exe "$setup_exe" --label "Driver Disc" \
  --iso "$WORK/images/native.iso" >/dev/null 2>&1 || fail "setupdat could not make the image"
wine "$exe" publish "$(win "$WORK/demo.dat")" "$(win "$WORK/image-exe")" --force --setup-exe "$(win "$setup_exe")" \
  --label "Driver Disc" --iso "$(win "$WORK/images")\\exe.iso" >"$WORK/image.log" 2>&1 ||
  fail "setupdat.exe could not make the image: $(tail -n 5 "$WORK/image.log")"
unset SOURCE_DATE_EPOCH
listing=$(dirname "$0")/iso-listing.sh
"$listing" "$WORK/images/native.iso" >"$WORK/native.list"
"$listing" "$WORK/images/exe.iso" >"$WORK/exe.list"
diff "$WORK/native.list" "$WORK/exe.list" >"$WORK/diff" ||
  fail "setupdat.exe's image reads otherwise than setupdat's: $(head -n 20 "$WORK/diff")"
# Every file of the folder under its own name, with its bytes, for each reader that reads UTF-8.
(cd "$WORK/image-exe" && find . -type f -print0 | sort -z | xargs -0 sha256sum) | sed 's|^\([0-9a-f]*\)  \./|\1 /|' | LC_ALL=C sort >"$WORK/folder.list"
for reader in 7z xorriso; do
  diff "$WORK/folder.list" <(sed -n "s/^$reader //p" "$WORK/exe.list") >"$WORK/diff" ||
    fail "$reader reads another tree from setupdat.exe's image than the folder holds: $(head -n 20 "$WORK/diff")"
done
[ "$(grep -c '^isoinfo ' "$WORK/exe.list")" = "$(wc -l <"$WORK/folder.list")" ] || fail "isoinfo finds other files"
# The same dates for the folders and for the files both folders hold alike (publishing wrote the
# three disc files anew).
dates() {
  7z l -slt "$1" | awk -F' = ' '/^----------$/{ listed = 1 } listed && /^Path = /{ path = $2 }
                                listed && /^Modified = /{ print $2, path }' |
    grep -v -E ' (Setup\.exe|Setup\.dat|autorun\.inf)$'
}
diff <(dates "$WORK/images/native.iso") <(dates "$WORK/images/exe.iso") >"$WORK/diff" ||
  fail "setupdat.exe's image dates its files otherwise: $(head -n 10 "$WORK/diff")"
grep -q "^$(date -u -r "$tree/big.bin" '+%Y-%m-%d') " <(TZ=UTC dates "$WORK/images/exe.iso") ||
  fail "setupdat.exe's image does not date big.bin when it was written: $(TZ=UTC dates "$WORK/images/exe.iso" | head -n 3)"

note "images: a link out of the folder or a loop stops setupdat.exe's image, a file changed meanwhile fails it; Ctrl+C leaves no part"
ln -s /etc/hostname "$WORK/image-exe/outside"
ln -s .. "$WORK/image-exe/Drivers/up"
status=0
wine "$exe" publish "$(win "$WORK/demo.dat")" "$(win "$WORK/image-exe")" --setup-exe "$(win "$setup_exe")" \
  --iso "$(win "$WORK/images")\\refused.iso" >"$WORK/image.log" 2>&1 || status=$?
[ $status = 1 ] || fail "a link out and a loop: exit $status, not 1: $(tail -n 5 "$WORK/image.log")"
grep -qF '\outside: a symbolic link to' "$WORK/image.log" && grep -qF '\Drivers\up: leads back into' "$WORK/image.log" ||
  fail "the link out and the loop are not named: $(cat "$WORK/image.log")"
[ ! -e "$WORK/images/refused.iso" ] || fail "a refused image was written"
# A file that changes after the check, while the image is written, fails the image on Windows too:
# the large file goes first, the one changed meanwhile last.
mkdir -p "$WORK/change-disc"
truncate -s 300M "$WORK/change-disc/a-large.bin"
echo "as checked" >"$WORK/change-disc/z-late.txt"
wine "$exe" publish "$(win "$WORK/demo.dat")" "$(win "$WORK/change-disc")" --force --setup-exe "$(win "$setup_exe")" \
  --iso "$(win "$WORK/images")\\changed.iso" >"$WORK/image.log" 2>&1 &
writer=$!
for _ in $(seq 2000); do
  compgen -G "$WORK/images/changed.iso.~*.tmp" >/dev/null && break
  sleep 0.005
done
echo "changed meanwhile" >>"$WORK/change-disc/z-late.txt"
status=0
wait $writer || status=$?
[ $status = 2 ] || fail "a file changed while the image was written: exit $status, not 2: $(cat "$WORK/image.log")"
grep -qF '\z-late.txt changed while the image was written' "$WORK/image.log" ||
  fail "the changed file is not named: $(cat "$WORK/image.log")"
[ -z "$(ls "$WORK/images" | grep changed)" ] || fail "a part of the failed image is left: $(ls "$WORK/images")"
mkdir -p "$WORK/stop-disc" "$WORK/stop-images"
truncate -s 300M "$WORK/stop-disc/large.bin"
python3 "$(dirname "$0")/interrupt-while-writing.py" "$WORK/stop-images" - \
  wine "$exe" publish "$(win "$WORK/demo.dat")" "$(win "$WORK/stop-disc")" --force --setup-exe "$(win "$setup_exe")" \
  --iso "$(win "$WORK/stop-images")\\disc.iso" || fail "Ctrl+C did not stop setupdat.exe's image cleanly"

note "Ctrl+C: the build ends with 130, the earlier file stays and no part is left"
"$native" dump "$WORK/demo.dat" | python3 -c '
import json, sys
project = json.load(sys.stdin)
for entry in project["buttons"][0]["languages"]:
    entry["hint"] = "h" * (1 << 20)
json.dump(project, open(sys.argv[1], "w"))' "$WORK/large.json"
mkdir -p "$WORK/stopped"
python3 "$(dirname "$0")/interrupt-while-writing.py" "$WORK/stopped" Setup.dat \
  wine "$exe" build "$(win "$WORK/large.json")" "$(win "$WORK/stopped")\\Setup.dat" ||
  fail "Ctrl+C did not stop setupdat.exe cleanly"

echo PASS

#!/usr/bin/env bash
# The download program under Wine and Xvfb, run from a download folder of its own: it shows the
# disc's menu with the same pixels as Setup.exe on that disc, a click starts the program from the
# unpacked folder with the command's arguments, the manual opens from there in the reader, and the
# folder goes once the menu and what it started have ended. Damaged, it says so and starts
# nothing; killed while it unpacks, the next start does not trust what it left. It is signed, as a
# maker's download is, and the signature covers the disc it carries.
# Usage: download-program.sh SETUP_DOWNLOAD_EXE SETUP_EXE RECORDCOMMAND_EXE LISTWINDOWS_EXE SETUPDAT EXAMPLES_DIR
source "$(dirname "$0")/lib.sh"
export LC_ALL=C.UTF-8
unpacker=$1 setup_exe=$2 recorder=$3 lister=$4 setupdat=$5 examples=$6
[ -x "$setupdat" ] || fail "no setupdat at $setupdat (the native build makes it)"

start_display
export WAIT_SECONDS=120
export WINEPREFIX=$WORK/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
"$(dirname "$0")/../../scripts/wine-prefix.sh" "$WINEPREFIX"
[ -d "$WINEPREFIX/drive_c" ] || fail "no Wine prefix was made at $WINEPREFIX"
CLEANUP='wineserver -k >/dev/null 2>&1 || true'

# The demo disc with the stand-in in place of every program it starts, and 60 MB that do not
# compress, so that unpacking takes a moment.
disc="$WORK/disc"
cp -a "$examples/disc" "$disc"
for program in Driver/WinXP/Setup.exe Driver/WinXP/PL/Setup.exe Software/Imaging/Setup.exe \
               Acrobat/Setup/AR505ENU.EXE Acrobat/Reader/AcroRd32.exe; do
  cp "$recorder" "$disc/$program"
done
head -c 60000000 /dev/urandom >"$disc/Software/Imaging/data.cab"
downloads="$WINEPREFIX/drive_c/Downloads"
mkdir -p "$downloads"
openssl req -x509 -newkey rsa:2048 -nodes -keyout "$WORK/sign.key" -out "$WORK/sign.pem" -days 2 \
  -subj "/CN=Velmo Test Signing" -addext "extendedKeyUsage=codeSigning" 2>/dev/null
printf 'test\n' >"$WORK/sign.pass"
openssl pkcs12 -export -inkey "$WORK/sign.key" -in "$WORK/sign.pem" -out "$WORK/sign.p12" -passout pass:test
VELMO_SETUP_DOWNLOAD_EXE=$unpacker "$setupdat" publish "$examples/demo-disc.json" "$disc" --setup-exe "$setup_exe" \
  --download "$downloads/Driver Disc.exe" --sign "$WORK/sign.p12" --sign-password-file "$WORK/sign.pass" \
  >"$WORK/publish.log" 2>&1 || fail "publishing: $(cat "$WORK/publish.log")"
grep -qF "Wrote $downloads/Driver Disc.exe" "$WORK/publish.log" || fail "no download program: $(cat "$WORK/publish.log")"
# The signature's digest is the whole program's, the disc it carries included (the test
# certificate is its own issuer, so verifying fails on trust, not on the digest).
digests() { osslsigncode verify -in "$1" 2>&1 | awk -F': ' '/(Current|Calculated) message digest/ { print $2 }' | tr -d ' '; }
signature=$(osslsigncode verify -in "$downloads/Driver Disc.exe" 2>&1 || true)
grep -q "Subject: /CN=Velmo Test Signing" <<<"$signature" || fail "the download program is not signed: $signature"
[ "$(digests "$downloads/Driver Disc.exe" | sort -u | wc -l)" = 1 ] || fail "the signature does not cover the program"
ln -sfn "$disc" "$WINEPREFIX/dosdevices/d:"
program='C:\Downloads\Driver Disc.exe'
record="$WORK/record.txt"
export VELMO_RECORD_FILE VELMO_RECORD_HOLD
VELMO_RECORD_FILE=$(winepath -w "$record")
hold="$WORK/hold"
VELMO_RECORD_HOLD=$(winepath -w "$hold")
records() { [ -f "$record" ] && tr -d '\r' <"$record" || true; }
user=$(id -un)
temporary="$WINEPREFIX/drive_c/users/$user/Temp"
[ -d "$temporary" ] || temporary=$(find "$WINEPREFIX/drive_c/users" -maxdepth 2 -name Temp -type d | head -n1)
unpacked() { find "$temporary" -maxdepth 1 -name 'VelmoSetup-*' -type d 2>/dev/null; }
title="Velmo Software Installer v4.0"
ended() {
  for _ in $(seq 150); do kill -0 "$LAST_PID" 2>/dev/null || return 0; sleep 0.2; done
  return 1
}

note "Setup.exe on the disc, for the pixels"
# The pointer on the window's left panel, so that it lights no button in either shot.
start_and_wait "$title" wine 'D:\Setup.exe'
move_to "$WINDOW" 60 300
sleep 1
shoot "$WINDOW" "$WORK/disc.png"
click_at "$WINDOW" 370 382 # Exit
ended || fail "Setup.exe did not end"

note "the download program shows the same menu from its unpacked folder"
start_and_wait "$title" wine "$program"
move_to "$WINDOW" 60 300
sleep 1
shoot "$WINDOW" "$WORK/download.png"
differing=$(compare -metric AE "$WORK/disc.png" "$WORK/download.png" null: 2>&1 || true)
[ "$differing" = 0 ] || fail "the menus differ in $differing pixels (disc.png, download.png)"
[ "$(unpacked | wc -l)" = 1 ] || fail "not one unpacked folder: $(unpacked)"
folder=$(unpacked)
name=$(basename "$folder")
[ "$(stat -c %s "$folder/Software/Imaging/data.cab")" = 60000000 ] || fail "the disc is not unpacked whole"
cmp -s "$disc/Setup.dat" "$folder/Setup.dat" || fail "another Setup.dat was unpacked"
entries=$(find "$folder" | wc -l)

note "a click starts the program from the unpacked folder, with the command's arguments"
# Commands that differ by language ask for it first; English is chosen.
choose_language() {
  local dialog
  dialog=$(wait_window "Select" 10) || fail "no language dialog"
  press_key "$dialog" Return
}
click_at "$WINDOW" 370 163 # the imaging suite
choose_language
wait_lines "$record" 1 '^command:' || fail "nothing was started"
records | grep -qxF "command: \"C:\\users\\$user\\Temp\\$name\\SOFTWARE\\IMAGING\\SETUP.EXE\" /LANG=uk" ||
  fail "not the unpacked program with its arguments: $(records)"
# In the disc's root, as a program started from a disc's menu is.
records | grep -qixF "folder: C:\\users\\$user\\Temp\\$name" || fail "not started in the unpacked folder: $(records)"
: >"$record"
click_at "$WINDOW" 370 251 # Read manual
choose_language
wait_lines "$record" 1 '^command:' || fail "the manual did not open"
records | grep -qixF "command: \"C:\\users\\$user\\Temp\\$name\\ACROBAT\\READER\\ACRORD32.EXE\" \"C:\\users\\$user\\Temp\\$name\\manual\\VS1200_uk.pdf\"" ||
  fail "the manual did not open from the unpacked folder: $(records)"
: >"$record"

note "the folder stays while a program the menu started runs, and goes after"
touch "$hold"
click_at "$WINDOW" 370 119 # the scanner driver, which now takes its time
choose_language
wait_lines "$record" 1 '^command:' || fail "the driver did not start"
click_at "$WINDOW" 370 382 # Exit
wait_window_gone "$title" 10 || fail "Exit did not close the menu"
sleep 3
[ "$(find "$folder" | wc -l)" = "$entries" ] || fail "the unpacked folder went while the driver setup still ran"
rm -f "$hold"
ended || fail "the download program did not end once the driver setup had"
[ -z "$(unpacked)" ] || fail "the unpacked folder stayed: $(unpacked)"
[ ! -e "$folder.lock" ] || fail "its lock file stayed"

note "one byte changed in what it carries: a message, nothing started, nothing left"
damaged="$downloads/Damaged.exe"
cp "$downloads/Driver Disc.exe" "$damaged"
size=$(stat -c %s "$damaged")
printf '\x55' | dd of="$damaged" bs=1 seek=$((size / 2)) conv=notrunc status=none
[ "$(digests "$damaged" | sort -u | wc -l)" = 2 ] || fail "the signature still covers the damaged program"
: >"$record"
start_program wine 'C:\Downloads\Damaged.exe'
box=""
for _ in $(seq 150); do
  box=$(wine "$lister" 2>/dev/null | tr -d '\r' | grep -F 'damaged' || true)
  [ -n "$box" ] && break
  sleep 0.2
done
[ -n "$box" ] || fail "no message that it is damaged: $(wine "$lister" 2>/dev/null)"
grep -qF 'Nothing was started' <<<"$box" || fail "the message: $box"
wine "$lister" close "Velmo Software Installer"
ended || fail "the damaged program did not end"
[ -z "$(records)" ] || fail "the damaged program started something: $(records)"
[ -z "$(unpacked)" ] || fail "the damaged program left a folder: $(unpacked)"

note "killed while it unpacks: the next start unpacks anew and removes what was left"
start_program wine "$program"
for _ in $(seq 300); do [ -n "$(unpacked)" ] && break; sleep 0.05; done
left=$(unpacked)
[ -n "$left" ] || fail "no folder was made"
wineserver -k
sleep 1
[ -d "$left" ] || fail "the killed run's folder is gone already"
[ "$(stat -c %s "$left/Software/Imaging/data.cab" 2>/dev/null || echo 0)" != 60000000 ] ||
  fail "the program was not killed while it unpacked"
start_and_wait "$title" wine "$program"
[ ! -e "$left" ] || fail "the folder the killed run left is still there"
[ "$(unpacked | wc -l)" = 1 ] || fail "not one unpacked folder: $(unpacked)"
[ "$(stat -c %s "$(unpacked)/Software/Imaging/data.cab")" = 60000000 ] || fail "the new folder is not whole"
wine "$lister" close "$title"
ended || fail "the download program did not end"
[ -z "$(unpacked)" ] || fail "the unpacked folder stayed: $(unpacked)"
echo PASS

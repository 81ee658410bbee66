#!/usr/bin/env bash
# Setup.exe under Wine and Xvfb, driven as a person would, on a published disc mounted as drive D:
# (signed, as a maker's disc is).
# It checks the window and the task bar's window, the red look and the lamp lit under the pointer, the start
# command run for a click (by a stand-in that records its command line and folder), the language
# dialog, the manual in the reader, the web pages through the shell, the stored language and the
# Run entry in the registry, Exit, and the error boxes for a missing or damaged Setup.dat.
# The keyboard alone and a screen reader's view (through the accessible object) are checked too.
# Usage: win32-installer.sh SETUP_EXE RECORDCOMMAND_EXE LISTWINDOWS_EXE SETUPDAT EXAMPLES_DIR LISTACCESSIBLE_EXE
source "$(dirname "$0")/lib.sh"
# Names outside ASCII reach Wine as UTF-8.
export LC_ALL=C.UTF-8
setup_exe=$1 recorder=$2 lister=$3 setupdat=$4 examples=$5 accessible=$6
[ -x "$setupdat" ] || fail "no setupdat at $setupdat (the native build makes it)"

start_display
# The first Windows program of a fresh prefix waits for Wine to set up its desktop.
export WAIT_SECONDS=120
# A prefix of its own, made with this display (one made without a display keeps its windows off
# it), where ./run.sh windows makes one: in a home folder that has no .local/share yet.
export WINEPREFIX=$WORK/home/.local/share/velmo-setup-wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
"$(dirname "$0")/../../scripts/wine-prefix.sh" "$WINEPREFIX"
[ -d "$WINEPREFIX/drive_c" ] || fail "no Wine prefix was made at $WINEPREFIX"
CLEANUP='wineserver -k >/dev/null 2>&1 || true'

# The disc, as drive D:, with the stand-in in place of every program it names.
disc="$WORK/disc"
cp -a "$examples/disc" "$disc"
# The demo disc, asking for the Run entry; its Polish driver lies in a folder whose name Windows'
# Western code page cannot hold (the command is stored in code page 1257).
sed -e 's/"runAfterReboot": "0"/"runAfterReboot": "1"/' \
    -e 's/\\\\DRIVER\\\\WINXP\\\\PL\\\\SETUP.EXE/\\\\DRIVER\\\\WINXP\\\\PL\\\\Łódź\\\\SETUP.EXE/' \
    "$examples/demo-disc.json" >"$WORK/with-run.json"
# A hint on the Acrobat button, which a screen reader reads as its description.
perl -0pe 's/("title": "Acrobat Reader 5",.*?"hint": )""/$1"Installs the reader from the disc"/s' \
  "$WORK/with-run.json" >"$WORK/disc.json"
grep -q 'PL\\\\Łódź' "$WORK/disc.json" || fail "the Polish command was not put in place"
mkdir -p "$disc/Driver/WinXP/PL/Łódź"
mv "$disc/Driver/WinXP/PL/Setup.exe" "$disc/Driver/WinXP/PL/Łódź/Setup.exe"
for program in Driver/WinXP/Setup.exe "Driver/WinXP/PL/Łódź/Setup.exe" Software/Imaging/Setup.exe \
               Acrobat/Setup/AR505ENU.EXE Acrobat/Reader/AcroRd32.exe; do
  cp "$recorder" "$disc/$program"
done
# Laid out as the disc production publishes it: Setup.exe (signed with a throwaway code-signing
# certificate), Setup.dat and autorun.inf.
openssl req -x509 -newkey rsa:2048 -nodes -keyout "$WORK/sign.key" -out "$WORK/sign.pem" -days 2 \
  -subj "/CN=Velmo Test Signing" -addext "extendedKeyUsage=codeSigning" 2>/dev/null
printf 'test\n' >"$WORK/sign.pass"
openssl pkcs12 -export -inkey "$WORK/sign.key" -in "$WORK/sign.pem" -out "$WORK/sign.p12" -passout pass:test
"$setupdat" publish "$WORK/disc.json" "$disc" --setup-exe "$setup_exe" --sign "$WORK/sign.p12" \
  --sign-password-file "$WORK/sign.pass" >"$WORK/publish.log" 2>&1 || fail "publishing the disc: $(cat "$WORK/publish.log")"
# The test certificate is its own issuer, so verifying fails on trust, not on the signature.
signature=$(osslsigncode verify -in "$disc/Setup.exe" 2>&1 || true)
grep -q "Subject: /CN=Velmo Test Signing" <<<"$signature" || fail "Setup.exe is not signed: $signature"
grep -q '^open=Setup.exe' "$disc/autorun.inf" || fail "no autorun.inf naming Setup.exe"
ln -sfn "$disc" "$WINEPREFIX/dosdevices/d:"
record="$WORK/record.txt"
export VELMO_RECORD_FILE
VELMO_RECORD_FILE=$(winepath -w "$record")
# The web browser of this Windows: the stand-in.
wine reg add 'HKCR\http\shell\open\command' /ve /d "\"D:\\Acrobat\\Setup\\AR505ENU.EXE\" \"%1\"" /f >/dev/null
before=$(cd "$disc" && find . -printf '%p %s %T@\n' | sort)
wine reg delete 'HKLM\Software\Velmo\SoftwareInstaller' /f >/dev/null 2>&1 || true

windows() { wine "$lister" 2>/dev/null | tr -d '\r'; }
records() { [ -f "$record" ] && tr -d '\r' <"$record" || true; }
reg_value() { wine reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' | awk -v name="$2" '$1 == name { print $3 }'; }
language_key='HKLM\Software\Velmo\SoftwareInstaller'
run_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Run'

start_and_wait "Velmo Software Installer v4.0" wine 'D:\Setup.exe'
window=$WINDOW

note "the window, and the task bar's window that owns it"
list=$(windows)
grep -q 'title Velmo Software Installer v4.0 size 646x442$' <<<"$list" || fail "no 646 x 442 window: $list"
owner=$(awk '/title Velmo Software Installer v4.0 size/ { print $4 }' <<<"$list")
grep -q "^window $owner owner 0* class VelmoTaskbarWindow title Velmo Software Installer size" <<<"$list" ||
  fail "the installer window's owner is not the task bar's window: $list"
# Both carry the project's icon, as the desktop sees it.
taskbar=$(xdotool search --name '^Velmo Software Installer$' | head -n1)
for shown in "$window" "$taskbar"; do
  xprop -id "$shown" _NET_WM_ICON | grep -q 'Icon (' || fail "window $(xdotool getwindowname "$shown") has no icon"
done

note "the red look, the unlit lamp, the Run entry, the stored language"
shoot "$window" "$WORK/shown.png"
expect_colour "$WORK/shown.png" 400 5 255,0,0
expect_colour "$WORK/shown.png" 10 430 0,0,0
expect_colour "$WORK/shown.png" 269 114 223,0,43
[ "$(reg_value "$run_key" VelmoInstaller)" = '"D:\Setup.exe"' ] || fail "no Run entry: $(wine reg query "$run_key" 2>&1)"
[ "$(reg_value "$language_key" Language)" = 0x0 ] || fail "the stored language is not row 0"

note "the lamp lights under the pointer"
move_to "$window" 370 119
shoot "$window" "$WORK/lit.png"
expect_colour "$WORK/lit.png" 269 114 163,10,31
expect_colour_in "$WORK/lit.png" 299 105 148 28 255,0,0 # the title turns red

note "the keyboard alone: Tab from the language box lights the first button, the arrows move, Enter runs"
move_to "$window" 20 300 # off the buttons: the pointer lights nothing
lamp() { shoot "$window" "$WORK/keys.png"; expect_colour "$WORK/keys.png" 269 "$1" "$2"; }
lit=163,10,31 unlit=223,0,43
xdotool windowfocus --sync "$window"
lamp 114 $unlit
xdotool key Tab
sleep 0.3
lamp 114 $lit
cp "$WORK/keys.png" "$WORK/focus-first.png"
xdotool key Down
sleep 0.3
lamp 114 $unlit
lamp 158 $lit
xdotool key shift+Tab
sleep 0.3
lamp 114 $lit
lamp 158 $unlit
xdotool key shift+Tab # back in the language box: the highlight ends
sleep 0.3
lamp 114 $unlit
xdotool key Tab Down Down
sleep 0.3
lamp 202 $lit

note "a screen reader finds the buttons by their titles, with the focus and the hint"
tree=$(wine "$accessible" "Velmo Software Installer v4.0" 2>/dev/null | tr -d '\r')
grep -q '^children 8$' <<<"$tree" || fail "not the language box and seven buttons: $tree"
grep -q '^child 1 role combo box name "Select Language" ' <<<"$tree" || fail "the language box has not its name: $tree"
grep -q '^child 2 role push button name "Scanner driver" description "" state focusable action "Press"$' <<<"$tree" ||
  fail "the first button: $tree"
grep -q '^child 4 role push button name "Acrobat Reader 5" description "Installs the reader from the disc" state focusable,focused,hottracked action "Press"$' <<<"$tree" ||
  fail "the focused button: $tree"
grep -q '^child 8 role push button name "Exit"' <<<"$tree" || fail "the last button: $tree"
: >"$record"
xdotool key Return
sleep 2
[ "$(records | grep -c '^command:')" = 1 ] || fail "Enter did not run the lit button once: $(records)"
: >"$record"
wine "$accessible" "Velmo Software Installer v4.0" press 4 >/dev/null 2>&1 || fail "the default action failed"
sleep 2
records | grep -qx 'command: "D:\\ACROBAT\\SETUP\\AR505ENU.EXE"' || fail "the default action ran nothing: $(records)"
: >"$record"

note "a double-click on Acrobat Reader's button starts its setup once, from the disc"
click_at "$window" 370 207 2
sleep 2
[ "$(records | grep -c '^command:')" = 1 ] || fail "the setup program ran $(records | grep -c '^command:') times"
# As the maker wrote it, the program in quotes.
records | grep -qx 'command: "D:\\ACROBAT\\SETUP\\AR505ENU.EXE"' || fail "command line: $(records)"
: >"$record"

note "another language in the box is stored in the registry"
xdotool windowfocus --sync "$window"
click_at "$window" 60 95
xdotool key Down Down Return
sleep 1
[ "$(reg_value "$language_key" Language)" = 0x2 ] || fail "the stored language is not row 2: $(wine reg query "$language_key" 2>&1)"
shoot "$window" "$WORK/french.png"

note "different commands per language ask for the language"
click_at "$window" 370 119
dialog=$(wait_window "Sélectionner" 10) || fail "no language dialog: $(windows)"
shoot "$dialog" "$WORK/dialog.png"
list=$(windows)
grep -q 'text Button Polski' <<<"$list" || fail "the dialog offers no Polski: $list"
grep -q 'text Button Annuler' <<<"$list" || fail "the dialog is not in French: $list"
# From Français, the language shown, down to Polski.
xdotool windowfocus --sync "$dialog"
xdotool key Down Down Down Down
sleep 0.5
press_key "$dialog" Return
sleep 2
records | grep -qx 'command: "D:\\DRIVER\\WINXP\\PL\\Łódź\\SETUP.EXE"' ||
  fail "the Polish setup did not run: $(records)"
: >"$record"

note "the manual opens in the reader, the pages through the shell"
click_at "$window" 370 251
dialog=$(wait_window "Sélectionner" 10) || fail "no language dialog for the manual"
press_key "$dialog" Return
sleep 2
records | grep -qi 'command: "D:\\ACROBAT\\READER\\ACRORD32.EXE" "D:\\manual\\VS1200_fr.pdf"' ||
  fail "the manual did not open in the reader: $(records)"
: >"$record"
click_at "$window" 370 294
sleep 3
records | grep -q 'customercare/default.htm?artnr=VS1200&installer=1' || fail "the registration page: $(records)"
: >"$record"
click_at "$window" 370 338
sleep 3
records | grep -q 'velmo.com/products' || fail "the products page: $(records)"

note "Exit closes the menu, removes the Run entry and forgets the language"
click_at "$window" 370 382
wait_window_gone "Velmo Software Installer v4.0" 15 || fail "Exit did not close the window"
for _ in $(seq 100); do kill -0 "$LAST_PID" 2>/dev/null || break; sleep 0.1; done
kill -0 "$LAST_PID" 2>/dev/null && fail "Setup.exe did not end"
[ -z "$(reg_value "$run_key" VelmoInstaller)" ] || fail "the Run entry is still there"
[ -z "$(reg_value "$language_key" Language)" ] || fail "the stored language is still there"
[ "$(cd "$disc" && find . -printf '%p %s %T@\n' | sort)" = "$before" ] || fail "something was written on the disc"

note "from a folder whose name is outside the Western code page, Setup.dat is found"
polish="$disc/Płyta żółta"
mkdir "$polish"
cp "$disc/Setup.exe" "$disc/Setup.dat" "$polish/"
start_and_wait "Velmo Software Installer v4.0" wine 'D:\Płyta żółta\Setup.exe'
windows | grep -F -A3 'title Velmo Software Installer v4.0 size' | grep -q 'does not exist' &&
  fail "Setup.dat beside the program was not found"
wine "$lister" close "Velmo Software Installer v4.0"
wait_window_gone "Velmo Software Installer v4.0" 10 || fail "the menu did not close"
for _ in $(seq 100); do kill -0 "$LAST_PID" 2>/dev/null || break; sleep 0.1; done
rm -rf "$polish"

note "the column of the Windows version Wine reports: XP, 7, 10 and 11 each start their own program"
# The demo disc with columns for Windows 7, 10 and 11 beside the seven of old; the scanner driver
# has a program for XP and for each of them.
columns="$WORK/columns"
mkdir -p "$columns/COL"
python3 - "$examples/demo-disc.json" >"$WORK/columns.json" <<'PYTHON'
import json, sys
project = json.load(open(sys.argv[1]))
project["operatingSystems"] = [0, 1, 2, 3, 4, 5, 6, 8, 10, 11]
for number, button in enumerate(project["buttons"]):
    if button["type"] != "btInstallation":
        continue
    button["table"]["columns"] = 10
    for language in button["languages"]:
        if number == 0:
            language["osDependent"] = "1"
            language["commands"] = [""] * 6 + ["\\COL\\XP.EXE", "\\COL\\W7.EXE", "\\COL\\W10.EXE", "\\COL\\W11.EXE"]
        else:
            language["commands"] += [""] * 3
    for row in button.get("spareRows", []):
        row += [""] * 3
print(json.dumps(project))
PYTHON
"$setupdat" build "$WORK/columns.json" "$columns/Setup.dat" >/dev/null || fail "the disc of columns does not build"
cp "$setup_exe" "$columns/Setup.exe"
for program in XP W7 W10 W11; do cp "$recorder" "$columns/COL/$program.EXE"; done
ln -sfn "$columns" "$WINEPREFIX/dosdevices/e:"
# Wine 8 knows no "win11": Windows 11 is told through the version and build Windows keeps, which
# Wine reports when it is not told a version of its own.
nt_key='HKLM\Software\Microsoft\Windows NT\CurrentVersion'
for case in winxp64:XP win7:W7 win10:W10 win11:W11; do
  if [ "${case%%:*}" = win11 ]; then
    wine reg delete 'HKCU\Software\Wine' /v Version /f >/dev/null 2>&1 || true
    wine reg add "$nt_key" /v CurrentVersion /d 10.0 /f >/dev/null 2>&1
    for value in CurrentBuild CurrentBuildNumber; do wine reg add "$nt_key" /v $value /d 22631 /f >/dev/null 2>&1; done
  else
    wine reg add 'HKCU\Software\Wine' /v Version /d "${case%%:*}" /f >/dev/null 2>&1
  fi
  : >"$record"
  start_and_wait "Velmo Software Installer v4.0" wine 'E:\Setup.exe'
  click_at "$WINDOW" 370 119 # the scanner driver
  for _ in $(seq 50); do records | grep -q '^command:' && break; sleep 0.2; done
  records | grep -qxF "command: \"E:\\COL\\${case#*:}.EXE\"" ||
    fail "Windows ${case%%:*} did not start ${case#*:}.EXE: $(records)"
  wine "$lister" close "Velmo Software Installer v4.0"
  wait_window_gone "Velmo Software Installer v4.0" 10 || fail "the menu did not close"
  for _ in $(seq 100); do kill -0 "$LAST_PID" 2>/dev/null || break; sleep 0.1; done
done
wine reg delete 'HKCU\Software\Wine' /v Version /f >/dev/null 2>&1 || true

note "a missing or damaged Setup.dat gives its error box, and the empty window stays"
for case in missing damaged; do
  if [ "$case" = missing ]; then
    mv "$disc/Setup.dat" "$WORK/Setup.dat"
    expected='The file D:\Setup.DAT does not exist.'
  else
    head -c 100 "$WORK/Setup.dat" >"$disc/Setup.dat"
    expected='Error reading file D:\Setup.DAT'
  fi
  start_program wine 'D:\Setup.exe'
  box=""
  for _ in $(seq 100); do
    box=$(windows | grep -F -A3 'title Velmo Software Installer v4.0 size' | grep -F "$expected" || true)
    [ -n "$box" ] && break
    sleep 0.2
  done
  [ -n "$box" ] || fail "no error box saying \"$expected\": $(windows)"
  wine "$lister" close "Velmo Software Installer v4.0" # OK
  for _ in $(seq 100); do
    windows | grep -q 'title Velmo Software Installer v4.0 size 646x442$' && break
    sleep 0.2
  done
  windows | grep -q 'title Velmo Software Installer v4.0 size 646x442$' || fail "the program ended after the error box"
  wine "$lister" close "Velmo Software Installer v4.0" # its close box
  wait_window_gone "Velmo Software Installer v4.0" 10 || fail "the empty window did not close"
  for _ in $(seq 100); do kill -0 "$LAST_PID" 2>/dev/null || break; sleep 0.1; done
done
echo PASS

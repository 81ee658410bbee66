#!/usr/bin/env bash
# SetupDesigner.exe under Wine and Xvfb, beside the Qt designer, driven as a person would: the
# window and its controls, Open and Save As of the demo disc's Setup.dat (the same bytes back), a
# damaged file (the message, the project kept), the same clicks and keys in both designers giving
# the same file (and the file data/composed-project.json describes) and both tabs drawn at the
# core's places, Preview, Print through Wine's spooler to a private print server (the page's text
# is the Qt designer's summary), Publish disc... (the check's findings in a folder with a link out,
# a loop and a FIFO; the three files written as setupdat writes them; the download program, the
# same bytes as setupdat's), and Exit through the save
# prompt.
# Usage: win32-designer.sh SETUPDESIGNER_EXE LISTWINDOWS_EXE QT_DESIGNER SETUPDAT EXAMPLES_DIR DESIGNERPLACES
#                          SETUP_EXE SETUPDOWNLOAD_EXE
source "$(dirname "$0")/lib.sh"
export LC_ALL=C.UTF-8
designer_exe=$1 lister=$2 qt_designer=$3 setupdat=$4 examples=$5 places=$6 setup_exe=$7 unpacker=$8
[ -x "$places" ] || fail "no designerplaces at $places (the native build makes it)"
[ -x "$setupdat" ] || fail "no setupdat at $setupdat (the native build makes it)"
[ -x "$qt_designer" ] || fail "no Qt designer at $qt_designer (the native build makes it)"
caption="Velmo Software Installer Designer"

start_display
# A private print server with the PDF printer as its default queue, which Wine takes as the
# default printer; where none can run (it needs root), the print part is skipped with the reason.
printing=1
cups_script="$(dirname "$0")/../../scripts/cups-test-server.sh"
chmod 755 "$WORK" # the server's filters run as another user, inside it
if socket=$("$cups_script" start "$WORK/cups" 2>"$WORK/cups.err"); then
  export CUPS_SERVER=$socket
  CLEANUP="\"$cups_script\" stop \"$WORK/cups\""
else
  printing=0
  note "printing is not tested: $(cat "$WORK/cups.err")"
fi
# Where the PDF printer writes: its configuration's Out folder, ~/PDF unless it says otherwise.
pdf_output=$(sed -n 's/^Out //p' /etc/cups/cups-pdf.conf 2>/dev/null | tail -n1)
pdf_output=${pdf_output:-'${HOME}/PDF'}
pdf_output=${pdf_output//'${HOME}'/$HOME}
pdf_output=${pdf_output//'${USER}'/$(id -un)}
export WAIT_SECONDS=120
export WINEPREFIX=$WORK/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
"$(dirname "$0")/../../scripts/wine-prefix.sh" "$WINEPREFIX"
CLEANUP="wineserver -k >/dev/null 2>&1 || true; ${CLEANUP:-true}; rm -f \"$pdf_output\"/Summary_SP-2040*.pdf"
export XDG_CONFIG_HOME="$WORK/config"

windows() { wine "$lister" 2>/dev/null | tr -d '\r'; }
win_path() { winepath -w "$1" 2>/dev/null; }
# The windows titled $1 other than $2, waiting up to 5 s for one.
other_window() {
  local found
  for _ in $(seq 25); do
    found=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | grep -v "^$2\$" | head -n1 || true)
    [ -n "$found" ] && { echo "$found"; return 0; }
    sleep 0.2
  done
  return 1
}
# Waits up to 10 s for window $1 to go.
gone() {
  for _ in $(seq 50); do
    xdotool getwindowname "$1" >/dev/null 2>&1 || return 0
    sleep 0.2
  done
  return 1
}
# Answers the file dialog titled $1 with the path $2.
answer_file_dialog() {
  local dialog
  dialog=$(wait_window "$1" 10) || fail "no file dialog \"$1\""
  xdotool windowfocus --sync "$dialog"
  xdotool key Home shift+End
  xdotool type --delay 15 "$2"
  xdotool key Return
  wait_window_gone "$1" 10 || fail "the file dialog \"$1\" stayed open"
  sleep 0.5
}
save_as() { # designer window, path as the dialog takes it
  press_key "$1" alt+f
  press_key "$1" a
  answer_file_dialog "Save As" "$2"
  # The file is in place once the program has flushed it, which a busy disk can delay.
  local saved=$2
  [[ "$saved" == /* ]] || saved=$(winepath -u "$saved" 2>/dev/null)
  for _ in $(seq 100); do [ -e "$saved" ] && return 0; sleep 0.1; done
  fail "Save As wrote no $saved"
}
open_file() {
  press_key "$1" ctrl+o
  answer_file_dialog Open "$2"
}

# The controls' places (the designer core's table, in the client area of 658 x 337): the page of
# the tabs starts below the tab row, about 8 + 21 pixels down; a click goes to a control's middle.
window_height() { xdotool getwindowgeometry --shell "$1" | sed -n 's/^HEIGHT=//p'; }
page_click() { # window, x, y in the page
  click_at "$1" $((2 + $2)) $(($(window_height "$1") - 337 + 8 + 21 + $3))
}
# The project of the comparison, typed and clicked as a person would: product number, title, an
# icon, one optional button fewer, and two installation buttons with titles in three languages,
# the first with a start command per operating system, the second with one for every system.
compose() {
  local window=$1 dialog
  press_key "$window" ctrl+n
  page_click "$window" 208 50 && xdotool type --delay 15 "SP-2040"
  page_click "$window" 204 74 && xdotool type --delay 15 "ScanPro 2040"
  page_click "$window" 208 122 && xdotool key Down Down Down Return && sleep 0.3
  page_click "$window" 24 256 # Goto www.velmo.com/products: off
  page_click "$window" 110 -10 # the Installation Buttons tab
  local k name titles
  for k in 1 2; do
    page_click "$window" 46 132 # Add
    [ $k = 1 ] && name=Driver || name=Utility
    xdotool type --delay 15 "$name"
    if [ $k = 1 ]; then titles=("Install driver" "Treiber installieren" "Installer le pilote")
    else titles=("Utility" "Werkzeug" "Utilitaire"); fi
    for row in 0 1 2; do
      page_click "$window" 339 $((118 + 21 * row)) && xdotool type --delay 15 "${titles[$row]}"
    done
    page_click "$window" 447 118 # the start commands of English
    dialog=$(wait_window "$name - English" 10) || fail "no start-commands dialog for $name"
    if [ $k = 1 ]; then
      dialog_click "$dialog" 24 96 # OS Dependent
      local system
      for system in 0 1 2 3 4 5 6; do
        dialog_click "$dialog" 244 $((140 + 21 * system)) && xdotool type --delay 10 "drv\\os$system\\setup.exe"
      done
    else
      dialog_click "$dialog" 258 66 && xdotool type --delay 10 "util\\setup.exe /s"
    fi
    dialog_click "$dialog" 228 311 # OK
    wait_window_gone "$name - English" 5 || fail "the start-commands dialog of $name stayed open"
  done
}
# A message box saying $3 over designer $1 ($2 = 1: under Wine, where its text is read back); its
# window is echoed for the Qt designer.
message_box() {
  if [ "$2" = 1 ]; then
    for _ in $(seq 50); do grep -qF "$3" <<<"$(windows)" && return 0; sleep 0.1; done
    return 1
  fi
  other_window "$caption" "$1"
}
# Waits for that box (window $4 of the Qt designer) to go.
message_box_gone() {
  if [ "$2" = 1 ]; then
    for _ in $(seq 50); do grep -qF "$3" <<<"$(windows)" || return 0; sleep 0.1; done
    return 1
  fi
  gone "$4"
}
# The start-command columns, by keys alone: a new project with a button "Scanner"; Windows 11 and
# Windows 11 ARM64 ticked, Windows 3.11 unticked, Windows XP refused (older installers take it); a
# command per column; then Windows 95 kept (No to the question) and Windows 98 removed (Yes) with
# its command. Under Wine ($2 = 1) the boxes' texts are read back.
columns() {
  local window=$1 wine=$2 systems="Operating Systems" box dialog system
  local refusal="The column Windows XP stays: older copies of the installer start its commands on every Windows since XP."
  press_key "$window" ctrl+n
  press_key "$window" alt+i
  press_key "$window" alt+a
  xdotool type --delay 15 "Scanner"
  xdotool key alt+s
  dialog=$(wait_window "$systems" 10) || fail "Alt+S opened no \"$systems\" dialog"
  # The pointer on the dialog, where the keys go back when a message box closes without a
  # window manager.
  move_to "$dialog" 108 8
  xdotool key End space Up Up Up Up Up space Home space Down Down Down Down Down Down space
  box=$(message_box "$window" "$wine" "$refusal") || fail "unticking Windows XP was not refused with the reason"
  xdotool key Return
  message_box_gone "$window" "$wine" "$refusal" "$box" || fail "the refusal stayed"
  xdotool key Return
  wait_window_gone "$systems" 5 || fail "Enter did not close the \"$systems\" dialog"
  page_click "$window" 447 118 # the start commands of English
  box=$(wait_window "Scanner - English" 10) || fail "no start-commands dialog for Scanner"
  dialog_click "$box" 24 96 # OS Dependent
  dialog_click "$box" 244 140
  for system in 95 98 2000 me nt xp 11 arm; do
    xdotool type --delay 10 "os\\$system.exe"
    xdotool key Tab
  done
  dialog_click "$box" 228 311 # OK
  wait_window_gone "Scanner - English" 5 || fail "the start-commands dialog of Scanner stayed open"
  page_click "$window" 600 5 # back to the designer, on the page's background
  xdotool key alt+s
  dialog=$(wait_window "$systems" 10) || fail "the second Alt+S opened no \"$systems\" dialog"
  move_to "$dialog" 108 8
  local question="Buttons have start commands for Windows 95. Remove the column Windows 95 with its commands?"
  xdotool key Home Down space
  box=$(message_box "$window" "$wine" "$question") || fail "unticking Windows 95 with its command asked nothing"
  xdotool key Return # No, the default answer
  message_box_gone "$window" "$wine" "$question" "$box" || fail "the question about Windows 95 stayed"
  question=${question//95/98}
  xdotool key Down space
  box=$(message_box "$window" "$wine" "$question") || fail "unticking Windows 98 with its command asked nothing"
  xdotool key alt+y
  message_box_gone "$window" "$wine" "$question" "$box" || fail "the question about Windows 98 stayed"
  xdotool key Return
  wait_window_gone "$systems" 5 || fail "Enter did not close the \"$systems\" dialog the second time"
}
# The project columns() leaves, saved as $1.
check_columns() {
  "$setupdat" dump "$1" >"$1.json" || fail "the columns' project $1 cannot be read back"
  python3 - "$1.json" <<'PYTHON' || fail "the columns' project is not what was chosen"
import json, sys
got = json.load(open(sys.argv[1]))
english = got["buttons"][0]["languages"][0]
checks = {
    "columns": (got["operatingSystems"], [1, 3, 4, 5, 6, 11, 16]),
    "English's commands": (english["commands"][:7],
                           ["\\os\\95.exe", "\\os\\2000.exe", "\\os\\me.exe", "\\os\\nt.exe",
                            "\\os\\xp.exe", "\\os\\11.exe", "\\os\\arm.exe"]),
    "English's choice": (english["osDependent"], "1"),
}
bad = [f"{name}: {value!r}, not {want!r}" for name, (value, want) in checks.items() if value != want]
print("\n".join(bad), file=sys.stderr)
sys.exit(1 if bad else 0)
PYTHON
}
# Screenshots of both tabs of designer $1, named $2-general.png and $2-buttons.png; at every
# control's place in the core's table something is drawn (a control is not missing).
shoot_tabs() {
  local window=$1 name=$2 page shot top
  for page in tbGeneral:general:30 tbInstallationButtons:buttons:110; do
    page_click "$window" "${page##*:}" -10
    shot="$WORK/$name-$(cut -d: -f2 <<<"$page").png"
    shoot "$window" "$shot"
    top=$(($(window_height "$window") - 337 + 8 + 21))
    while read -r control x y w h; do
      [ "$y" -ge 0 ] || { h=$((h + y)); y=0; }
      # A line of one pixel is looked for a few pixels either side: the pages' origins differ a little.
      [ "$w" -ge 5 ] || { x=$((x - 4)); w=9; }
      [ "$(convert "$shot" -crop "${w}x${h}+$((2 + x))+$((top + y))" +repage -format %k info:)" -ge 2 ] ||
        fail "$name: nothing is drawn where $control lies ($shot)"
    done < <("$places" "${page%%:*}")
  done
}
dialog_click() { # dialog window, x, y in its client area of 383 x 327
  click_at "$1" "$2" $(($(window_height "$1") - 327 + $3))
}

# The control that has the focus in the window titled $1: "<class> <text>", with " hidden" or " out
# of view" after it when the user cannot see it.
focused() {
  windows | awk -v t=" title $1 size " '/^window / { here = index($0, t) > 0 } here && /^  focus / { sub(/^  focus /, ""); print }'
}
expect_focus() { # window title, "<class> <text>", what was done
  local got=""
  for _ in $(seq 15); do
    got=$(focused "$1")
    [ "$got" = "$2" ] && return 0
    sleep 0.2
  done
  fail "$3: the focus is on \"$got\", not on \"$2\""
}

note "the keyboard alone: six Tabs, Ctrl+Tab and typing (the window answers), Alt+G and Alt+I, the lowest language row, the start commands, the focus back after a dialog, the title font left as offered, a refused character, the manual's languages"
start_and_wait "$caption" wine "$designer_exe"
keyboard=$WINDOW
expect_focus "$caption" "Edit " "a new window"
# Without a window manager the keys go where X's input focus is, which a new window need not have
# been given yet: give it before the first key.
xdotool windowfocus --sync "$keyboard"
xdotool key Tab Tab Tab Tab Tab Tab
expect_focus "$caption" "Button Registration Velmo products" "six Tabs (Convenience product comes last)"
ticks=$(windows | grep '\[.\]$')
xdotool key ctrl+Tab
xdotool type a
xdotool key space
expect_focus "$caption" "ListBox " "Ctrl+Tab"
xdotool key alt+g
expect_focus "$caption" "Edit " "Alt+G"
xdotool type --delay 15 "K1"
list=$(windows)
grep -q "^  text Edit K1$" <<<"$list" || fail "what was typed after Alt+G is not in Product Number alone: $list"
[ "$(grep '\[.\]$' <<<"$list")" = "$ticks" ] || fail "keys typed on the Installation Buttons tab changed the General tab"
xdotool key alt+i
expect_focus "$caption" "ListBox " "Alt+I"
xdotool key alt+a
expect_focus "$caption" "Edit Installation Button 1" "Alt+A adds a button"
for _ in $(seq 23); do xdotool key Tab; done
expect_focus "$caption" "Edit " "Tab into the lowest language row (Suomen)"
xdotool type --delay 15 "Suomi"
xdotool key Tab space
commands="Installation Button 1 - Suomen"
wait_window "$commands" 10 >/dev/null || fail "Space on the lowest row's \"...\" opened no start-commands dialog"
expect_focus "$commands" "Button OK" "the start-commands dialog opened"
xdotool key Tab Tab
expect_focus "$commands" "Button OS Independent" "Tab to the choice"
xdotool key Down
expect_focus "$commands" "Button OS Dependent" "Down from OS Independent"
grep -q '^  text Button OS Dependent \[x\]$' <<<"$(windows)" || fail "Down did not choose OS Dependent"
xdotool key Tab
expect_focus "$commands" "Edit " "Tab after the choice"
xdotool type --delay 10 'drv\k0.exe'
xdotool key Tab
xdotool type --delay 10 'drv\k1.exe'
xdotool key Return
wait_window_gone "$commands" 5 || fail "Enter did not close the start-commands dialog"
expect_focus "$caption" "Button ..." "the start-commands dialog closed"
xdotool key alt+g Tab Tab
expect_focus "$caption" "Button ..." "Tab to the title font"
xdotool key space
wait_window Font 10 >/dev/null || fail "no font dialog"
sleep 0.5
xdotool key Return
wait_window_gone Font 5 || fail "Enter did not close the font dialog"
expect_focus "$caption" "Button ..." "the font dialog closed"
xdotool key shift+Tab
xdotool type --delay 40 "A"
xdotool key --delay 40 Zabovedot
xdotool type --delay 40 "B"
expect_focus "$caption" "Edit AB" "a character Windows-1252 lacks typed into the title"
grep -qF "cannot be stored in Title: the setup data file keeps it in Windows-1252." <<<"$(windows)" ||
  fail "the refused character is not told where it is seen: $(windows)"
xdotool key alt+g
for _ in $(seq 8); do xdotool key Tab; done
expect_focus "$caption" "Button Read manual" "Tab to Read manual"
grep -q '^  text Button Read manual \[x\]$' <<<"$(windows)" || fail "a new project has no manual button"
xdotool key Tab space Down Down space
expect_focus "$caption" "VelmoCheckList " "the manual's languages"
shoot "$keyboard" "$WORK/keyboard-general.png"
save_as "$keyboard" "$(win_path "$WORK/keyboard.dat")"
"$setupdat" dump "$WORK/keyboard.dat" >"$WORK/keyboard.json" || fail "the keyboard's project cannot be read back"
python3 - "$WORK/keyboard.json" "$(dirname "$0")/data/composed-project.json" <<'PYTHON' || fail "the keyboard's project is not what was typed"
import json, sys
got = json.load(open(sys.argv[1]))
new = json.load(open(sys.argv[2]))  # a new project's defaults
suomen = got["buttons"][0]["languages"][11]
checks = {
    "product number": (got["productNumber"], "K1"),
    "title": (got["title"], "AB"),
    "title font": (got["titleFont"], new["titleFont"]),
    "Suomen's title": (suomen["title"], "Suomi"),
    "Suomen's choice": (suomen["osDependent"], "1"),
    "Suomen's commands": (suomen["commands"][:3], ["\\drv\\k0.exe", "\\drv\\k1.exe", ""]),
    "manual languages": (got["manualLanguages"], [got["manualLanguageChoices"][0], got["manualLanguageChoices"][2]]),
    "run after reboot": (got["runAfterReboot"], new["runAfterReboot"]),
}
bad = [f"{name}: {value!r}, not {want!r}" for name, (value, want) in checks.items() if value != want]
print("\n".join(bad), file=sys.stderr)
sys.exit(1 if bad else 0)
PYTHON

note "a change of the monitor's dots per inch (as Windows sends it): the window and its controls scaled, the focus kept, and back at 96 dpi the window as it was, its rows scrolled as before"
places() { wine "$lister" places "$caption" 2>/dev/null | tr -d '\r'; }
press_key "$keyboard" alt+i
expect_focus "$caption" "ListBox " "Alt+I before the DPI change"
# No tip over the pictures compared: the pointer away from the window, and the refused
# character's tip gone (it shows for eight seconds).
read -r screen_width screen_height < <(xdotool getdisplaygeometry)
xdotool mousemove "$((screen_width - 1))" "$((screen_height - 1))"
for _ in $(seq 50); do
  grep -q "cannot be stored in Title" <<<"$(windows)" || break
  sleep 0.2
done
sleep 0.5
before=$(places)
shoot "$keyboard" "$WORK/dpi-96.png"
wine "$lister" dpi "$caption" 96 144 || fail "the DPI change could not be sent"
grep -q "title $caption size 987x506$" <<<"$(windows)" || fail "at 144 dpi the client area is not 987 x 506: $(windows)"
expect_focus "$caption" "ListBox " "the DPI change"
python3 - "$before" "$(places)" <<'PYTHON' || fail "the controls are not scaled to 144 dpi"
import sys
def sizes(listing):
    found = {}
    for line in listing.splitlines():
        head, size = line.rsplit(" ", 1)
        found.setdefault(head.rsplit(" ", 1)[0], tuple(map(int, size.split("x"))))
    return found
small, large = sizes(sys.argv[1]), sizes(sys.argv[2])
bad = []
for control in ("place Button &Add", "place Button Operating &Systems...", "place Edit Suomi"):
    want = tuple(round(n * 1.5) for n in small[control])
    got = large.get(control)
    if not got or any(abs(g - w) > 1 for g, w in zip(got, want)):
        bad.append(f"{control}: {got} at 144 dpi, {small[control]} at 96")
print("\n".join(bad), file=sys.stderr)
sys.exit(1 if bad else 0)
PYTHON
wine "$lister" dpi "$caption" 144 96 || fail "the DPI change back could not be sent"
[ "$(places)" = "$before" ] || fail "back at 96 dpi the controls lie elsewhere: $(diff <(echo "$before") <(places))"
shoot "$keyboard" "$WORK/dpi-96-again.png"
# A tab row drawn anew may shade its edge one step of 255 otherwise.
differing=$(compare -metric AE -fuzz 1% "$WORK/dpi-96.png" "$WORK/dpi-96-again.png" null: 2>&1 || true)
[ "$differing" = 0 ] || fail "back at 96 dpi the window looks otherwise ($differing pixels)"

press_key "$keyboard" alt+f
press_key "$keyboard" x
wait_window_gone "$caption" 10 || fail "the designer did not end after saving"

note "the window: its caption, class and client area, its menu and both tabs"
# As the maker's staff keep it: the programs in one folder, where publishing finds Setup.exe and
# the download program's unpacker.
mkdir -p "$WORK/programs"
cp "$designer_exe" "$setup_exe" "$unpacker" "$WORK/programs/"
start_and_wait "$caption" wine "$WORK/programs/$(basename "$designer_exe")"
window=$WINDOW
list=$(windows)
grep -q "class VelmoDesignerWindow title $caption size 658x337\$" <<<"$list" || fail "no 658 x 337 designer window: $list"
for text in "Product Number" "Copyright Year" "Goto www.velmo.com/products" "Languages manual" "Location Acrobat Reader"; do
  grep -q "  text Static $text\$\|  text Button $text \[.\]\$" <<<"$list" || fail "the General tab shows no \"$text\""
done
xprop -id "$window" _NET_WM_ICON | grep -q 'Icon (' || fail "the designer window has no icon"

note "Open of the demo disc's Setup.dat, then Save As: the same bytes"
mkdir -p "$WORK/files"
"$setupdat" build "$examples/demo-disc.json" "$WORK/files/demo.dat" >/dev/null
open_file "$window" "$(win_path "$WORK/files/demo.dat")"
list=$(windows)
for shown in "Edit VS1200" "Edit ScanPro 1200" "Edit 2026" "ComboBox Velmo_Scanner" "Button Convenience product \[ \]" \
             "Button Registration Velmo products \[x\]" 'Edit \\ACROBAT\\READER\\ACRORD32.EXE'; do
  grep -q "^  text $shown\$" <<<"$list" || fail "the opened demo shows no \"$shown\": $list"
done
save_as "$window" "$(win_path "$WORK/files/again.dat")"
cmp "$WORK/files/demo.dat" "$WORK/files/again.dat" || fail "Save As of the opened demo changed its bytes"

note "a damaged file: the message, and the project that was open stays"
head -c 300 "$WORK/files/demo.dat" >"$WORK/files/damaged.dat"
open_file "$window" "$(win_path "$WORK/files/damaged.dat")"
box=$(other_window "$caption" "$window") || fail "no message about the damaged file"
grep -q "Error reading file" <<<"$(windows)" || fail "the message does not say the file cannot be read: $(windows)"
press_key "$box" Return
save_as "$window" "$(win_path "$WORK/files/kept.dat")"
cmp "$WORK/files/demo.dat" "$WORK/files/kept.dat" || fail "the damaged file replaced the open project"

note "clicks and keys of a new project in SetupDesigner.exe, saved with Save As"
compose "$window"
shoot_tabs "$window" win32
save_as "$window" "$(win_path "$WORK/files/win32.dat")"
# The project as the test describes it: the defaults of a new project this year, and what was typed.
sed "s/@YEAR@/$(date +%Y)/" "$(dirname "$0")/data/composed-project.json" >"$WORK/files/composed.json"
"$setupdat" build "$WORK/files/composed.json" "$WORK/files/composed.dat" >/dev/null
cmp "$WORK/files/composed.dat" "$WORK/files/win32.dat" || {
  diff <("$setupdat" dump "$WORK/files/composed.dat") <("$setupdat" dump "$WORK/files/win32.dat") | head -n 40 >&2
  fail "SetupDesigner.exe did not write the project that was typed"
}

note "Preview: the installer window from the controls, modal over the designer"
press_key "$window" ctrl+w
preview=$(wait_window "Velmo Software Installer v4.0" 20) || fail "no preview window"
sleep 1
list=$(windows)
designer_handle=$(awk -v c="$caption" '$0 ~ "class VelmoDesignerWindow title " c { print $2 }' <<<"$list")
grep -q "^window [0-9a-f]* owner $designer_handle class VelmoInstallerWindow title Velmo Software Installer v4.0 size 646x442\$" \
  <<<"$list" || fail "the preview is not the installer window owned by the designer: $list"
grep -q "class VelmoDesignerWindow title $caption size 658x337 disabled\$" <<<"$list" ||
  fail "the designer takes input while the preview shows: $list"
move_to "$preview" 632 150 # the pointer on the background
shoot "$preview" "$WORK/preview.png"
expect_colour "$WORK/preview.png" 400 5 255,0,0 # the red look
wine "$lister" close "Velmo Software Installer v4.0"
wait_window_gone "Velmo Software Installer v4.0" 10 || fail "the preview did not close"
# Setup.exe on a disc holding the saved project shows the same pixels.
mkdir -p "$WORK/disc"
cp "$setup_exe" "$WORK/disc/Setup.exe"
cp "$WORK/files/win32.dat" "$WORK/disc/Setup.dat"
start_and_wait "Velmo Software Installer v4.0" wine "$WORK/disc/Setup.exe"
move_to "$WINDOW" 632 150
shoot "$WINDOW" "$WORK/setup-exe.png"
wine "$lister" close "Velmo Software Installer v4.0"
wait_window_gone "Velmo Software Installer v4.0" 10 || fail "Setup.exe did not close"
differing=$(compare -metric AE "$WORK/preview.png" "$WORK/setup-exe.png" "$WORK/preview-diff.png" 2>&1 || true)
[ "$differing" = 0 ] || fail "the preview differs from Setup.exe in $differing pixels (see $WORK/preview-diff.png)"
grep -q "class VelmoDesignerWindow title $caption size 658x337\$" <<<"$(windows)" ||
  fail "the designer takes no input after the preview: $(windows)"

note "Publish disc...: the check's findings, No writes nothing, Yes writes the disc's three files, signed by a sign command, and its image"
# The sign command lays a copy signed beforehand on the staged Setup.exe and says which file it got.
openssl req -x509 -newkey rsa:2048 -nodes -keyout "$WORK/key.pem" -out "$WORK/cert.pem" -days 30 \
  -subj "/CN=Velmo Test Signing/O=Velmo Test" >/dev/null 2>&1 || fail "no test certificate"
openssl pkcs12 -export -inkey "$WORK/key.pem" -in "$WORK/cert.pem" -out "$WORK/cert.p12" -passout pass:test 2>/dev/null
osslsigncode sign -pkcs12 "$WORK/cert.p12" -pass test -h sha256 -in "$setup_exe" -out "$WORK/signed.exe" >/dev/null ||
  fail "osslsigncode could not sign Setup.exe"
sign_command="copy /y \"$(win_path "$WORK/signed.exe")\" {file} >nul && echo staged {file}"
disc=$WORK/published
mkdir -p "$disc/sub"
ln -s /etc/hostname "$disc/outside"
ln -s .. "$disc/sub/up"
mkfifo "$disc/pipe"
page_click "$window" 600 5
press_key "$window" alt+f
xdotool key Down Down Down Down Down Return # Publish disc...
dialog=$(wait_window "Publish Disc" 10) || fail "no Publish Disc dialog"
grep -qxF "  text Edit $(win_path "$WORK/files")" <<<"$(windows)" ||
  fail "the dialog does not propose the saved project's folder: $(windows)"
xdotool windowfocus --sync "$dialog"
xdotool key Home shift+End
xdotool type --delay 15 "$(win_path "$disc")"
xdotool key Tab
sleep 1
list=$(windows)
for finding in '\outside: a symbolic link to Z:\etc\hostname, outside the disc folder' \
               '\pipe: a FIFO: a disc holds files and folders only' \
               '\sub\up: leads back into \, a folder that holds it: a loop' \
               'drv\os0\setup.exe is missing' \
               "This build signs with a sign command, not a certificate file: give your signing tool's command."; do
  grep -qF "$finding" <<<"$list" || fail "the Publish Disc dialog does not show \"$finding\": $list"
done
# The image beside the folder, as proposed, under a label of the user's.
xdotool key alt+i
xdotool key alt+l
expect_focus "Publish Disc" "Edit " "Alt+L to the volume label"
xdotool type --delay 10 "Driver Disc"
xdotool key alt+m
expect_focus "Publish Disc" "Edit " "Alt+M to the sign command"
xdotool type --delay 10 "$sign_command"
shoot "$dialog" "$WORK/publish.png"
press_key "$dialog" alt+p
box=$(other_window "Publish Disc" "$dialog") || fail "no question before publishing a folder with findings"
grep -qF "Publish the disc anyway?" <<<"$(windows)" || fail "the question is not whether to publish anyway: $(windows)"
press_key "$box" n
gone "$box" || fail "the question stayed"
[ ! -e "$disc/Setup.dat" ] || fail "No to the question wrote the disc"
press_key "$dialog" alt+p
box=$(other_window "Publish Disc" "$dialog") || fail "no question before publishing the second time"
press_key "$box" y
told=""
for _ in $(seq 50); do
  grep -qF "The disc is published in $(win_path "$disc")." <<<"$(windows)" && { told=1; break; }
  sleep 0.2
done
[ -n "$told" ] || fail "publishing did not say it was done: $(windows)"
grep -qF "The sign command said:" <<<"$(windows)" || fail "the sign command's output is not shown: $(windows)"
grep -q "staged \"[A-Z]:\\\\.*\\\\Setup.exe\"" <<<"$(windows)" ||
  fail "the sign command did not get the staged copy's path: $(windows)"
press_key "$(other_window "Publish Disc" "$dialog")" Return
wait_window_gone "Publish Disc" 10 || fail "the Publish Disc dialog stayed open after publishing"
# The files setupdat writes for the same project and program.
mkdir -p "$WORK/by-setupdat"
"$setupdat" publish "$WORK/files/win32.dat" "$WORK/by-setupdat" --force --setup-exe "$setup_exe" \
  --sign-command "cp '$WORK/signed.exe' {file}" >/dev/null 2>&1 || fail "setupdat could not publish the project"
for file in Setup.dat autorun.inf Setup.exe; do
  cmp "$disc/$file" "$WORK/by-setupdat/$file" || fail "the published $file differs from setupdat's"
done
cmp "$disc/Setup.dat" "$WORK/files/win32.dat" || fail "the published Setup.dat is not the project"
cmp "$disc/Setup.exe" "$WORK/signed.exe" || fail "the published Setup.exe is not the signed copy"
# The image holds the folder's own files, what the findings named left out, under the label typed.
[ -s "$WORK/published.iso" ] || fail "no image beside the published folder"
(cd "$disc" && find . -type f -print0 | xargs -0 sha256sum) | sed 's|^\([0-9a-f]*\)  \./|\1 /|' | LC_ALL=C sort >"$WORK/disc.list"
"$(dirname "$0")/iso-listing.sh" "$WORK/published.iso" 7z | sed 's/^7z //' >"$WORK/image.list"
diff "$WORK/disc.list" "$WORK/image.list" >"$WORK/diff" || fail "the image holds another tree: $(head -n 20 "$WORK/diff")"
isoinfo -d -J -i "$WORK/published.iso" | grep -qx "Volume id: Driver Disc" ||
  fail "the image's label is not the one typed: $(isoinfo -d -J -i "$WORK/published.iso" | head -n 3)"
# The command is the user's own setting, for the next publishing; it is not in the project.
wine reg query 'HKCU\Software\Velmo\SoftwareInstallerDesigner' /v SignCommand 2>/dev/null | tr -d '\r' |
  grep -qF "$sign_command" || fail "the sign command is not kept in the user's settings"
grep -qF "signed.exe" "$disc/Setup.dat" && fail "the sign command went into the project"

note "Publish disc... again, unsigned, as a download program: Alt+D, the program proposed beside the folder"
press_key "$window" alt+f
xdotool key Down Down Down Down Down Return # Publish disc...
dialog=$(wait_window "Publish Disc" 10) || fail "no Publish Disc dialog"
xdotool windowfocus --sync "$dialog"
xdotool key Home shift+End
xdotool type --delay 15 "$(win_path "$disc")"
xdotool key alt+m ctrl+a BackSpace alt+d
# The proposal follows the folder once the dialog has taken the keys.
proposed=""
for _ in $(seq 50); do
  grep -qxF "  text Edit $(win_path "$WORK/published.exe")" <<<"$(windows)" && { proposed=1; break; }
  sleep 0.1
done
[ -n "$proposed" ] || fail "the dialog does not propose the download program beside the folder: $(windows)"
press_key "$dialog" alt+p
box=$(other_window "Publish Disc" "$dialog") || fail "no question before publishing the download program"
press_key "$box" y
told=""
for _ in $(seq 100); do
  grep -qF "Its download program is $(win_path "$WORK/published.exe")." <<<"$(windows)" && { told=1; break; }
  sleep 0.2
done
[ -n "$told" ] || fail "publishing did not say the download program was made: $(windows)"
press_key "$(other_window "Publish Disc" "$dialog")" Return
wait_window_gone "Publish Disc" 10 || fail "the Publish Disc dialog stayed open after publishing"
# The same program, byte for byte, as setupdat makes of the same folder.
VELMO_SETUP_DOWNLOAD_EXE=$unpacker "$setupdat" publish "$WORK/files/win32.dat" "$disc" --force --setup-exe "$setup_exe" \
  --download "$WORK/by-setupdat.exe" >/dev/null 2>&1 || fail "setupdat could not make the download program"
cmp "$WORK/published.exe" "$WORK/by-setupdat.exe" || fail "SetupDesigner.exe's download program differs from setupdat's"

if [ $printing = 1 ]; then
  note "Print: the summary on the default printer, through Wine's spooler to the print server"
  rm -f "$pdf_output"/Summary_SP-2040*.pdf
  page_click "$window" 600 5 # back to the designer, on the page's background
  press_key "$window" ctrl+p
  printed=""
  for _ in $(seq 300); do
    printed=$(ls "$pdf_output"/Summary_SP-2040*.pdf 2>/dev/null | head -n1 || true)
    [ -n "$printed" ] && pdfinfo "$printed" >/dev/null 2>&1 && break
    printed=""
    sleep 0.2
  done
  if [ -z "$printed" ]; then
    import -window root "$WORK/print-failed.png"
    fail "no printed PDF in $pdf_output: $(windows; grep -v '^W' "$WORK/cups/log/error_log" 2>/dev/null | tail -n 5)"
  fi
  cp "$printed" "$WORK/win32-printed.pdf"
fi

note "Exit with a change: the save prompt, and No leaves without writing"
page_click "$window" 340 58 && xdotool type "X" # the selected button's name
before=$(md5sum <"$WORK/files/win32.dat")
press_key "$window" alt+f
press_key "$window" x
prompt=$(other_window "$caption" "$window") || fail "no save prompt"
grep -q "Do you want to save the changes to the file" <<<"$(windows)" || fail "the prompt does not ask to save: $(windows)"
press_key "$prompt" n
wait_window_gone "$caption" 10 || fail "the designer did not end"
[ "$(md5sum <"$WORK/files/win32.dat")" = "$before" ] || fail "No to the prompt wrote the file"

note "the same clicks and keys in the Qt designer: the same bytes"
start_and_wait "$caption" "$qt_designer"
qt_window=$WINDOW
compose "$qt_window"
shoot_tabs "$qt_window" qt
save_as "$qt_window" "$WORK/files/qt.dat"
cmp "$WORK/files/win32.dat" "$WORK/files/qt.dat" || {
  diff <("$setupdat" dump "$WORK/files/win32.dat") <("$setupdat" dump "$WORK/files/qt.dat") | head -n 40 >&2
  fail "the two designers wrote different files"
}

if [ $printing = 1 ]; then
  note "the printed page's text is the Qt designer's summary of the same project"
  # The Qt designer's own PDF: the print server's conversion of a Qt job keeps no text to compare.
  press_key "$qt_window" alt+f
  xdotool key Down Down Down Down Down Return # Export Summary as PDF...
  answer_file_dialog "Export Summary as PDF" "$WORK/qt-summary.pdf"
  # The same lines; Wine's printer driver names the hyphen's glyph as a soft hyphen, and a rule of
  # dashes is as wide as the page.
  summary_text() { pdftotext -layout "$1" - | sed 's/\xc2\xad/-/g; s/[[:space:]]\+/ /g; s/^ //; s/ $//; s/-\{10,\}/----------/' | grep -v '^$'; }
  diff <(summary_text "$WORK/qt-summary.pdf") <(summary_text "$WORK/win32-printed.pdf") >"$WORK/print.diff" ||
    fail "the printed summary differs from the Qt designer's: $(head -n 20 "$WORK/print.diff")"
  grep -q "ScanPro 2040" <(summary_text "$WORK/win32-printed.pdf") || fail "the printed summary does not name the title"
fi

note "the start-command columns: the same keys in both designers, the same bytes"
columns "$qt_window" 0
save_as "$qt_window" "$WORK/files/columns-qt.dat"
check_columns "$WORK/files/columns-qt.dat"
press_key "$qt_window" alt+f
press_key "$qt_window" x
wait_window_gone "$caption" 10 || fail "the Qt designer did not end after saving"
start_and_wait "$caption" wine "$designer_exe"
expect_focus "$caption" "Edit " "a new window"
columns "$WINDOW" 1
save_as "$WINDOW" "$(win_path "$WORK/files/columns-win32.dat")"
cmp "$WORK/files/columns-qt.dat" "$WORK/files/columns-win32.dat" || {
  diff "$WORK/files/columns-qt.dat.json" <("$setupdat" dump "$WORK/files/columns-win32.dat") | head -n 40 >&2
  fail "the two designers wrote different columns"
}

echo PASS

#!/usr/bin/env bash
# The Qt designer under Xvfb: its window class, Escape that does not close it, File > Publish disc...
# into a disc folder, and Exit through the save prompt once something was typed.
# Usage: qt-designer.sh DESIGNER_PROGRAM
source "$(dirname "$0")/lib.sh"
designer=$1

start_display
export XDG_CONFIG_HOME="$WORK/config"
export VELMO_SETUP_EXE="$WORK/Setup.exe"
start_and_wait "Velmo Software Installer Designer" "$designer"
window=$WINDOW

note "window class"
expect_window_class "$window" SetupDesigner "Velmo Software Installer Designer"

note "typing a title, then Escape, which does not close the window"
eval "$(xdotool getwindowgeometry --shell "$window")"
menu=$((HEIGHT - 337)) # the menu bar above the fixed client area
click_at "$window" 150 $((menu + 8 + 20 + 64 + 10))
xdotool type --delay 50 "ScanPro"
press_key "$window" Escape
sleep 0.5
[ "$(xdotool search --onlyvisible --name '^Velmo Software Installer Designer$' | wc -l)" = 1 ] ||
  fail "Escape closed the window or opened a prompt"

note "File > Publish disc...: No to the save prompt, the disc folder typed, Publish, and Yes to publish anyway"
mkdir -p "$WORK/disc/Driver"
echo "keep" >"$WORK/disc/Driver/readme.txt"
printf 'MZ' >"$WORK/Setup.exe"
press_key "$window" alt+f
press_key "$window" Up # from the top to Exit, then up past the separator
press_key "$window" Up
press_key "$window" Return
sleep 1
prompt=$(xdotool search --onlyvisible --name '^Velmo Software Installer Designer$' | grep -v "^$window\$" | head -n1)
[ -n "$prompt" ] || fail "no save prompt before publishing"
press_key "$prompt" n
dialog=$(wait_window "Publish Disc" 5) || fail "no Publish Disc dialog"
sleep 0.5
click_at "$dialog" 250 21
xdotool type --delay 20 "$WORK/disc"
press_key "$dialog" Tab
shoot "$dialog" "$WORK/publish.png"
expect_colour_in "$WORK/publish.png" 10 140 400 40 "0,0,0" # the findings: the reader is missing
press_key "$dialog" Return
question=$(xdotool search --onlyvisible --name '^Publish Disc$' | grep -v "^$dialog\$" | head -n1)
[ -n "$question" ] || fail "no question about the findings"
press_key "$question" y
sleep 1
[ -f "$WORK/disc/Setup.exe" ] && [ -f "$WORK/disc/Setup.dat" ] && [ -f "$WORK/disc/autorun.inf" ] ||
  fail "the disc folder holds $(ls "$WORK/disc")"
grep -q "^open=Setup.exe" "$WORK/disc/autorun.inf" || fail "autorun.inf: $(cat "$WORK/disc/autorun.inf")"
done_box=$(xdotool search --onlyvisible --name '^Publish Disc$' | grep -v "^$dialog\$" | head -n1)
[ -n "$done_box" ] || fail "no message that the disc is published"
press_key "$done_box" Return
wait_window_gone "Publish Disc" 5 || fail "the Publish Disc dialog stayed open"

note "Exit asks to save the change; No ends the program"
press_key "$window" alt+f
press_key "$window" x
sleep 1
prompts=$(xdotool search --onlyvisible --name '^Velmo Software Installer Designer$' | grep -v "^$window\$" || true)
[ -n "$prompts" ] || fail "no save prompt"
shoot "$(echo "$prompts" | head -n1)" "$WORK/prompt.png"
press_key "$(echo "$prompts" | head -n1)" n
for _ in $(seq 50); do kill -0 "$LAST_PID" 2>/dev/null || break; sleep 0.1; done
kill -0 "$LAST_PID" 2>/dev/null && fail "the designer did not end"
echo "PASS"

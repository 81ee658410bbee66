#!/usr/bin/env bash
# The Qt designer under Xvfb: its window class, Escape that does not close it, and Exit through the
# save prompt once something was typed.
# Usage: qt-designer.sh DESIGNER_PROGRAM
source "$(dirname "$0")/lib.sh"
designer=$1

start_display
export XDG_CONFIG_HOME="$WORK/config"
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

#!/usr/bin/env bash
# The Qt installer on the demo disc under Xvfb, driven as a person would: its window class and
# caption, the red look, the lamp that lights under the pointer, Escape that does not close it, a
# double-click that starts the setup program once, and Exit that closes it and forgets the language.
# Usage: qt-installer.sh SETUP_PROGRAM SETUPDAT EXAMPLES_DIR
source "$(dirname "$0")/lib.sh"
setup=$1 setupdat=$2 examples=$3

start_display
disc="$WORK/disc"
cp -a "$examples/disc" "$disc"
"$setupdat" build "$examples/demo-disc.json" "$disc/Setup.dat"
cp "$setup" "$disc/Setup"
export XDG_CONFIG_HOME="$WORK/config" XDG_RUNTIME_DIR="$WORK/runtime"
mkdir -p "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
log="$XDG_RUNTIME_DIR/velmo-demo-disc.log"
stored="$XDG_CONFIG_HOME/Velmo/SoftwareInstaller.conf"

start_and_wait "Velmo Software Installer v4.0" "$disc/Setup"
window=$WINDOW

note "window class and caption"
expect_window_class "$window" Setup "Velmo Software Installer"
eval "$(xdotool getwindowgeometry --shell "$window")"
[ "$WIDTH" = 646 ] && [ "$HEIGHT" = 442 ] || fail "client area ${WIDTH}x$HEIGHT"

note "the red look, the unlit lamp"
shoot "$window" "$WORK/shown.png"
expect_colour "$WORK/shown.png" 400 5 255,0,0        # top bar
expect_colour "$WORK/shown.png" 10 430 0,0,0         # bottom strip
expect_colour "$WORK/shown.png" 269 114 223,0,43     # lamp of the first button
grep -q '^Language=' "$stored" || fail "no stored language in $stored"

note "the lamp lights under the pointer"
move_to "$window" 370 119
expect_colour_soon "$window" "$WORK/lit.png" 269 114 163,10,31

note "Escape does not close the menu"
press_key "$window" Escape
xdotool search --onlyvisible --name '^Velmo Software Installer v4.0$' >/dev/null || fail "Escape closed the window"

note "a double-click starts the setup program once"
click_at "$window" 370 207 2
wait_lines "$log" 1 'Acrobat Reader setup ran' || fail "the setup program did not run"
sleep 1 # time for a second start, which must not come
[ "$(grep -c 'Acrobat Reader setup ran' "$log" 2>/dev/null || true)" = 1 ] || fail "the setup program ran $(grep -c . "$log" 2>/dev/null || echo 0) times"

note "Exit closes the menu and forgets the language"
click_at "$window" 370 382
wait_window_gone "Velmo Software Installer v4.0" || fail "Exit did not close the window"
for _ in $(seq 50); do kill -0 "$LAST_PID" 2>/dev/null || break; sleep 0.1; done
kill -0 "$LAST_PID" 2>/dev/null && fail "the program did not end"
! grep -q '^Language=' "$stored" 2>/dev/null || fail "the stored language is still there"
echo "PASS"

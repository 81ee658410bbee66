#!/usr/bin/env bash
# The two front ends show the same screen: for discs of 1 to 15 buttons in 1 to 12 languages, plain
# and convenience, Setup.exe under Wine and the Qt program under Xvfb are screenshot on the same
# disc and compared. Outside the texts (the title's letters, the captions, the copyright and maker
# lines, the logo's and slogan's lettering and the language box, which each system draws in its own
# way) the two pictures agree within a few pixels; the lamps, bars and frames of every button agree
# at their places.
# Usage: compare-screens.sh SETUP_EXE LISTWINDOWS_EXE QT_SETUP MAKEDISC
source "$(dirname "$0")/lib.sh"
setup_exe=$1 lister=$2 qt_setup=$3 makedisc=$4
for tool in "$qt_setup" "$makedisc"; do [ -x "$tool" ] || fail "no $tool (the native build makes it)"; done

start_display
# The first Windows program of a fresh prefix waits for Wine to set up its desktop.
export WAIT_SECONDS=120
# A prefix of its own, made with this display: one made without a display keeps its windows off it.
export WINEPREFIX=$WORK/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wineboot -i >/dev/null 2>&1
CLEANUP='wineserver -k >/dev/null 2>&1 || true'
export XDG_CONFIG_HOME="$WORK/config"
title='Velmo Software Installer v4.0'

# Screenshot of a front end's window on the disc, the pointer resting on the background. The
# window found first can give way to another while the program starts (seen once in a few hundred
# starts: the next call found no such window), so the window is looked up again for each try.
shoot_front_end() {
  local picture=$1 attempt
  shift
  start_and_wait "$title" "$@"
  for attempt in 1 2 3; do
    WINDOW=$(wait_window "$title" 10) || fail "the window \"$title\" went away"
    if move_to "$WINDOW" 632 150 2>/dev/null && sleep 0.5 && shoot "$WINDOW" "$picture" 2>/dev/null; then
      return 0
    fi
    sleep 1
  done
  fail "no screenshot of \"$title\""
}

differences=""
for disc in "1 1" "4 6" "7 7" "8 12" "9 3 convenience" "12 2" "15 12" "2 12"; do
  set -- $disc
  note "$1 buttons in $2 languages ${3:-}"
  folder="$WORK/disc-$1-$2${3:+-$3}"
  mkdir -p "$folder"
  mapfile -t places < <("$makedisc" "$folder/Setup.dat" "$@")
  cp "$qt_setup" "$folder/Setup"
  cp "$setup_exe" "$folder/Setup.exe"

  shoot_front_end "$folder/qt.png" "$folder/Setup"
  kill "$LAST_PID"
  wait_window_gone "$title" 10 || fail "the Qt window did not close"
  ln -sfn "$folder" "$WINEPREFIX/dosdevices/e:"
  wine reg delete 'HKLM\Software\Velmo\SoftwareInstaller' /f >/dev/null 2>&1 || true
  shoot_front_end "$folder/win32.png" wine 'E:\Setup.exe'
  wine "$lister" close "$title"
  wait_window_gone "$title" 10 || fail "Setup.exe did not close"

  # The texts covered, the rest compared.
  masks=(-fill black -draw "rectangle 0,0 151,68" -draw "rectangle 0,417 645,441" -draw "rectangle 168,12 629,62"
         -draw "rectangle 0,383 152,410" -draw "rectangle 18,85 123,105")
  lamp=$([ "${3:-}" = convenience ] && echo 191,223,0 || echo 223,0,43)
  for place in "${places[@]}"; do
    read -r x y <<<"$place"
    masks+=(-draw "rectangle $((x + 54)),$((y + 15)) $((x + 201)),$((y + 42))")
    for front in qt win32; do
      expect_colour "$folder/$front.png" $((x + 24)) $((y + 24)) "$lamp"       # the unlit lamp
      expect_colour "$folder/$front.png" $((x + 205)) $((y + 29)) 0,0,0        # the bar's round end
      expect_colour "$folder/$front.png" $((x + 52)) $((y + 29)) 0,0,0         # the bar, in the gap
    done
  done
  for front in qt win32; do
    convert "$folder/$front.png" "${masks[@]}" "$folder/$front-masked.png"
  done
  differing=$(compare -metric AE -fuzz 25% "$folder/qt-masked.png" "$folder/win32-masked.png" "$folder/diff.png" 2>&1 || true)
  echo "   $differing pixels differ outside the texts"
  differences+="$disc: $differing; "
  [ "$differing" -le 1500 ] || fail "the screens differ in $differing pixels (see $folder/diff.png)"
done
echo "PASS ($differences)"

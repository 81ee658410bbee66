#!/usr/bin/env bash
# Starts a program and returns as soon as a visible window with the given caption is on the screen,
# then ends the program: timed as a whole, it gives the time from start to window shown.
#   time-to-window.sh CAPTION PROGRAM [ARG ...]
# Needs DISPLAY; the same polling (every 10 ms) weighs on every program timed with it.
set -euo pipefail
caption=$1
shift
"$@" >/dev/null 2>&1 &
pid=$!
pattern="^$(printf '%s' "$caption" | sed 's/[][\.*^$()+?{}|]/\\&/g')\$"
for _ in $(seq 3000); do
  if xdotool search --onlyvisible --name "$pattern" >/dev/null 2>&1; then
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    exit 0
  fi
  kill -0 "$pid" 2>/dev/null || { echo "the program ended without showing \"$caption\"" >&2; exit 1; }
  sleep 0.01
done
kill "$pid" 2>/dev/null || true
echo "no window \"$caption\" within 30 s" >&2
exit 1

# Helpers of the tests that drive the real programs under Xvfb, as a person would: start a private X
# server, find a window by its caption, move and click the pointer, type keys, take screenshots and
# probe their pixels. Sourced by the test scripts of this folder.

set -euo pipefail

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

note() {
  echo "-- $*"
}

# Starts Xvfb on a free display, exports DISPLAY, and stops it (and whatever else the test
# started, and what $CLEANUP says) when the script ends. A fresh folder for the test's files is in
# $WORK; KEEP_SHOTS=1 keeps it when the test fails, KEEP_SHOTS=always in any case.
start_display() {
  WORK=$(mktemp -d)
  export WORK
  trap 'stop_all' EXIT
  local fd_file="$WORK/display" attempt
  # A server that named its display but takes no connections is replaced by a new one.
  for attempt in 1 2 3; do
    : >"$fd_file"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fd_file" >/dev/null 2>&1 &
    XVFB_PID=$!
    for _ in $(seq 100); do
      [ -s "$fd_file" ] && break
      sleep 0.1
    done
    if [ -s "$fd_file" ]; then
      export DISPLAY=":$(head -n1 "$fd_file")"
      for _ in $(seq 50); do
        xdotool getdisplaygeometry >/dev/null 2>&1 && return 0
        sleep 0.1
      done
    fi
    kill "$XVFB_PID" 2>/dev/null || true
    wait "$XVFB_PID" 2>/dev/null || true
  done
  fail "Xvfb did not start"
}

stop_all() {
  local status=$?
  [ -n "${CLEANUP:-}" ] && eval "$CLEANUP"
  for pid in ${STARTED_PIDS:-}; do kill "$pid" 2>/dev/null || true; done
  kill "$XVFB_PID" 2>/dev/null || true
  if { [ $status -ne 0 ] && [ -n "${KEEP_SHOTS:-}" ]; } || [ "${KEEP_SHOTS:-}" = always ]; then
    echo "screenshots kept in $WORK" >&2
  else
    rm -rf "$WORK"
  fi
}

# Runs a program in the background and remembers it for the clean-up; its PID is in $LAST_PID.
start_program() {
  "$@" >"$WORK/program.log" 2>&1 &
  LAST_PID=$!
  STARTED_PIDS="${STARTED_PIDS:-} $LAST_PID"
}

# The id of the first visible window whose name is exactly $1, waiting up to $2 seconds (default 30).
wait_window() {
  local name=$1 limit=${2:-30} id
  for _ in $(seq $((limit * 10))); do
    id=$(xdotool search --onlyvisible --name "^$(printf '%s' "$name" | sed 's/[][\.*^$()+?{}|]/\\&/g')\$" 2>/dev/null | head -n1 || true)
    if [ -n "$id" ]; then
      echo "$id"
      return 0
    fi
    sleep 0.1
  done
  return 1
}

# Succeeds once no visible window is named $1, within $2 seconds (default 10).
wait_window_gone() {
  local name=$1 limit=${2:-10}
  for _ in $(seq $((limit * 10))); do
    xdotool search --onlyvisible --name "^$name\$" >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  return 1
}

# Saves a screenshot of window $1 as PNG file $2.
shoot() {
  xwd -silent -id "$1" | convert xwd:- "$2"
}

# The colour of pixel ($2, $3) of PNG file $1, as "r,g,b".
pixel() {
  convert "$1" -format "%[fx:int(255*p{$2,$3}.r)],%[fx:int(255*p{$2,$3}.g)],%[fx:int(255*p{$2,$3}.b)]" info:
}

# Succeeds when colour "r,g,b" $1 is within 40 of "r,g,b" $2 in each channel.
colour_near() {
  local r g b wr wg wb
  IFS=, read -r r g b <<<"$1"
  IFS=, read -r wr wg wb <<<"$2"
  for pair in "$r $wr" "$g $wg" "$b $wb"; do
    set -- $pair
    local d=$(($1 - $2))
    [ ${d#-} -le 40 ] || return 1
  done
}

# Fails unless pixel ($2, $3) of $1 is within 40 of the colour "r,g,b" $4 in each channel.
expect_colour() {
  local file=$1 x=$2 y=$3 want=$4 got
  got=$(pixel "$file" "$x" "$y")
  colour_near "$got" "$want" || fail "pixel $x,$y of $(basename "$file") is $got, not about $want"
}

# Shoots window $1 into $2 until pixel ($3, $4) is about "r,g,b" $5, for up to 10 seconds: a busy
# machine may repaint late. Fails with the last colour seen.
expect_colour_soon() {
  local window=$1 file=$2 x=$3 y=$4 want=$5 got
  for _ in $(seq 20); do
    shoot "$window" "$file"
    got=$(pixel "$file" "$x" "$y")
    colour_near "$got" "$want" && return 0
    sleep 0.5
  done
  fail "pixel $x,$y of $(basename "$file") is $got, not about $want"
}

# Succeeds once file $1 holds at least $2 lines matching $3, within $4 seconds (default 15).
wait_lines() {
  local file=$1 count=$2 pattern=$3 limit=${4:-15}
  for _ in $(seq $((limit * 10))); do
    [ "$(grep -c -- "$pattern" "$file" 2>/dev/null || true)" -ge "$count" ] && return 0
    sleep 0.1
  done
  return 1
}

# Fails unless some pixel of the rectangle $2,$3 $4x$5 of $1 is within 15 % of the colour "r,g,b"
# $6 (text, say, whose edges are blended).
expect_colour_in() {
  local file=$1 x=$2 y=$3 width=$4 height=$5 want=$6 share
  share=$(convert "$file" -crop "${width}x${height}+$x+$y" +repage -fuzz 15% -fill white -opaque "rgb($want)" \
    -fill black +opaque white -format "%[fx:mean]" info:)
  [ "$share" != 0 ] || fail "no pixel of about $want in $x,$y ${width}x$height of $(basename "$file")"
}

# Moves the pointer to ($2, $3) inside window $1.
move_to() {
  xdotool mousemove --window "$1" "$2" "$3"
  sleep 0.3
}

# A left click at ($2, $3) inside window $1; a double-click when $4 is 2.
click_at() {
  move_to "$1" "$2" "$3"
  xdotool click --repeat "${4:-1}" --delay 80 1
  sleep 0.5
}

# Presses key $2 (an xdotool key name) in window $1.
press_key() {
  xdotool windowfocus --sync "$1"
  xdotool key "$2"
  sleep 0.5
}

# The value of property $2 of window $1, as xprop prints it after the " = ".
window_property() {
  xprop -id "$1" "$2" | sed 's/^[^=]*= //'
}

# Starts the program $2... and waits for its window named $1 (up to $WAIT_SECONDS, default 30);
# the window's id is in $WINDOW.
start_and_wait() {
  local name=$1
  shift
  start_program "$@"
  WINDOW=$(wait_window "$name" "${WAIT_SECONDS:-30}") ||
    fail "no window \"$name\"; the program said: $(tail -n 5 "$WORK/program.log")"
  sleep 1
  # The one that stands once the program has settled: a window found while an earlier program's
  # was going, or that its program made again as it started, is gone by now.
  WINDOW=$(wait_window "$name" 10) || fail "the window \"$name\" went away as its program started"
}

# Fails unless window $1's class (WM_CLASS) is instance $2, class $3.
expect_window_class() {
  local got
  got=$(window_property "$1" WM_CLASS)
  [ "$got" = "\"$2\", \"$3\"" ] || fail "WM_CLASS is $got"
}

#!/usr/bin/env bash
# The launcher's real window on a virtual X server: with a client folder found
# it shows the running screen and starts the data service (mock state) on
# DATA_PORT; its button opens the page in the browser; closing the window ends
# the program. Leaves a screenshot in $QV_ARTIFACTS/launcher.png.
#
# Needs QV_BIN (the folder holding `launcher`) and QV_TESTS (holding
# `wm_close`); QV_ARTIFACTS defaults to $QV_BIN/../artifacts.
set -euo pipefail

bin=${QV_BIN:?QV_BIN must name the folder holding launcher}
here=$(cd "$(dirname "$0")" && pwd)
tests=${QV_TESTS:-$bin/../tests}
artifacts=${QV_ARTIFACTS:-$bin/../artifacts}
mkdir -p "$artifacts"

work=$(mktemp -d)
xvfb_pid=
launcher_pid=
cleanup() {
  [ -n "$launcher_pid" ] && kill "$launcher_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  for f in out err; do
    [ -s "$work/$f" ] && { echo "--- launcher std$f:" >&2; cat "$work/$f" >&2; }
  done
  exit 1
}

# Polls `$@` every 0.1 s, at most $tries times.
retry() {
  local tries=$1
  shift
  for ((i = 0; i < tries; i++)); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

# --- a virtual display on a free display number (Xvfb picks it) ---
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
exec 3>&-
retry 100 test -s "$work/display" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$(head -n1 "$work/display")"

# --- a client folder, a settings folder, a stand-in browser, a free port ---
mkdir -p "$work/lol" "$work/appdata" "$work/shim"
touch "$work/lol/lockfile"
cat >"$work/shim/xdg-open" <<EOF
#!/bin/sh
printf '%s\n' "\$*" >>"$work/opened"
EOF
chmod +x "$work/shim/xdg-open"
# A free port below the ephemeral range, so no outgoing connection holds it.
free_port() {
  port=$((20000 + RANDOM % 12000))
  ! (exec 4<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null
}
retry 100 free_port || fail "no free port found"

# In the sanitizer build LeakSanitizer checks the exit: the toolkit's own
# caches, kept for the life of the process, are not ours to free.
env LOL_ROOT="$work/lol" APPDATA="$work/appdata" HOME="$work" DATA_PORT="$port" \
  LSAN_OPTIONS="suppressions=$here/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}" \
  PATH="$work/shim:$PATH" "$bin/launcher" --mock >"$work/out" 2>"$work/err" &
launcher_pid=$!

find_window() { wid=$(xdotool search --name '^Quorvane$' 2>/dev/null | head -n1) && [ -n "$wid" ]; }
retry 100 find_window || fail "no window named Quorvane"

health() { [ "$(curl -s --max-time 1 "http://127.0.0.1:$port/api/health")" = ok ]; }
retry 100 health || fail "the data service does not answer /api/health on $port"

# --- the running screen: wait until the button (GOLD on BG) is drawn ---
shot="$work/shot.png"
# Prints "w h x y" (in the window) of the region holding a colour, within the
# crop geometry $2 when given; a tiny region when the colour is absent.
region() {
  convert "$shot" ${2:+-crop "$2"} -alpha off -fill black +opaque "$1" -fill white -opaque "$1" \
    -trim -format '%w %h %X %Y\n' info: 2>/dev/null
}
# The button spans the body, so a strip at its left edge finds it, clear of
# the gold heading above it; then three rows through its middle give its
# width (ImageMagick trims nothing from a region one row high).
button_drawn() {
  import -window "$wid" "$shot" 2>/dev/null || return 1
  read -r _ bh _ by < <(region '#c8aa6e' 12x520+28+0)
  [ "$bh" -gt 20 ] || return 1
  read -r bw _ bx _ < <(region '#c8aa6e' "420x3+0+$((${by#+} + bh / 2 - 1))")
  [ "$bw" -gt 100 ]
}
retry 100 button_drawn || fail "the running screen's button was not drawn"
cp "$shot" "$artifacts/launcher.png"

geometry=$(identify -format '%w %h' "$shot")
[ "$geometry" = "420 520" ] || fail "window is $geometry, not 420 520"
[ "$(convert "$shot" -format '%[pixel:p{2,2}]' info:)" = "srgb(10,20,40)" ] ||
  fail "window background is not #0a1428"
# The button spans the body: 26 px from either edge.
[ "$bw" -eq 368 ] && [ "${bx#+}" -eq 26 ] || fail "button at $bw x ${bx}, expected 368 wide at 26"
# Gold heading text above the button.
read -r gw gh gx gy < <(region '#c8aa6e')
[ "$gw" -gt 1 ] && [ "${gy#+}" -lt "${by#+}" ] || fail "no gold text above the button"

# --- the button opens the page in the browser ---
xdotool mousemove --window "$wid" $((${bx#+} + bw / 2)) $((${by#+} + bh / 2)) click 1
opened() { [ -s "$work/opened" ]; }
retry 100 opened || fail "pressing the button opened nothing"
[ "$(cat "$work/opened")" = "http://127.0.0.1:$port/" ] ||
  fail "the button opened '$(cat "$work/opened")'"

# --- closing the window ends the program, service threads and all ---
"$tests/wm_close" "$wid"
# A child that has ended stays a zombie until waited for.
ended() {
  local state
  read -r _ _ state _ 2>/dev/null <"/proc/$launcher_pid/stat" || return 0
  [ "$state" = Z ]
}
retry 100 ended || fail "the program did not end when its window was closed"
status=0
wait "$launcher_pid" || status=$?
launcher_pid=
[ "$status" -eq 0 ] || fail "the program ended with status $status"
grep -q '^\[mock\] 已载入假数据' "$work/out" || fail "the service's start lines were not flushed"

echo "launcher window: ok (screenshot $artifacts/launcher.png)"

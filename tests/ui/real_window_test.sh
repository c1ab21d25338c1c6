#!/usr/bin/env bash
# The real window under Xvfb: real X key and mouse events sent with xdotool must reach the
# keyboard state, the edit box and the click handlers of the probe program. Runs on the screen
# with_xvfb.sh starts: with_xvfb.sh real_window_test.sh PROBE.
set -euo pipefail
probe=$1

tmp=$(mktemp -d)
probe_pid=
cleanup() {
    [ -n "$probe_pid" ] && kill "$probe_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$tmp"
}
trap cleanup EXIT

SDL_SHUTDOWN_DBUS_ON_QUIT=1 SDL_AUDIODRIVER=dummy "$probe" --seconds 30 --screenshot "$tmp/shot.png" >"$tmp/out" 2>"$tmp/err" &
probe_pid=$!
for _ in $(seq 100); do grep -q '^ready' "$tmp/out" && break; sleep 0.1; done
grep -q '^ready' "$tmp/out" || { echo "FAIL: the window did not come up"; cat "$tmp/err"; exit 1; }

wid=$(xdotool search --sync --name '^Kerbwhack$' | head -n1)
xdotool windowfocus --sync "$wid"
sleep 0.3

# Each key is held long enough for a frame to see it down.
hold() {
    xdotool keydown "$1"
    sleep 0.15
    xdotool keyup "$1"
    sleep 0.15
}
hold a
hold Left
hold Up
hold Return
hold F1

# The window sits centred on the 1024 x 768 screen: (112, 84) is its top-left corner.
xdotool mousemove --sync 112 84
ox=112 oy=84
click_at() {
    xdotool mousemove --sync $((ox + $1)) $((oy + $2))
    sleep 0.1
    xdotool click 1
    sleep 0.2
}
click_at 200 135          # the button (20 + 130 + 50, 20 + 100 + 15)
click_at 60 110           # the picture
click_at 200 100          # the edit box takes the focus
xdotool type --delay 60 "Hi!"
sleep 0.2
click_at 115 180          # the track bar's right end: position 3
hold Escape

for _ in $(seq 50); do kill -0 "$probe_pid" 2>/dev/null || break; sleep 0.1; done
status=0
wait "$probe_pid" || status=$?
probe_pid=

echo "--- what the window saw"
cat "$tmp/out"
[ "$status" -eq 0 ] || { echo "FAIL: the probe exited with $status"; cat "$tmp/err"; exit 1; }

fail=0
for want in "down A" "up A" "down Left" "up Left" "down Up" "up Up" "down Return" \
            "up Return" "down F1" "up F1" "click button" "click picture" "text Hi!" "track 3" \
            "down Escape"; do
    if ! grep -qx "$want" "$tmp/out"; then
        echo "FAIL: the window never saw \"$want\""
        fail=1
    fi
done
if grep -q '^time limit' "$tmp/out"; then
    echo "FAIL: Escape did not close the window"
    fail=1
fi
[ -s "$tmp/shot.png" ] || { echo "FAIL: no screenshot"; fail=1; }
[ "$fail" -eq 0 ] && echo "PASS"
exit "$fail"

#!/usr/bin/env bash
# Runs a test program on its own Xvfb screen: with_xvfb.sh PROGRAM [ARGS...]. Skips (77) where
# Xvfb is not installed.
set -euo pipefail
if ! command -v Xvfb >/dev/null || ! command -v xdotool >/dev/null; then
    echo "SKIP: Xvfb or xdotool is not installed (scripts/deps installs both)"
    exit 77
fi
tmp=$(mktemp -d)
xvfb_pid=
cleanup() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$tmp"
}
trap cleanup EXIT
# Xvfb picks a free display itself (written to fd 3); other test runs may start their own at
# the same moment, so a server that cannot be reached is started again.
# -noreset: by default the server starts over when its last client leaves (the readiness check
# below), turning away whoever connects in that moment.
start_xvfb() {
    : >"$tmp/display"
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$tmp/display" \
        2>"$tmp/xvfb.log" &
    xvfb_pid=$!
    for _ in $(seq 100); do [ -s "$tmp/display" ] && break; sleep 0.1; done
    [ -s "$tmp/display" ] || return 1
    export DISPLAY=":$(head -n1 "$tmp/display")"
    for _ in $(seq 20); do xdotool getmouselocation >/dev/null 2>&1 && return 0; sleep 0.1; done
    return 1
}

start_xvfb_retrying() {
    for _ in 1 2 3; do
        start_xvfb && return 0
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
    done
    echo "FAIL: Xvfb did not start"
    cat "$tmp/xvfb.log"
    return 1
}

start_xvfb_retrying || exit 1
# Sanitizer builds: the real window's system libraries (D-Bus, X11) keep allocations until exit,
# some in modules already unloaded, which no suppression can name. Leaks of our own code are
# checked by the headless tests; here only memory errors count.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
"$@"

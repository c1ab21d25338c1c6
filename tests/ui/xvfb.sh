# Sourced by the window tests: starts Xvfb on a display it picks itself (written to fd 3) and
# exports DISPLAY; other test runs may start their own at the same moment, so a server that
# cannot be reached is started again. Needs $tmp (a scratch folder) and sets $xvfb_pid.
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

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
source "$(dirname "$0")/xvfb.sh"
start_xvfb_retrying || exit 1
# The system's X and D-Bus libraries keep allocations until exit (see real_window_test.sh).
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
"$@"

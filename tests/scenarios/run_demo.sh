#!/usr/bin/env bash
# The headless demo that scripts/play shows on a machine without a display: it must run to its
# end and leave its six screenshots, each a real PNG picture of the 800 x 600 window, and a
# second run must leave the very same pictures (the demo's seed is fixed).
set -euo pipefail
game=$1
root="$(cd "$(dirname "$0")/../.." && pwd)"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
"$root/scripts/demo" "$out/first" "$game"
"$root/scripts/demo" "$out/second" "$game"
count=0
for shot in "$out"/first/*.png; do
  # the PNG signature, then the IHDR chunk with width 800 and height 600
  head -c 24 "$shot" | od -An -tx1 | tr -d ' \n' | grep -q '^89504e470d0a1a0a0000000d4948445200000320000002580*$' \
    || { echo "not an 800 x 600 PNG: $shot"; exit 1; }
  cmp -s "$shot" "$out/second/$(basename "$shot")" \
    || { echo "the second run's $(basename "$shot") differs from the first's"; exit 1; }
  count=$((count + 1))
done
[ "$count" -eq 6 ] || { echo "expected 6 screenshots, found $count"; exit 1; }
echo "demo ran twice alike: $count screenshots"

#!/usr/bin/env bash
# run_link_fixture.sh CASE BUILD_DIR: configures and builds the two-layer fixture with the layer
# link check on; the exit code and output are the build's.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$2"
cmake -S "$here/link_fixture" -B "$2" -G Ninja -DFIXTURE_CASE="$1" > /dev/null || exit 1
cmake --build "$2" 2>&1

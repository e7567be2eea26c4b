#!/usr/bin/env bash
# Renders the console's manager view (disconnected without, with a locked and
# with an opened address book; connected to an emulated appliance of a pair,
# its module tree open), the reconnection window, the start choice and the
# about box into PNG files under Xvfb, from the test build:
#   scripts/render-cockpit-manager.sh [folder]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${TAVRIK_TEST_BUILD:-$top/build/asan}
out=${1:-$top/build/cockpit-manager}
cmake --build "$build" --target cockpit-manager-shots
ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s "-screen 0 1280x1024x24" "$build/bin/cockpit-manager-shots" "$out"

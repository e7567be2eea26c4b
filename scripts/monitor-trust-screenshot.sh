#!/usr/bin/env bash
# Renders the box a user sees when the monitor cannot check an appliance's
# certificate: an emulated appliance on 127.0.0.2:1300 (that port must be
# free), and the monitor of the test build logging in to it with its own home,
# no [Trust] group and the test build's "tavrik.ca" beside it.
# Run by hand: scripts/monitor-trust-screenshot.sh [picture.png]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${TAVRIK_TEST_BUILD:-$top/build/asan}
picture=${1:-$top/build/monitor-trust-screenshot.png}

"$build/bin/appliance-emulator" --address 127.0.0.2 --port 1300 --fixtures "$top/tests/appliance/fixtures" \
    >/dev/null 2>&1 &
emulator=$!
trap 'kill "$emulator" 2>/dev/null || true' EXIT
sleep 1
TAVRIK_MONITOR_PASSWORD=admin TAVRIK_SCREENSHOT_DELAY=${TAVRIK_SCREENSHOT_DELAY:-12} \
    "$top/scripts/monitor-screenshot.sh" "$picture" -a 127.0.0.2 -l admin

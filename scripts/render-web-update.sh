#!/usr/bin/env bash
# Renders the web update box and the program update check window into PNG
# files under Xvfb, against the update-server emulator on loopback, from the
# test build:
#   scripts/render-web-update.sh [folder]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${TAVRIK_TEST_BUILD:-$top/build/asan}
out=${1:-$top/build/web-update-shots}
cmake --build "$build" --target cockpit-webupdate-shots
ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s "-screen 0 1280x1024x24" "$build/bin/cockpit-webupdate-shots" "$out"

#!/usr/bin/env bash
# Renders the console's main window in global and manager mode into PNG files
# under Xvfb, from the test build:
#   scripts/render-cockpit-main.sh [folder]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${TAVRIK_TEST_BUILD:-$top/build/asan}
out=${1:-$top/build/cockpit-main}
cmake --build "$build" --target cockpit-main-shots
ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s "-screen 0 1280x1024x24" "$build/bin/cockpit-main-shots" "$out"

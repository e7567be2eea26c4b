#!/usr/bin/env bash
# Renders the console's dialogs into PNG files under Xvfb, from the test build:
#   scripts/render-cockpit-dialogs.sh [folder]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${TAVRIK_TEST_BUILD:-$top/build/asan}
out=${1:-$top/build/cockpit-dialogs}
cmake --build "$build" --target cockpit-dialog-shots
ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s "-screen 0 1280x1024x24" "$build/bin/cockpit-dialog-shots" "$out"

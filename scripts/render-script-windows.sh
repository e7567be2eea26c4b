#!/usr/bin/env bash
# Renders the script editor (a housekeeping script, edited, then read-only)
# and the log reader (a result file of two runs, a search found and not
# found) into PNG files under Xvfb, from the test build:
#   scripts/render-script-windows.sh [folder]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${TAVRIK_TEST_BUILD:-$top/build/asan}
out=${1:-$top/build/script-windows}
cmake --build "$build" --target cockpit-script-shots
ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s "-screen 0 1280x1024x24" "$build/bin/cockpit-script-shots" "$out"

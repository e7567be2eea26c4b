#!/usr/bin/env bash
# Renders the update manager's firmware, backup (during a run), restore and
# script windows into PNG files under Xvfb, from the test build:
#   scripts/render-update-manager.sh [folder]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${TAVRIK_TEST_BUILD:-$top/build/asan}
out=${1:-$top/build/update-manager}
cmake --build "$build" --target cockpit-update-manager-shots
ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s "-screen 0 1280x1024x24" "$build/bin/cockpit-update-manager-shots" "$out"

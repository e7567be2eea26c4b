#!/usr/bin/env bash
# Renders the backup, restore and script wizards into PNG files under Xvfb,
# from the test build:
#   scripts/render-run-wizards.sh [folder]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${TAVRIK_TEST_BUILD:-$top/build/asan}
out=${1:-$top/build/run-wizards}
cmake --build "$build" --target cockpit-wizard-shots
ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s "-screen 0 1280x1024x24" "$build/bin/cockpit-wizard-shots" "$out"

#!/usr/bin/env bash
# Renders the supervision comparison window over an emulated appliance into a
# PNG file under Xvfb, from the test build:
#   scripts/render-supervision.sh [folder]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${TAVRIK_TEST_BUILD:-$top/build/asan}
out=${1:-$top/build/supervision}
cmake --build "$build" --target cockpit-supervision-shots maintmod
ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s "-screen 0 1280x1024x24" "$build/bin/cockpit-supervision-shots" "$out"

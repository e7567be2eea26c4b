#!/usr/bin/env bash
# Renders the "Ping" window after a run over emulated appliances on loopback,
# and the list of empty fields of an external tool, into PNG files under
# Xvfb, from the test build:
#   scripts/render-ping.sh [folder]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${TAVRIK_TEST_BUILD:-$top/build/asan}
out=${1:-$top/build/ping-shots}
cmake --build "$build" --target cockpit-ping-shots protomgr1 protomgr2 protomgr3 protomgr4 sealib tracelib glossa
ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s "-screen 0 1280x1024x24" "$build/bin/cockpit-ping-shots" "$out"

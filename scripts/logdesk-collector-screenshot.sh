#!/usr/bin/env bash
# Renders, on a virtual X display, the log collector manager logged in to the
# collector emulator (its Activity, Firewalls and logs, Advanced mode,
# Database and connection-password pages, and the pages kept disabled by a
# version difference) into PNG files of a folder:
#   scripts/logdesk-collector-screenshot.sh [folder]
# Run it in a network namespace of its own (/work/wt/isolated.sh) when other
# tests listen on loopback.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${TAVRIK_TEST_BUILD:-$top/build/asan}
folder=$(realpath -m "${1:-$top/build/logdesk-screenshots}")
mkdir -p "$folder"
cmake --build "$build" --target logdesk_views_tests
xvfb-run -a -s "-screen 0 1024x768x24" env QT_QPA_PLATFORM=xcb ASAN_OPTIONS=detect_leaks=0 \
    LOGDESK_SCREENSHOT_DIR="$folder" "$build/bin/logdesk_views_tests" \
    --gtest_filter='CollectorManager.LogsIn*:CollectorManager.AMinor*'
ls "$folder"/collector-activity.png "$folder"/collector-firewalls.png "$folder"/collector-advanced.png \
    "$folder"/collector-database.png "$folder"/collector-password.png "$folder"/collector-version-warning.png

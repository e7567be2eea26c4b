#!/usr/bin/env bash
# Renders, on a virtual X display, the log analyser's analysis window
# connected to an emulated appliance, its alarms shown, into a PNG file of a
# folder (the appliance listens on port 1300 of a loopback address of the
# run's own):
#   scripts/logdesk-analysis-screenshot.sh [folder]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${TAVRIK_TEST_BUILD:-$top/build/asan}
folder=$(realpath -m "${1:-$top/build/logdesk-screenshots}")
mkdir -p "$folder"
cmake --build "$build" --target logdesk_views_tests
xvfb-run -a -s "-screen 0 1280x800x24" env QT_QPA_PLATFORM=xcb ASAN_OPTIONS=detect_leaks=0 \
    LOGDESK_SCREENSHOT_DIR="$folder" "$build/bin/logdesk_views_tests" \
    --gtest_filter='AnalysisWindowTest.TheConnectedWindowIsReadable'
ls "$folder"/analysis-window.png

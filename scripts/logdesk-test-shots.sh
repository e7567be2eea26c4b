#!/usr/bin/env bash
# Runs log analyser window tests on a virtual X display with
# LOGDESK_SCREENSHOT_DIR set, so that they render their windows into PNG files:
#   scripts/logdesk-test-shots.sh GTEST_FILTER FOLDER
# The logdesk-*-screenshot.sh scripts call it with their tests.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${TAVRIK_TEST_BUILD:-$top/build/asan}
folder=$(realpath -m "$2")
mkdir -p "$folder"
cmake --build "$build" --target logdesk_views_tests
xvfb-run -a -s "-screen 0 1024x768x24" env QT_QPA_PLATFORM=xcb ASAN_OPTIONS=detect_leaks=0 \
    LOGDESK_SCREENSHOT_DIR="$folder" "$build/bin/logdesk_views_tests" --gtest_filter="$1"

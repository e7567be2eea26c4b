#!/usr/bin/env bash
# Renders, on a virtual X display, what the log analyser shows while it opens
# its link to the automatic-report service (against the service emulator):
# the wait window, the incompatible-version and unreachable-service boxes and
# the question to send a damaged upload again, into PNG files of a folder:
#   scripts/logdesk-autoreport-screenshot.sh [folder]
# Run it in a network namespace of its own (the emulator listens on port 4000).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${TAVRIK_TEST_BUILD:-$top/build/asan}
folder=$(realpath -m "${1:-$top/build/logdesk-screenshots}")
mkdir -p "$folder"
cmake --build "$build" --target logdesk_views_tests
xvfb-run -a -s "-screen 0 1024x768x24" env QT_QPA_PLATFORM=xcb ASAN_OPTIONS=detect_leaks=0 \
    LOGDESK_SCREENSHOT_DIR="$folder" "$build/bin/logdesk_views_tests" --gtest_filter='MainWindowAutoReport.*'
ls "$folder"/autoreport-connecting.png "$folder"/autoreport-versions.png "$folder"/autoreport-unreachable.png \
    "$folder"/autoreport-resend-question.png

#!/usr/bin/env bash
# Renders, on a virtual X display, the result page of the wizard that splits
# Unix syslog files (two fixture files split into the syslog folder) into a
# PNG file of a folder:
#   scripts/logdesk-syslog-wizard-screenshot.sh [folder]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${TAVRIK_TEST_BUILD:-$top/build/asan}
folder=$(realpath -m "${1:-$top/build/logdesk-screenshots}")
mkdir -p "$folder"
cmake --build "$build" --target logdesk_views_tests
xvfb-run -a -s "-screen 0 1024x768x24" env QT_QPA_PLATFORM=xcb ASAN_OPTIONS=detect_leaks=0 \
    LOGDESK_SCREENSHOT_DIR="$folder" "$build/bin/logdesk_views_tests" \
    --gtest_filter='WizTransSyslogTest.TwoFiles*'
ls "$folder"/syslog-wizard-result.png

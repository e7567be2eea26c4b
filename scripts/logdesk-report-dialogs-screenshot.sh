#!/usr/bin/env bash
# Renders, on a virtual X display, the automatic-report dialogs (service
# configuration, section and report editors and lists) on a link to the
# service emulator, into PNG files of a folder:
#   scripts/logdesk-report-dialogs-screenshot.sh [folder]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${TAVRIK_TEST_BUILD:-$top/build/asan}
folder=$(realpath -m "${1:-$top/build/logdesk-screenshots}")
mkdir -p "$folder"
cmake --build "$build" --target logdesk_reports_tests
xvfb-run -a -s "-screen 0 1280x900x24" env QT_QPA_PLATFORM=xcb ASAN_OPTIONS=detect_leaks=0 \
    LOGDESK_SCREENSHOT_DIR="$folder" "$build/bin/logdesk_reports_tests" \
    --gtest_filter='ConfServiceTest.*:SectionEditorTest.*:SectionListTest.*:ReportEditorTest.*:ReportListTest.*:FilterManager.*'
ls "$folder"/conf-service-*.png "$folder"/section-*.png "$folder"/report-*.png "$folder"/filter-*.png

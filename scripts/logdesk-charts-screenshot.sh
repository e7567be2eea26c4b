#!/usr/bin/env bash
# Renders, on a virtual X display, the charts of an emulated appliance's week
# of "monitor" samples (processor and indicators above, interface and queue
# throughput below), their customisation window and a chart zoomed with the
# right mouse button (the frame while dragging, then the zoomed chart) into
# PNG files of a folder:
#   scripts/logdesk-charts-screenshot.sh [folder]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${TAVRIK_TEST_BUILD:-$top/build/asan}
folder=$(realpath -m "${1:-$top/build/logdesk-screenshots}")
mkdir -p "$folder"
cmake --build "$build" --target logdesk_views_tests
xvfb-run -a -s "-screen 0 1280x800x24" env QT_QPA_PLATFORM=xcb ASAN_OPTIONS=detect_leaks=0 \
    LOGDESK_SCREENSHOT_DIR="$folder" "$build/bin/logdesk_views_tests" \
    --gtest_filter='NewGraphTest.TheChosenCurvesOfTheMonitorLogAreDrawnWithAboutFiveHundredPoints:NewGraphTest.ARightButtonDragZoomsOneChartAndADragBackShowsItWhole:DatabaseChartsTest.*'
ls "$folder"/charts-database.png "$folder"/charts.png "$folder"/charts-customize.png "$folder"/charts-zoom-frame.png "$folder"/charts-zoomed.png

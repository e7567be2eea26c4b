#!/usr/bin/env bash
# Renders, on a virtual X display, the "Miscellaneous" page of an analysis
# window on an emulated appliance (the inventory of its logs and what the
# window is connected to), and beside a seeded log database with the lag
# colours, into PNG files of a folder:
#   scripts/logdesk-misc-screenshot.sh [folder]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${TAVRIK_TEST_BUILD:-$top/build/asan}
folder=$(realpath -m "${1:-$top/build/logdesk-screenshots}")
mkdir -p "$folder"
cmake --build "$build" --target logdesk_views_tests
xvfb-run -a -s "-screen 0 1280x800x24" env QT_QPA_PLATFORM=xcb ASAN_OPTIONS=detect_leaks=0 \
    LOGDESK_SCREENSHOT_DIR="$folder" "$build/bin/logdesk_views_tests" \
    --gtest_filter='MiscPanelTest.TheApplianceInventoryHasEveryFamilyWithItsLinesAndDates:MiscDatabaseTest.*'
ls "$folder"/misc-appliance.png "$folder"/misc-database.png

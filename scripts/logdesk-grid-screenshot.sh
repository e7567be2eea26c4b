#!/usr/bin/env bash
# Renders, on a virtual X display, the log analyser's log grid with a page of
# an emulated appliance's alarm log (page 2 of 3) under its period selector,
# and the lines of a log database (a server of the run's own) through a
# filter, into PNG files of a folder:
#   scripts/logdesk-grid-screenshot.sh [folder]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${TAVRIK_TEST_BUILD:-$top/build/asan}
folder=$(realpath -m "${1:-$top/build/logdesk-screenshots}")
mkdir -p "$folder"
cmake --build "$build" --target logdesk_views_tests
xvfb-run -a -s "-screen 0 1280x800x24" env QT_QPA_PLATFORM=xcb ASAN_OPTIONS=detect_leaks=0 \
    LOGDESK_SCREENSHOT_DIR="$folder" "$build/bin/logdesk_views_tests" \
    --gtest_filter='ApplianceGridTest.TheGridItsPagesAndThePeriodAreReadable:DatabaseGridTest.TheFilteredDatabaseLinesAndTheFilterAreReadable:SyslogGridTest.BandsStandOverTheirColumnsAndShiftAddsAColumnToTheSort:SyslogGridTest.TheFooterSumsTheShownRowsUnderTotalization'
ls "$folder"/log-grid.png "$folder"/period-selector.png "$folder"/log-grid-database.png "$folder"/log-grid-bands.png \
    "$folder"/log-grid-totals.png

#!/usr/bin/env bash
# Renders, on a virtual X display, the log analyser's choice of the database's
# appliances (three appliances, two remembered, against a database server of
# the run's own), the base list dialog and a bitmap panel, into PNG files of
# a folder:
#   scripts/logdesk-dbselect-screenshot.sh [folder]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${TAVRIK_TEST_BUILD:-$top/build/asan}
folder=$(realpath -m "${1:-$top/build/logdesk-screenshots}")
mkdir -p "$folder"
cmake --build "$build" --target logdesk_views_tests
xvfb-run -a -s "-screen 0 1024x768x24" env QT_QPA_PLATFORM=xcb ASAN_OPTIONS=detect_leaks=0 \
    LOGDESK_SCREENSHOT_DIR="$folder" "$build/bin/logdesk_views_tests" \
    --gtest_filter='ApplianceChoiceTest.EveryApplianceAndButtonIsVisibleInTheDialog:BasicListTest.RowsAlternateTheTwoColoursUnlessSelected:BitmapPanelTest.TitleStripBitmapAndOwnerDrawing'
ls "$folder"/db-firewall-selection.png "$folder"/basic-list.png "$folder"/bitmap-panel.png

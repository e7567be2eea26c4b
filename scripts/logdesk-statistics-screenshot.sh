#!/usr/bin/env bash
# Renders, on a virtual X display, the "Statistics and services" window of an
# emulated appliance (the configuration server's sessions grouped and
# expanded, and the IPsec VPN log with its result colours), the same window
# on a seeded log database (filter statistics in their bands, authentication
# with its status colours, the column form of the filter statistics) and the
# analysis window on its services page into
# PNG files of a folder:
#   scripts/logdesk-statistics-screenshot.sh [folder]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${TAVRIK_TEST_BUILD:-$top/build/asan}
folder=$(realpath -m "${1:-$top/build/logdesk-screenshots}")
mkdir -p "$folder"
cmake --build "$build" --target logdesk_views_tests
xvfb-run -a -s "-screen 0 1280x800x24" env QT_QPA_PLATFORM=xcb ASAN_OPTIONS=detect_leaks=0 \
    LOGDESK_SCREENSHOT_DIR="$folder" "$build/bin/logdesk_views_tests" \
    --gtest_filter='StatisticsWindowTest.ThePrintedTableAndTheWindowAreReadable:DatabaseStatisticsTest.TheDatabaseGridAndItsPrintoutAreReadable:AnalysisWindowTest.TheServiceAndStatisticsNodesComputeThemInTheStatisticsWindow'
ls "$folder"/statistics-server.png "$folder"/statistics-vpn.png "$folder"/statistics-database-filterstat.png \
    "$folder"/statistics-database-auth.png "$folder"/statistics-database-customize.png "$folder"/analysis-window-services.png

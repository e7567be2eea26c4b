#!/usr/bin/env bash
# Renders, on a virtual X display, the log grid's export wizard (its three
# pages on a grid of two bands), the print preview of an emulated
# appliance's alarm log and the first page of a printed grid rasterised from
# its PDF file, into PNG files of a folder:
#   scripts/logdesk-export-screenshot.sh [folder]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${TAVRIK_TEST_BUILD:-$top/build/asan}
folder=$(realpath -m "${1:-$top/build/logdesk-screenshots}")
mkdir -p "$folder"
cmake --build "$build" --target logdesk_views_tests
xvfb-run -a -s "-screen 0 1280x800x24" env QT_QPA_PLATFORM=xcb ASAN_OPTIONS=detect_leaks=0 \
    LOGDESK_SCREENSHOT_DIR="$folder" "$build/bin/logdesk_views_tests" \
    --gtest_filter='ExportWizardTest.ThePagesAreReadable:GridPrintingTest.TheReportPrintedToAFileHasItsTitlesHeadersAndPageNumbers:ApplianceGridTest.ThePrintPreviewAndTheExportOfTheLoadedRows'
ls "$folder"/export-wizard-format.png "$folder"/export-wizard-separator.png "$folder"/export-wizard-columns.png \
    "$folder"/log-grid-print-page1.png "$folder"/log-grid-print-preview.png

#!/usr/bin/env bash
# Renders the log analyser's choice of the database's appliances (three
# appliances, two remembered) on a virtual X display, against the test run's
# own database server, into a PNG file:
#   scripts/logdesk-dbselect-screenshot.sh [out.png]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${TAVRIK_TEST_BUILD:-$top/build/asan}
out=$(realpath -m "${1:-$top/build/logdesk-dbselect.png}")
cmake --build "$build" --target logdesk_views_tests
xvfb-run -a -s "-screen 0 1024x768x24" env QT_QPA_PLATFORM=xcb ASAN_OPTIONS=detect_leaks=0 \
    LOGDESK_SCREENSHOT="$out" "$build/bin/logdesk_views_tests" \
    --gtest_filter=ApplianceChoiceTest.EveryApplianceAndButtonIsVisibleInTheDialog
echo "$out"

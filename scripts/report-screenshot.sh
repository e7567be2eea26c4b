#!/usr/bin/env bash
# Writes the synthesis report of an emulated appliance (a host with markup in
# its name, three tunnels, black and white lists), as its test writes it,
# and prints where the report folder and the page as Qt draws it are kept.
# Open artefacts/report/*.html in a browser to see it with its style sheets.
# The emulated appliance listens on a loopback address: run it in a network
# namespace of its own.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${TAVRIK_TEST_BUILD:-$top/build/asan}
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-4}
cmake --build "$build" --target crosspgui_tests
xvfb-run -a -s "-screen 0 1400x1400x24" env QT_QPA_PLATFORM=xcb \
    "$build/bin/crosspgui_tests" --gtest_filter='CommandSet9/ReportTest.WritesTheDocumentWithItsChartsAndStyles/0'
echo "$build/artefacts/report/"
echo "$build/artefacts/report.png"

#!/usr/bin/env bash
# Renders the monitor's interfaces view under Xvfb over an emulated
# appliance whose interface counters move, after a few refreshes: the
# bandwidth chart, the throughput chart and the incoming connections of
# one interface, as the view's test draws them, and prints the pictures'
# paths. Run by hand: scripts/interfaces-view-screenshot.sh. The emulated
# appliance listens on a loopback address: run it in a network namespace of
# its own.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${TAVRIK_TEST_BUILD:-$top/build/asan}
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-4}
cmake --build "$build" --target crosspgui_tests
xvfb-run -a -s "-screen 0 1280x800x24" env QT_QPA_PLATFORM=xcb \
    "$build/bin/crosspgui_tests" --gtest_filter='InterfacesViewTest.DrawsTheViewWithItsCharts'
for picture in interfaces-view interfaces-view-throughput interfaces-view-incoming; do
    echo "$build/artefacts/$picture.png"
done

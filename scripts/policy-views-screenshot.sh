#!/usr/bin/env bash
# Renders the monitor's QoS, filtering and dynamic address lists views under
# Xvfb over an emulated appliance (queues whose counters move, one selected
# with its chart and connections; the rule tree with a rule selected; both
# lists filled), as the views' tests draw them, and prints the pictures'
# paths. Run by hand: scripts/policy-views-screenshot.sh. The emulated
# appliance listens on a loopback address: run it in a network namespace of
# its own.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${TAVRIK_TEST_BUILD:-$top/build/asan}
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-4}
cmake --build "$build" --target crosspgui_tests
xvfb-run -a -s "-screen 0 1280x800x24" env QT_QPA_PLATFORM=xcb "$build/bin/crosspgui_tests" \
    --gtest_filter='QosViewTest.DrawsTheViewWithItsChart:FilteringViewTest.DrawsTheViewWithARuleSelected:DynamicListViewTest.DrawsBothLists'
for picture in qos-view qos-view-connections filtering-view dynamic-lists-view; do
    echo "$build/artefacts/$picture.png"
done

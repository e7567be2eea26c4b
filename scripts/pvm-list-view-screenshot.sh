#!/usr/bin/env bash
# Renders the monitor's vulnerability-manager view under Xvfb over two
# emulated appliances ("<All>"): a vulnerability selected with its hosts and
# its help page, then a software with its hosts; and its message page for
# an appliance the user may not see; as the view's tests draw them, and
# prints the pictures' paths. Run by hand:
# scripts/pvm-list-view-screenshot.sh. The emulated appliances listen on
# loopback addresses: run it in a network namespace of its own.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${TAVRIK_TEST_BUILD:-$top/build/asan}
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-4}
cmake --build "$build" --target crosspgui_tests
xvfb-run -a -s "-screen 0 1280x800x24" env QT_QPA_PLATFORM=xcb \
    "$build/bin/crosspgui_tests" --gtest_filter='PvmListViewTest.DrawsTheViewWithAVulnerabilityAndItsHosts:PvmListViewTest.TheMessagePage*'
echo "$build/artefacts/pvm-list-view.png"
echo "$build/artefacts/pvm-list-view-software.png"
echo "$build/artefacts/pvm-list-view-message.png"

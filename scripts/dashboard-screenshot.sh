#!/usr/bin/env bash
# Renders the dashboard of an emulated appliance under Xvfb (a cluster, a
# RAID array rebuilding, a card in error, a 3G modem, a failed update module,
# a restarting service, a loaded interface and an hour of statistics), as
# its test draws it, and prints the picture's
# path. Run by hand: scripts/dashboard-screenshot.sh. The emulated appliance
# listens on a loopback address: run it in a network namespace of its own.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${TAVRIK_TEST_BUILD:-$top/build/asan}
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-4}
cmake --build "$build" --target crosspgui_tests
xvfb-run -a -s "-screen 0 1400x1400x24" env QT_QPA_PLATFORM=xcb \
    "$build/bin/crosspgui_tests" --gtest_filter='CommandSets/DashboardTest.DrawsThePage/1'
echo "$build/artefacts/dashboard.png"

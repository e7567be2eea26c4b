#!/usr/bin/env bash
# Renders the monitor's VPN tunnels, VPN policy and VPN log views under Xvfb
# over an emulated appliance with paired, LARVAL, DYING and single MATURE
# SAs, as the views' test draws them, and prints the pictures' paths. Run by
# hand: scripts/vpn-views-screenshot.sh. The emulated appliance listens on a
# loopback address: run it in a network namespace of its own.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${TAVRIK_TEST_BUILD:-$top/build/asan}
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-4}
cmake --build "$build" --target crosspgui_tests
xvfb-run -a -s "-screen 0 1280x800x24" env QT_QPA_PLATFORM=xcb \
    "$build/bin/crosspgui_tests" --gtest_filter='TunnelsViewTest.DrawsTheViews'
for view in vpn-tunnels vpn-policy vpn-log; do
    echo "$build/artefacts/$view-view.png"
done

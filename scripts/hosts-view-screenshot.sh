#!/usr/bin/env bash
# Renders the monitor's hosts view under Xvfb over an emulated appliance of
# three hundred hosts, one host selected with its connections, then its
# DHCP leases tab, as the view's test draws them, and prints the pictures'
# paths. Run by hand: scripts/hosts-view-screenshot.sh. The emulated
# appliance listens on a loopback address: run it in a network namespace of
# its own.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${TAVRIK_TEST_BUILD:-$top/build/asan}
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-4}
cmake --build "$build" --target crosspgui_tests
xvfb-run -a -s "-screen 0 1280x800x24" env QT_QPA_PLATFORM=xcb \
    "$build/bin/crosspgui_tests" --gtest_filter='HostsViewTest.DrawsTheViewWithItsHosts'
echo "$build/artefacts/hosts-view.png"
echo "$build/artefacts/hosts-view-leases.png"

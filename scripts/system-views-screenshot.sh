#!/usr/bin/env bash
# Renders the monitor's activity view under Xvfb over two emulated
# appliances (fifty alarms, a knowledge-base page in the help pane), the
# services view with stopped engines, the log-space bars and the Livefeed
# view with a failed module and the hardware view (a 3G modem at level
# 4, a crypto card in error, a RAID array rebuilding, two log disks; its
# high-availability pane as a pair and as a cluster), as the views' tests draw them, and prints the pictures' paths. Run by hand:
# scripts/system-views-screenshot.sh. The emulated appliances listen on
# loopback addresses: run it in a network namespace of its own.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${TAVRIK_TEST_BUILD:-$top/build/asan}
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-4}
cmake --build "$build" --target crosspgui_tests
xvfb-run -a -s "-screen 0 1280x800x24" env QT_QPA_PLATFORM=xcb \
    "$build/bin/crosspgui_tests" \
    --gtest_filter='AlarmsViewTest.DrawsTheViewWithItsAlarms:SystemPanelsTest.DrawsTheServicesAndLogSpaceViews:LivefeedViewTest.DrawsTheViewWithAFailedModule:CommandSets/HardwareViewTest.DrawsTheView/1:CommandSets/HighAvailabilityPaneTest.DrawsThePane/0:CommandSets/HighAvailabilityPaneTest.DrawsThePane/3'
echo "$build/artefacts/alarms-view.png"
echo "$build/artefacts/services-view.png"
echo "$build/artefacts/log-space-view.png"
echo "$build/artefacts/livefeed-view.png"
echo "$build/artefacts/hardware-view.png"
echo "$build/artefacts/hardware-ha-pair.png"
echo "$build/artefacts/hardware-ha-cluster.png"

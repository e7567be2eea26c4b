#!/usr/bin/env bash
# Renders the monitor's "Firewalls" window over an emulated appliance whose
# services and alarms came (antivirus state and recent alarm counts), and
# over one whose update modules all failed without a DNS server, as the
# tests that check those cells draw them, and prints the pictures' paths.
# Run by hand: scripts/datasource-window-screenshot.sh. The emulated
# appliance listens on a loopback address: run it in a network namespace of
# its own.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${TAVRIK_TEST_BUILD:-$top/build/asan}
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-4}
cmake --build "$build" --target crosspgui_tests
"$build/bin/crosspgui_tests" \
    --gtest_filter='DataSourceSystemCellsTest.ShowsTheAntivirusStateAndTheRecentAlarms:DataSourceSystemCellsTest.ShowsTheLivefeedState'
echo "$build/artefacts/datasource-window.png"
echo "$build/artefacts/datasource-livefeed.png"

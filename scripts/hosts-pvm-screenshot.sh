#!/usr/bin/env bash
# Renders the monitor's hosts view under Xvfb over an emulated appliance: a
# host's vulnerabilities with the help page of one, its software, and the
# editor of the name of one of its services, as the panes' test draws them,
# and prints the pictures' paths. Run by hand: scripts/hosts-pvm-screenshot.sh.
# The emulated appliance listens on a loopback address: run it in a network
# namespace of its own.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${TAVRIK_TEST_BUILD:-$top/build/asan}
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-4}
cmake --build "$build" --target crosspgui_tests
xvfb-run -a -s "-screen 0 1280x800x24" env QT_QPA_PLATFORM=xcb \
    "$build/bin/crosspgui_tests" --gtest_filter='HostsPvmPanesTest.DrawsTheHostsVulnerabilitiesAndTheServiceEditor'
for picture in hosts-view-vulnerabilities hosts-view-software hosts-view-force-service; do
    echo "$build/artefacts/$picture.png"
done

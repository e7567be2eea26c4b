#!/usr/bin/env bash
# Renders the forced-name editor under Xvfb over an emulated appliance: a
# host's operating system with a family chosen and a version typed (not yet
# confirmed), and a host's web service with a confirmed version, as the
# editor's test draws them, and prints the pictures' paths. Run by hand:
# scripts/force-name-screenshot.sh. The emulated appliance listens on a
# loopback address: run it in a network namespace of its own.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${TAVRIK_TEST_BUILD:-$top/build/asan}
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-4}
cmake --build "$build" --target crosspgui_tests
xvfb-run -a -s "-screen 0 1280x800x24" env QT_QPA_PLATFORM=xcb \
    "$build/bin/crosspgui_tests" --gtest_filter='ForceFormTest.DrawsTheEditorOfAHostAndOfItsService'
echo "$build/artefacts/force-os.png"
echo "$build/artefacts/force-service.png"

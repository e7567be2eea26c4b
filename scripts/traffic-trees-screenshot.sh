#!/usr/bin/env bash
# Renders the connection tree of one host (with its children, the
# interfaces' swatches and the throughput sort) above the rule tree of the
# rules in force, over an emulated appliance, as the test that checks those
# models draws them, and prints the picture's path.
# Run by hand: scripts/traffic-trees-screenshot.sh. The emulated appliance
# listens on a loopback address: run it in a network namespace of its own.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${TAVRIK_TEST_BUILD:-$top/build/asan}
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-4}
cmake --build "$build" --target crosspgui_tests
"$build/bin/crosspgui_tests" --gtest_filter='CommandSets/ConnectionModelsTest.DrawsTheConnectionAndRuleTrees/*'
echo "$build/artefacts/traffic-trees.png"

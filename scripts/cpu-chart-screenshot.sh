#!/usr/bin/env bash
# Renders the processor chart of an emulated appliance (interrupt, interrupt
# and kernel, the whole load over the last chart duration) as its test draws
# it, and prints the picture's path. Run by hand in a network namespace of
# its own: scripts/cpu-chart-screenshot.sh.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${TAVRIK_TEST_BUILD:-$top/build/asan}
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-4}
cmake --build "$build" --target crosspgui_tests
"$build/bin/crosspgui_tests" --gtest_filter='CommandSets/StatsChartTest.*'
echo "$build/artefacts/cpu-chart.png"

#!/usr/bin/env bash
# Renders the console's flat view over a project of many appliances (flat and
# grouped by model, in a changed grids font and row colour, filtered), its
# context menu, the filter builder, the icon legend, the topological view
# with a topology's diagram (a rubber band, a link end dragged to another
# appliance, also zoomed out and exported as JPEG), the
# indicator hint, the link style and client choice dialogs into PNG files
# under Xvfb, from the test build:
#   scripts/render-cockpit-views.sh [folder]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${TAVRIK_TEST_BUILD:-$top/build/asan}
out=${1:-$top/build/cockpit-views}
cmake --build "$build" --target cockpit-views-shots
ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s "-screen 0 1280x1024x24" "$build/bin/cockpit-views-shots" "$out"

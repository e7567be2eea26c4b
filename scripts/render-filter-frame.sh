#!/usr/bin/env bash
# Renders the filter rules grid on a slot of the emulated appliance (expanded
# columns, a selected rule), and again while a host is dragged over it, as PNGs:
#   scripts/render-filter-frame.sh [out-folder]
# out-folder/filter-frame.png and out-folder/filter-frame-drag.png.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cmake --build "${TAVRIK_BUILD:-$top/build/asan}" --target filtermod_tests
exec "$top/scripts/render-window-tests.sh" filtermod_tests 'FilterFrameTest.Screenshot' FILTERFRAME_SCREENSHOT_DIR \
    "${1:-$top/build/filter-frame-screenshots}"

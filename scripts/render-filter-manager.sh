#!/usr/bin/env bash
# Renders the filter rules manager window on a slot of the emulated appliance,
# with its findings (an error and two useless rules), as a PNG:
#   scripts/render-filter-manager.sh [out-folder]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cmake --build "${TAVRIK_BUILD:-$top/build/asan}" --target filtermod_tests
exec "$top/scripts/render-window-tests.sh" filtermod_tests 'FilterManagerTest.Screenshot' \
    FILTERMANAGER_SCREENSHOT_DIR "${1:-$top/build/filter-manager-screenshots}"

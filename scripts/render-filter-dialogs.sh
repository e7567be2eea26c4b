#!/usr/bin/env bash
# Renders the filter rule option dialogs (actions at two command versions,
# QoS, intrusion prevention) and the implicit rules dialog as PNGs:
#   scripts/render-filter-dialogs.sh [out-folder]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cmake --build "${TAVRIK_BUILD:-$top/build/asan}" --target filtermod_tests
exec "$top/scripts/render-window-tests.sh" filtermod_tests '*.Screenshot' FILTERDIALOGS_SCREENSHOT_DIR \
    "${1:-$top/build/filter-dialogs-screenshots}"

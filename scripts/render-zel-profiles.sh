#!/usr/bin/env bash
# Renders the intrusion-prevention profile strip as a PNG:
#   scripts/render-zel-profiles.sh [out-folder]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cmake --build "${TAVRIK_BUILD:-$top/build/asan}" --target rulesframes_tests
exec "$top/scripts/render-window-tests.sh" rulesframes_tests 'ProfileFrameTest.Screenshot' PROFILES_SCREENSHOT_DIR \
    "${1:-$top/build/zel-profiles-screenshots}"

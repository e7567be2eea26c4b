#!/usr/bin/env bash
# Renders the profile bar of the proxy forms with four profiles, the second
# shown, as PNGs:
#   scripts/render-profiles-frame.sh [out-folder]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cmake --build "${TAVRIK_BUILD:-$top/build/asan}" --target rulesframes_tests
exec "$top/scripts/render-window-tests.sh" rulesframes_tests 'ProfilesFrameTest.Screenshot' \
    PROFILES_SCREENSHOT_DIR "${1:-$top/build/profiles-frame-screenshots}"

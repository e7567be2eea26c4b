#!/usr/bin/env bash
# Renders the translation rules manager on a slot of 20 rules (expanded and
# normal mode) and the older firmware's rule editor, as PNGs:
#   scripts/render-nat.sh [out-folder]
# out-folder/nat-manager.png, nat-manager-normal.png and nat-edit-v5.png.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$top/build/nat-screenshots}
cmake --build "${TAVRIK_BUILD:-$top/build/asan}" --target natmod_tests
"$top/scripts/render-window-tests.sh" natmod_tests 'NatManagerTest.Screenshot' NATMANAGER_SCREENSHOT_DIR "$out"
exec "$top/scripts/render-window-tests.sh" natmod_tests 'NatEditV5Test.Screenshot' NATEDIT_SCREENSHOT_DIR "$out"

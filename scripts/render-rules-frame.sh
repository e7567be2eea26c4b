#!/usr/bin/env bash
# Renders the rules-edition frame with a slot of rules in sections (one folded,
# two rules selected), and again with a port cell in its combo editor, as PNGs:
#   scripts/render-rules-frame.sh [out-folder]
# out-folder/rules-frame.png and out-folder/rules-frame-editing.png.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${TAVRIK_TEST_BUILD:-$top/build/asan}
out=$(realpath -m "${1:-$top/build/rules-frame-screenshots}")
mkdir -p "$out"
cmake --build "$build" --target rulesframes_tests
xvfb-run -a -s "-screen 0 1024x768x24" env QT_QPA_PLATFORM=xcb ASAN_OPTIONS=detect_leaks=0 \
    RULESFRAME_SCREENSHOT_DIR="$out" "$build/bin/rulesframes_tests" --gtest_filter='RulesFrameTest.Screenshot'
ls "$out"/rules-frame.png "$out"/rules-frame-editing.png

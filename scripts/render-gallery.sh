#!/usr/bin/env bash
# Renders the component gallery into a PNG file (offscreen), from the test build:
#   scripts/render-gallery.sh [out.png]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${TAVRIK_TEST_BUILD:-$top/build/asan}
out=${1:-$top/build/compo-gallery.png}
cmake --build "$build" --target compo-gallery
QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 "$build/bin/compo-gallery" --render "$out"
echo "$out"

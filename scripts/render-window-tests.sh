#!/usr/bin/env bash
# Runs the window tests of a test program with its picture variable set, so
# that they save their windows as PNG files in the given folder:
#   scripts/render-window-tests.sh <test program> <gtest filter> <variable> out-folder
# Uses build/asan by default (TAVRIK_BUILD changes it) and Xvfb when present.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${TAVRIK_BUILD:-$top/build/asan}
if [ $# -ne 4 ]; then
  echo "usage: $0 <test program> <gtest filter> <variable> out-folder" >&2
  exit 2
fi
mkdir -p "$4"
export "$3=$(realpath "$4")"
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$top/scripts/lsan.supp}
run=("$top/../isolated.sh" "$build/bin/$1" --gtest_filter="$2")
[ -x "$top/../isolated.sh" ] || run=("$build/bin/$1" --gtest_filter="$2")
if command -v xvfb-run > /dev/null; then
  QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x1024x24" "${run[@]}"
else
  QT_QPA_PLATFORM=offscreen "${run[@]}"
fi
ls -l "$4"

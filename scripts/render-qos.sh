#!/usr/bin/env bash
# Renders the QoS configurator (general page, priority and class pages, a
# zero reference painting a class red, the conversion dialog) on an emulated
# appliance with realistic queues, as PNG files in the given folder:
#   scripts/render-qos.sh out-folder
# Uses build/asan by default (TAVRIK_BUILD changes it) and Xvfb when present.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${TAVRIK_BUILD:-$top/build/asan}
if [ $# -ne 1 ]; then
  echo "usage: $0 out-folder" >&2
  exit 2
fi
mkdir -p "$1"
export QOS_PICTURES=$(realpath "$1")
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$top/scripts/lsan.supp}
run=("$top/../isolated.sh" "$build/bin/qosmod_tests" --gtest_filter='QosWindowTest.*')
[ -x "$top/../isolated.sh" ] || run=("$build/bin/qosmod_tests" --gtest_filter='QosWindowTest.*')
if command -v xvfb-run > /dev/null; then
  QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x1024x24" "${run[@]}"
else
  QT_QPA_PLATFORM=offscreen "${run[@]}"
fi
ls -l "$QOS_PICTURES"

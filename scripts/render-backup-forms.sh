#!/usr/bin/env bash
# Renders the backup selection and the backup category selection into PNG
# files under Xvfb, from the test build:
#   scripts/render-backup-forms.sh [folder]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${TAVRIK_TEST_BUILD:-$top/build/asan}
out=${1:-$top/build/backup-forms}
cmake --build "$build" --target cockpit-backup-shots
ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s "-screen 0 1280x1024x24" "$build/bin/cockpit-backup-shots" "$out"

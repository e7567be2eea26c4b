#!/usr/bin/env bash
# Renders the rules findings frame with errors and warnings, and again while
# an analysis runs, as PNGs:
#   scripts/render-rules-diagnostic.sh [out-folder]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cmake --build "${TAVRIK_BUILD:-$top/build/asan}" --target rulesframes_tests
exec "$top/scripts/render-window-tests.sh" rulesframes_tests 'RulesDiagnosticTest.Screenshot' \
    RULESDIAGNOSTIC_SCREENSHOT_DIR "${1:-$top/build/rules-diagnostic-screenshots}"

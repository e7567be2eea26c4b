#!/usr/bin/env bash
# Renders the vulnerability selection dialog of the vulnerability-management
# module over a realistic catalogue, as PNG files:
#   scripts/render-pvm-dialogs.sh [out-folder]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cmake --build "${TAVRIK_BUILD:-$top/build/asan}" --target vulnmod_tests
exec "$top/scripts/render-window-tests.sh" vulnmod_tests 'SelectVulnsTest.*' PVM_PICTURES \
    "${1:-$top/build/pvm-screenshots}"

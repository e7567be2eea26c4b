#!/usr/bin/env bash
# Renders the URL filter rules manager, its rule grid and the older
# firmware's URL filter editor over realistic rules, as PNG files:
#   scripts/render-url-rules.sh [out-folder]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cmake --build "${TAVRIK_BUILD:-$top/build/asan}" --target urlmod_tests
exec "$top/scripts/render-window-tests.sh" urlmod_tests '*Picture*' URL_PICTURES \
    "${1:-$top/build/url-screenshots}"

#!/usr/bin/env bash
# Renders the URL group editor (groups of the provider and of the
# administrator, the provider choice) and the group choice over realistic
# groups, as PNG files:
#   scripts/render-url-groups.sh [out-folder]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cmake --build "${TAVRIK_BUILD:-$top/build/asan}" --target urlmod_tests
exec "$top/scripts/render-window-tests.sh" urlmod_tests 'UrlGroupWindowsTest.TheEditorShows*:UrlGroupWindowsTest.TheChoiceFilters*' URL_PICTURES \
    "${1:-$top/build/url-screenshots}"

#!/usr/bin/env bash
# Renders the one-line input dialog as a PNG file in the given folder:
#   scripts/render-input-query.sh out-folder
set -euo pipefail
exec "$(dirname "$0")/render-window-tests.sh" compo_tests 'ZelInputQuery.TheValueChangesOnlyOnOK' COMPO_PICTURES \
  "${1:?usage: $0 out-folder}"

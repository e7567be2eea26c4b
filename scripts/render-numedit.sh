#!/usr/bin/env bash
# Renders the numeric edit with its gauge (a form of four edits) and its
# open track bar, as PNG files in the given folder:
#   scripts/render-numedit.sh out-folder
# numedit.png, numedit-trackbar.png.
set -euo pipefail
exec "$(dirname "$0")/render-window-tests.sh" rulesframes_tests 'NumEdit.Screenshot' NUMEDIT_PICTURES \
  "${1:?usage: $0 out-folder}"

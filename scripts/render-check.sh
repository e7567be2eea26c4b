#!/usr/bin/env bash
# Renders the configuration check window (a certificate used in two groups
# and six configuration places, one of them of an unknown module) on an
# emulated appliance, as PNG files in the given folder:
#   scripts/render-check.sh out-folder
set -euo pipefail
exec "$(dirname "$0")/render-window-tests.sh" checkmod_tests 'CheckExportsTest.TheWindowShowsTheLastAnswer' CHECK_PICTURES "${1:?usage: $0 out-folder}"

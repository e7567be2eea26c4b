#!/usr/bin/env bash
# Renders the Livefeed configuration window (a component with its proxy, the
# advanced page, a disabled component, the one global setting of the oldest
# command set) on an emulated appliance, as PNG files in the given folder:
#   scripts/render-autoupdate.sh out-folder
set -euo pipefail
exec "$(dirname "$0")/render-window-tests.sh" autoupdatemod_tests 'AutoUpdateWindowTest.*' AUTOUPDATE_PICTURES "${1:?usage: $0 out-folder}"

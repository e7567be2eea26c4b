#!/usr/bin/env bash
# Renders the antispam configuration window (general switches, spam markers,
# DNS blacklist zones, white list, and the markers of an older appliance
# with their hint) on an emulated appliance, as PNG files in the given folder:
#   scripts/render-antispam.sh out-folder
set -euo pipefail
exec "$(dirname "$0")/render-window-tests.sh" antispammod_tests 'AntispamWindowTest.*' ANTISPAM_PICTURES "${1:?usage: $0 out-folder}"

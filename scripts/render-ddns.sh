#!/usr/bin/env bash
# Renders the dynamic DNS window (three clients, one broken) and the pages of
# its wizard on an emulated appliance, as PNG files in the given folder:
#   scripts/render-ddns.sh out-folder
set -euo pipefail
exec "$(dirname "$0")/render-window-tests.sh" ddnsmod_tests 'DDNSWindowTest.*' DDNS_PICTURES "${1:?usage: $0 out-folder}"

#!/usr/bin/env bash
# Renders the NTP configuration window (servers, keys masked) and the key
# dialog on an emulated appliance with realistic servers and keys, as PNG
# files in the given folder:
#   scripts/render-ntp.sh out-folder
set -euo pipefail
exec "$(dirname "$0")/render-window-tests.sh" ntpmod_tests 'NtpWindowTest.*' NTP_PICTURES "${1:?usage: $0 out-folder}"

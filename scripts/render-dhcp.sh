#!/usr/bin/env bash
# Renders the DHCP configuration window (its Global, Host and Gateway pages)
# on an emulated appliance with a LAN, a DMZ, fixed-lease hosts and a range,
# as PNG files in the given folder:
#   scripts/render-dhcp.sh out-folder
set -euo pipefail
exec "$(dirname "$0")/render-window-tests.sh" dhcpmod_tests 'DhcpWindowTest.ShowsTheSettings' DHCP_PICTURES "${1:?usage: $0 out-folder}"

#!/usr/bin/env bash
# Renders the SNMP configuration window (its three pages, the community and
# passphrases masked), the trap editor and the two pages of the trap wizard
# on an emulated appliance with realistic destinations, as PNG files in the
# given folder:
#   scripts/render-snmp.sh out-folder
set -euo pipefail
exec "$(dirname "$0")/render-window-tests.sh" snmpmod_tests 'SnmpWindowTest.*' SNMP_PICTURES "${1:?usage: $0 out-folder}"

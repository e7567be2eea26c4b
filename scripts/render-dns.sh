#!/usr/bin/env bash
# Renders the DNS configuration window (servers, options, authorized clients
# with a name that matches no object) on an emulated appliance with realistic
# servers and clients, as PNG files in the given folder:
#   scripts/render-dns.sh out-folder
set -euo pipefail
exec "$(dirname "$0")/render-window-tests.sh" dnsmod_tests 'DnsWindowTest.*' DNS_PICTURES "${1:?usage: $0 out-folder}"

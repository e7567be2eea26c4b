#!/usr/bin/env bash
# Renders the "Local Firewall" choice of the IPsec module as a PNG:
#   scripts/render-vpn-local.sh [out-folder]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cmake --build "${TAVRIK_BUILD:-$top/build/asan}" --target vpnmod_tests
exec "$top/scripts/render-window-tests.sh" vpnmod_tests 'VpnLocalNames.TheChoice*' VPN_PICTURES \
    "${1:-$top/build/vpn-screenshots}"

#!/usr/bin/env bash
# Renders the SSL VPN window (its global, advanced, web-server, full-access
# server, profile and information pages over a realistic portal), the
# application-launch wizard and the new-name input, as PNG files:
#   scripts/render-xvpn.sh [out-folder]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cmake --build "${TAVRIK_BUILD:-$top/build/asan}" --target sslvpnmod_tests sslvpnmod ldapmod authmod urlmod objectsmod
exec "$top/scripts/render-window-tests.sh" sslvpnmod_tests 'XvpnWindowTest.TheTreeShowsThePageOfEachNode' XVPN_PICTURES \
    "${1:-$top/build/xvpn-screenshots}"

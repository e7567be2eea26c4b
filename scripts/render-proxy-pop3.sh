#!/usr/bin/env bash
# Renders the POP3 proxy window (every page of the first profile with the
# proxy switched on) on an emulated appliance with realistic profiles,
# commands, servers and objects, as PNG files in the given folder:
#   scripts/render-proxy-pop3.sh out-folder
set -euo pipefail
exec "$(dirname "$0")/render-window-tests.sh" proxymod_tests \
  'ProxyPop3WindowTest.OpensAtBothVersions*' PROXY_PICTURES "${1:?usage: $0 out-folder}"

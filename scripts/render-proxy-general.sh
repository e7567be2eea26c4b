#!/usr/bin/env bash
# Renders the general proxy window (the redirected ports of an emulated
# appliance with its interfaces and the four protocols' profiles) as a PNG
# file in the given folder:
#   scripts/render-proxy-general.sh out-folder
set -euo pipefail
exec "$(dirname "$0")/render-window-tests.sh" proxymod_tests \
  'ProxyGeneralWindowTest.AProtocolWindows*' PROXY_PICTURES "${1:?usage: $0 out-folder}"

#!/usr/bin/env bash
# Renders the HTTP proxy window (every page of the first profile, the ICAP
# request page of a second profile, the block page while another profile is
# shown) on an emulated appliance with realistic profiles, objects and a
# block page, as PNG files in the given folder:
#   scripts/render-proxy-http.sh out-folder
set -euo pipefail
exec "$(dirname "$0")/render-window-tests.sh" proxymod_tests \
  'ProxyHttpWindowTest.OpensAtBothVersions*:ProxyHttpWindowTest.TheBlockPage*' PROXY_PICTURES "${1:?usage: $0 out-folder}"

#!/usr/bin/env bash
# Renders the SMTP proxy window (every page of the first profile) and its
# filter rules window on an emulated appliance with realistic profiles,
# commands, rules, servers and objects, as PNG files in the given folder:
#   scripts/render-proxy-smtp.sh out-folder
set -euo pipefail
exec "$(dirname "$0")/render-window-tests.sh" proxymod_tests \
  'ProxySmtpWindowTest.OpensAtBothVersions*:ProxySmtpRulesWindowTest.CellsShow*' PROXY_PICTURES \
  "${1:?usage: $0 out-folder}"

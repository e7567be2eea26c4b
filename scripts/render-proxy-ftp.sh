#!/usr/bin/env bash
# Renders the FTP proxy window (every page of the first profile, and the
# command grid with warned commands) on an
# emulated appliance with realistic commands, lists and modes, as PNG files
# in the given folder:
#   scripts/render-proxy-ftp.sh out-folder
set -euo pipefail
exec "$(dirname "$0")/render-window-tests.sh" proxymod_tests \
  'ProxyFtpWindowTest.OpensAtBothVersions*:ProxyFtpWindowTest.CommandsThatCanBypass*' PROXY_PICTURES "${1:?usage: $0 out-folder}"

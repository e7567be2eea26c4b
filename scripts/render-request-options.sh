#!/usr/bin/env bash
# Renders the request options (the login format page, a mail template being
# edited, and the mail service of newer command sets) on an emulated
# appliance, as PNG files in the given folder:
#   scripts/render-request-options.sh out-folder
set -euo pipefail
exec "$(dirname "$0")/render-window-tests.sh" pkimod_tests 'RequestOptionsTest.*' PKI_PICTURES \
  "${1:?usage: $0 out-folder}"

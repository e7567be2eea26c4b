#!/usr/bin/env bash
# Renders the certificate authority's windows (the creation wizard's pages,
# the setup form's pages, the request lists and a request's details) on an
# emulated appliance, as PNG files in the given folder:
#   scripts/render-pki.sh out-folder
set -euo pipefail
exec "$(dirname "$0")/render-window-tests.sh" pkimod_tests 'PKIWizardTest.*:PKISetupTest.*:RequestListTest.*' \
  PKI_PICTURES "${1:?usage: $0 out-folder}"

#!/usr/bin/env bash
# Renders the authentication setup of appliances with the older command set
# (its RADIUS and NTLM pages) on an emulated appliance, as PNG files in the
# given folder:
#   scripts/render-auth-setup.sh out-folder
set -euo pipefail
exec "$(dirname "$0")/render-window-tests.sh" authmod_tests 'AuthSetupTest.*' AUTH_PICTURES \
  "${1:?usage: $0 out-folder}"

#!/usr/bin/env bash
# Renders the authentication window of appliances with the current command
# set (its Radius, Web Portal and category pages), the authentication wizard
# and the proxy auto-configuration viewer on an emulated appliance, as PNG
# files in the given folder:
#   scripts/render-auth.sh out-folder
set -euo pipefail
exec "$(dirname "$0")/render-window-tests.sh" authmod_tests 'AuthWindowTest.*:AuthWizardTest.*:ViewPacTest.*' \
  AUTH_PICTURES "${1:?usage: $0 out-folder}"

#!/usr/bin/env bash
# Renders the object edition window of firmware-5 appliances on an emulated
# appliance, as PNG files in the given folder:
#   scripts/render-objectedit-v5.sh out-folder
# objectedit-v5-hosts.png (the hosts page after edits), objectedit-v5-services.png
# (the services with the built-in ones),
# objectedit-v5-hostgroups.png (a host group page with its selection grid).
set -euo pipefail
exec "$(dirname "$0")/render-window-tests.sh" objectsmod_tests 'ObjectEditV5Test.Send*' OBJECTS_PICTURES \
  "${1:?usage: $0 out-folder}"

#!/usr/bin/env bash
# Renders the detail filters of the objects database window on an emulated
# appliance, as PNG files in the given folder:
#   scripts/render-objectfilters.sh out-folder
# filter-<kind>.png: the window with the detail panel of hosts, ranges,
# networks, protocols, services, groups and users.
set -euo pipefail
exec "$(dirname "$0")/render-window-tests.sh" objectsmod_tests \
  'ObjectFiltersTest.Pictures*:ObjectFiltersTest.TheUserPage*' OBJECTS_PICTURES "${1:?usage: $0 out-folder}"

#!/usr/bin/env bash
# Renders the reactivation choice (four kinds offered, two ticked) as
# reactivation.png in the given folder:
#   scripts/render-reactivation.sh out-folder
set -euo pipefail
exec "$(dirname "$0")/render-window-tests.sh" objectsmod_tests 'Reactivation.*' OBJECTS_PICTURES \
  "${1:?usage: $0 out-folder}"

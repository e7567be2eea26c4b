#!/usr/bin/env bash
# Renders the directory lists and group forms of firmware-5 appliances on an
# emulated directory, as PNG files in the given folder:
#   scripts/render-userlists-v5.sh out-folder
# userlist-v5.png (a letter tab loaded), groupwizard-v5-users.png (the
# wizard's user choice with three users selected), groupedit-v5.png.
set -euo pipefail
exec "$(dirname "$0")/render-window-tests.sh" objectsmod_tests 'UserListsV5Test.*' OBJECTS_PICTURES \
  "${1:?usage: $0 out-folder}"

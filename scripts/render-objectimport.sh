#!/usr/bin/env bash
# Renders the pages of the objects import wizard, run from the objects
# database window on an emulated appliance, as PNG files in the given folder:
#   scripts/render-objectimport.sh out-folder
# import-file.png, import-kinds.png, import-positions.png, import-finish.png.
set -euo pipefail
exec "$(dirname "$0")/render-window-tests.sh" objectsmod_tests \
  'ObjectImportTest.Pictures*' OBJECTS_PICTURES "${1:?usage: $0 out-folder}"

#!/usr/bin/env bash
# Renders the firmware-5 filter rule editor on a slot of the emulated
# appliance, with the host choice opened from it and its object palette, and
# the objects module's host and service choices, as PNG files in the given folder:
#   scripts/render-filter-edit-v5.sh out-folder
# filter-edit-v5.png, filter-edit-v5-palette.png, host-select-from-editor.png,
# host-select-v5.png, service-select-v5.png.
set -euo pipefail
out=${1:?usage: $0 out-folder}
"$(dirname "$0")/render-window-tests.sh" filtermod_tests 'FilterEditV5Test.TheSlotIsEdited*:FilterEditV5PaletteTest.ThePalette*' FILTER_V5_PICTURES "$out"
"$(dirname "$0")/render-window-tests.sh" objectsmod_tests 'ObjectSelectV5Test.*' OBJECTS_PICTURES "$out"

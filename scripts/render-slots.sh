#!/usr/bin/env bash
# Renders the slot windows (manager, scheduler at command sets 9 and 1, add
# schedule, colours, selector, reactivation choice) on an emulated appliance
# with realistic slots and programs, as PNG files in the given folder:
#   scripts/render-slots.sh out-folder
set -euo pipefail
exec "$(dirname "$0")/render-window-tests.sh" slotsmod_tests 'SlotWindowsTest.*' SLOTS_PICTURES "${1:?usage: $0 out-folder}"

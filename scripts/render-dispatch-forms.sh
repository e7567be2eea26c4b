#!/usr/bin/env bash
# Renders the deployment forms (the objects, slot, intrusion-prevention and script deployment dialogs,
# the slot filtering wizard, a source transfer and the slot options, with their source
# and destinations, the general selection's tree and list, the object
# options) over a project of a dozen appliances into PNG files under Xvfb,
# from the test build:
#   scripts/render-dispatch-forms.sh [folder]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${TAVRIK_TEST_BUILD:-$top/build/asan}
out=${1:-$top/build/dispatch-forms}
cmake --build "$build" --target cockpit-dispatch-shots
ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s "-screen 0 1280x1024x24" "$build/bin/cockpit-dispatch-shots" "$out"

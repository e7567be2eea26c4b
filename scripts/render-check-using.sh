#!/usr/bin/env bash
# Renders the frame of the modules that use an interface (an interface used
# by the address translation and URL modules) as a PNG file in the given folder:
#   scripts/render-check-using.sh out-folder
set -euo pipefail
exec "$(dirname "$0")/render-window-tests.sh" networkmod_tests 'CheckUsingTest.*' NETWORK_PICTURES "${1:?usage: $0 out-folder}"

#!/usr/bin/env bash
# Renders the antivirus engine choice window (the current engine with the
# proxies using it, its files page, another engine with unsupported flags,
# the services' messages) on an emulated appliance with three engines, as
# PNG files in the given folder:
#   scripts/render-antivirus.sh out-folder
set -euo pipefail
exec "$(dirname "$0")/render-window-tests.sh" antivirusmod_tests 'AVConfigWindowTest.ShowsTheCurrentEngine*' AV_PICTURES "${1:?usage: $0 out-folder}"

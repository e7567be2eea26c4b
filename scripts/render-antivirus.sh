#!/usr/bin/env bash
# Renders the antivirus windows on an emulated appliance with three
# selectable engines and the older engine (three update servers, one with
# credentials, a weekly schedule, a report): the engine choice's pages with
# the proxies using the engine and another engine's unsupported flags, and
# the seven pages of the older engine's window, as PNG files in the folder:
#   scripts/render-antivirus.sh out-folder
set -euo pipefail
exec "$(dirname "$0")/render-window-tests.sh" antivirusmod_tests \
  'AVConfigWindowTest.ShowsTheCurrentEngine*:AVPConfigWindowTest.ShowsTheSettings*:AVPConfigWindowTest.UpdateNow*:AVPConfigWindowTest.ServerCells*' AV_PICTURES \
  "${1:?usage: $0 out-folder}"

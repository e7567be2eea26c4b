#!/usr/bin/env bash
# Renders the intrusion-prevention window (profile strip, alarms with their
# help pane, the blacklist, the port probes, the settings, the reaction,
# default-configuration, default-profiles and signature dialogs, the plugins
# page with its SSL dialogs) on an emulated
# appliance with realistic data, as PNG files:
#   scripts/render-zel-window.sh [out-folder]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cmake --build "${TAVRIK_BUILD:-$top/build/asan}" --target zelmod_tests zelmod
exec "$top/scripts/render-window-tests.sh" zelmod_tests 'ZelWindowTest.*:ZelPluginsTest.*:ZelTest.TheMailService*:ZelDefaultsTest.*:ZelSignatureTest.*' ZEL_PICTURES \
    "${1:-$top/build/zel-window-screenshots}"

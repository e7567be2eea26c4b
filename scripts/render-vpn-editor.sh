#!/usr/bin/env bash
# Renders the IPsec tunnel editor's pages, the tunnel creation wizard's
# pages, the slot properties dialog and the key window and the pre-shared
# key window, filled from an emulated appliance, as PNG files:
#   scripts/render-vpn-editor.sh [out-folder]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cmake --build "${TAVRIK_BUILD:-$top/build/asan}" --target vpnmod_tests
exec "$top/scripts/render-window-tests.sh" vpnmod_tests 'VpnEditorTest.ThePagesRenderWithTheSlotsData:VpnWizardTest.ThePagesRenderWithTheirChoices:PSKWindowTest.KeysAreMaskedUntilShownOnRequest' VPN_PICTURES \
    "${1:-$top/build/vpn-screenshots}"

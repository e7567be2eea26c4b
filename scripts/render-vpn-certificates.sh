#!/usr/bin/env bash
# Renders the VPN certificates window (an entry and a category), the
# certificate wizard, the PPTP window and its server limit dialog, filled
# from an emulated appliance, as PNG files:
#   scripts/render-vpn-certificates.sh [out-folder]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cmake --build "${TAVRIK_BUILD:-$top/build/asan}" --target vpnmod_tests pkimod checkmod systemmod networkmod objectsmod
exec "$top/scripts/render-window-tests.sh" vpnmod_tests \
    'VpnCertWindowTest.ShowsTheThreeCountedCategories:VpnCertWizardTest.ATakenNameSendsBackToTheFirstPage:PPTPWindowTest.WhatKeepsTheWindowOpen:PPTPWindowTest.TheServerLimitIsSetAfterTheRebootQuestion' \
    VPN_PICTURES "${1:-$top/build/vpn-screenshots}"

#!/usr/bin/env bash
# Renders the interface frames of the network window (Ethernet identity and
# parameters, a bridge member's routing, the bridge, a VLAN, a Wi-Fi port, a
# dial-up's general and L2TP pages), the MAC address, interface address and
# VLAN limit dialogs, the check summary and the VLAN, bridge and dial-up
# wizards and the network window itself on an emulated appliance, as PNG files in the given folder:
#   scripts/render-interface-frames.sh out-folder
set -euo pipefail
exec "$(dirname "$0")/render-window-tests.sh" networkmod_tests 'InterfaceFramesTest.*:NetworkDialogsTest.*:DialupFrameTest.*:CheckSummaryTest.*:InterfaceWizardsTest.*:NetworkWindowTest.*' INTERFACE_PICTURES "${1:?usage: $0 out-folder}"

#!/usr/bin/env bash
# Renders the network window of an appliance of command version 1 under Xvfb
# (its interfaces tab, the addresses of an Ethernet interface, its routing tab
# with a gateway cell's object button,
# the pages of the VLAN wizard and the new VLAN, the bridge wizard's members, a dial-up's page, over the emulated appliance's
# network file of the window's tests) into a folder, and prints the
# pictures' paths: scripts/render-network-v5.sh [folder]. The emulated
# appliance listens on loopback: run it in a network namespace of its own.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${TAVRIK_TEST_BUILD:-$top/build/asan}
folder=$(realpath -m "${1:-$build/artefacts}")
mkdir -p "$folder"
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-4}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$top/scripts/lsan.supp}
cmake --build "$build" --target networkmod_tests
xvfb-run -a -s "-screen 0 1280x1024x24" env QT_QPA_PLATFORM=xcb NETWORK_V5_PICTURES="$folder" \
    "$build/bin/networkmod_tests" --gtest_filter='NetworkWindowV5Test.TheTreeShowsTheInterfacesAsTheyNest:NetworkWindowV5Test.TheVlanWizardFillsTheFirstFreeSlot:NetworkWindowV5Test.ABridgeIsAddedWithTheMembersMovedToTheRight:NetworkWindowV5Test.ThePagesEditListsAddressesAndColours:NetworkWindowV5Test.TheRouterAndTheRouteEndsAreChosenAmongTheObjects'
for picture in network-v5-interfaces network-v5-addresses network-v5-routing network-v5-vlan-wizard-0 \
    network-v5-vlan-wizard-1 network-v5-vlan-wizard-2 network-v5-new-vlan network-v5-bridge-wizard network-v5-parameters network-v5-dialup \
    network-v5-route-objects; do
    echo "$folder/$picture.png"
done

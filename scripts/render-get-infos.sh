#!/usr/bin/env bash
# Renders the "Get infos" window during and after a collection over emulated
# appliances (current and older firmware, a pair, one absent, one refusing the
# login, some answering slowly) into PNG files under Xvfb, from the test build:
#   scripts/render-get-infos.sh [folder]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${TAVRIK_TEST_BUILD:-$top/build/asan}
out=${1:-$top/build/get-infos-shots}
cmake --build "$build" --target cockpit_getinfos_window_host systemmod hamod
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$build/bin/cockpit_getinfos_window_host" "$work/"
cp "$build/bin/systemmod.so" "$build/bin/hamod.so" "$work/"
fixtures=$top/tests/appliance/fixtures
variant() {   # name, sed expression on the information answer
  cp -r "$fixtures" "$work/$1"
  sed -i "$2" "$work/$1/cockpit-getinfos.txt"
}
variant current 's/^Firmware=.*/Firmware=9.1.0.0/'
variant older 's/^Firmware=.*/Firmware=8.0.1.0/; s/^HA=.*/HA=Off/; s/^ProductModel=.*/ProductModel=TVL1000/'
variant single 's/^HA=.*/HA=Off/; s/^CurrentPartition=.*/CurrentPartition=None/'
a="-appliance=fixtures=$work"
ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s "-screen 0 1280x1024x24" "$work/cockpit_getinfos_window_host" \
  -branch=3 "-runningshot=$out/get-infos-running.png" "-shot=$out/get-infos.png" \
  "$a/current;name=paris-core" "$a/older;name=lyon-branch;delay=4000" "$a/single;name=lille-dmz" \
  "$a/current;absent=1;name=nantes-lab" "$a/current;password=wrong;name=brest-office" \
  "$a/older;name=rennes-shop;delay=4000" "$a/current;name=paris-backup" "$a/single;name=toulouse-wifi;delay=4000"

#!/usr/bin/env bash
# Renders every page of the console's preferences window into PNG files under
# Xvfb, with settings of a temporary home folder:
#   scripts/render-preferences.sh [folder]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${TAVRIK_TEST_BUILD:-$top/build/asan}
out=$(realpath -m "${1:-$top/build/preferences-shots}")
cmake --build "$build" --target cockpit-preferences-shots
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
HOME=$home XDG_CONFIG_HOME=$home/.config XDG_DATA_HOME=$home/.local/share ASAN_OPTIONS=detect_leaks=0 \
  xvfb-run -a -s "-screen 0 1280x1024x24" "$build/bin/cockpit-preferences-shots" "$out"

#!/usr/bin/env bash
# Starts the console of the test build on a virtual X display, with a home
# and settings of its own, and saves pictures of the screen: the splash while
# translations load, then the main window.
# Run by hand: scripts/cockpit-screenshot.sh [folder] [cockpit arguments...]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${TAVRIK_TEST_BUILD:-$top/build/asan}
folder=${1:-$top/build/cockpit-screenshots}
shift || true
mkdir -p "$folder"
cmake --build "$build" --target cockpit

home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
mkdir -p "$home/run"
chmod 700 "$home/run"
export HOME=$home XDG_DATA_HOME=$home/share XDG_CONFIG_HOME=$home/config XDG_RUNTIME_DIR=$home/run
export QT_QPA_PLATFORM=xcb ASAN_OPTIONS=detect_leaks=0
xvfb-run -a -s "-screen 0 1280x800x24" bash -c '
    "$1" "${@:3}" </dev/null &
    cockpit=$!
    sleep 1.5
    import -window root "$2/splash.png"
    sleep 5
    import -window root "$2/main-window.png"
    kill "$cockpit"
    wait "$cockpit" || true
' screenshot "$build/bin/cockpit" "$folder" "$@"
echo "$folder"

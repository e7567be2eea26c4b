#!/usr/bin/env bash
# Starts the monitor of the test build on a virtual X display, with a home
# and settings of its own, and saves a picture of the screen once it is up.
# Run by hand: scripts/monitor-screenshot.sh [picture.png] [monitor arguments...]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${TAVRIK_TEST_BUILD:-$top/build/asan}
picture=${1:-$top/build/monitor-screenshot.png}
shift || true
"$top/scripts/install-deps.sh"

home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
mkdir -p "$home/run" "$home/share/Tavrik/Helm/9.1/Monitor"
chmod 700 "$home/run"
printf '[General]\nSplashScreen=false\nBehavior=None\n' >"$home/share/Tavrik/Helm/9.1/Monitor/monitor.cfg"

export HOME=$home XDG_DATA_HOME=$home/share XDG_CONFIG_HOME=$home/config XDG_RUNTIME_DIR=$home/run
export QT_QPA_PLATFORM=xcb ASAN_OPTIONS=detect_leaks=0
xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
    "$1" "${@:3}" &
    monitor=$!
    sleep "${TAVRIK_SCREENSHOT_DELAY:-8}"
    import -window root "$2"
    kill "$monitor"
    wait "$monitor" || true
' screenshot "$build/bin/monitor" "$picture" "$@"
echo "$picture"

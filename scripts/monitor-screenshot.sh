#!/usr/bin/env bash
# Starts the monitor of the test build on a virtual X display, with a home
# and settings of its own, and saves a picture of the screen once it is up.
# Run by hand: scripts/monitor-screenshot.sh [picture.png] [monitor arguments...]
#
# With a view: scripts/monitor-screenshot.sh --view VIEW [picture.png] [--users N]
# (VIEW: users, interfaces, qos, filtering or dynamic-lists) renders the main
# window with that view open (users on all appliances, the others on the
# first one), against
# emulated appliances whose monitoring scenarios have N users (default 30).
# The appliances listen on port 1300 of loopback addresses: run it in a
# network namespace of its own.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${TAVRIK_TEST_BUILD:-$top/build/asan}
view=
if [ "${1:-}" = "--view" ]; then
    view=$2
    shift 2
fi
picture=${1:-$top/build/monitor-${view:-screenshot}.png}
shift || true
"$top/scripts/install-deps.sh"

home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
mkdir -p "$home/run" "$home/share/Tavrik/Helm/9.1/Monitor"
chmod 700 "$home/run"
printf '[General]\nSplashScreen=false\nBehavior=None\n' >"$home/share/Tavrik/Helm/9.1/Monitor/monitor.cfg"

export HOME=$home XDG_DATA_HOME=$home/share XDG_CONFIG_HOME=$home/config XDG_RUNTIME_DIR=$home/run
export QT_QPA_PLATFORM=xcb ASAN_OPTIONS=detect_leaks=0
if [ -n "$view" ]; then
    cmake --build "$build" --target monitor-views
    xvfb-run -a -s "-screen 0 1280x800x24" "$build/bin/monitor-views" --view "$view" --out "$picture" "$@"
    echo "$picture"
    exit 0
fi
xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
    "$1" "${@:3}" &
    monitor=$!
    sleep "${TAVRIK_SCREENSHOT_DELAY:-8}"
    import -window root "$2"
    kill "$monitor"
    wait "$monitor" || true
' screenshot "$build/bin/monitor" "$picture" "$@"
echo "$picture"

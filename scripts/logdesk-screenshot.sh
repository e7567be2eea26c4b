#!/usr/bin/env bash
# Starts the log analyser of the test build on a virtual X display, with a home
# and settings of its own, opens each menu of its main window in turn and saves
# a picture of the screen for each and one of the address-book editor, then one picture of them all side by side.
# Run by hand: scripts/logdesk-screenshot.sh [folder] [logdesk arguments...]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${TAVRIK_TEST_BUILD:-$top/build/asan}
folder=${1:-$top/build/logdesk-screenshots}
shift || true
"$top/scripts/install-deps.sh"
mkdir -p "$folder"

home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
mkdir -p "$home/run"
chmod 700 "$home/run"

export HOME=$home XDG_DATA_HOME=$home/share XDG_CONFIG_HOME=$home/config XDG_RUNTIME_DIR=$home/run
export QT_QPA_PLATFORM=xcb ASAN_OPTIONS=detect_leaks=0
xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
    folder=$2
    "$1" "${@:3}" &
    logdesk=$!
    sleep "${TAVRIK_SCREENSHOT_DELAY:-6}"
    window=$(xdotool search --sync --name "Tavrik TALLYRA" | head -1)
    xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
    shot() { sleep 1; import -window root "$folder/$1.png"; }
    shot main
    # Each menu through its mnemonic; "Tile" is opened inside "Windows".
    for menu in f:file t:tools r:autoreport a:applications w:windows; do
        xdotool key "alt+${menu%%:*}"
        shot "${menu#*:}"
        xdotool key Escape Escape
    done
    xdotool key alt+w t
    shot tile
    xdotool key Escape Escape Escape
    xdotool key alt+question
    shot help
    xdotool key Escape Escape
    # File > Address book: the address-book editor over the main window.
    xdotool key alt+f o
    shot addressbook
    xdotool key Escape
    kill "$logdesk"
    wait "$logdesk" || true
' screenshot "$build/bin/logdesk" "$folder" "$@"
montage "$folder"/{main,file,tools,autoreport,applications,windows,tile,help,addressbook}.png -tile 5x2 -geometry 1024x768+4+4 \
    "$folder/all.png"
echo "$folder"

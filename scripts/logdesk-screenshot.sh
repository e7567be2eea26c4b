#!/usr/bin/env bash
# Starts the log analyser of the test build on a virtual X display, with a home
# and settings of its own, saves a picture of its first start, closes what that
# shows over the main window, opens each menu of the window in turn and saves a
# picture of the screen for each and one of the address-book editor, then one
# picture of them all side by side.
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
    # The main window, not the hidden leader window of the same name. With no
    # window manager on the display, a window gets the keys once focused.
    window=$(xdotool search --sync --onlyvisible --name "^Tavrik TALLYRA - " | head -1)
    focus() { xdotool windowfocus --sync "$1"; }
    shot() { sleep 1; import -window root "$folder/$1.png"; }
    # What the first start shows over the window (a box telling a missing
    # setting, or the connection dialog), once it is up, is closed first. The
    # wait window that comes before it closes by itself.
    others() {
        local found=1
        for other in $(xdotool search --onlyvisible --classname logdesk); do
            [ "$other" = "$window" ] && continue
            case $(xdotool getwindowname "$other") in "Please wait"*) continue ;; esac
            echo "$other"
            found=0
        done
        return $found
    }
    for ((i = 0; i < 2 * ${TAVRIK_SCREENSHOT_WAIT:-120}; ++i)); do others >/dev/null && break; sleep 0.5; done
    shot start
    for box in $(others); do
        focus "$box"
        xdotool key Escape
    done
    focus "$window"
    shot main
    # File through its mnemonic, each further menu with the right arrow from
    # there ("Auto&Report" shares its letter with the period'"'"'s "&Refresh").
    right=0
    for menu in file tools autoreport applications windows help; do
        focus "$window"
        xdotool key alt+f
        for ((i = 0; i < right; ++i)); do xdotool key Right; done
        shot "$menu"
        xdotool key Escape Escape
        right=$((right + 1))
    done
    # "Tile" is opened inside "Windows".
    focus "$window"
    xdotool key alt+w t
    shot tile
    xdotool key Escape Escape Escape
    # File > Address book: the address-book editor over the main window.
    focus "$window"
    xdotool key alt+f o
    shot addressbook
    xdotool key Escape
    kill "$logdesk"
    wait "$logdesk" || true
' screenshot "$build/bin/logdesk" "$folder" "$@"
montage "$folder"/{start,main,file,tools,autoreport,applications,windows,tile,help,addressbook}.png -tile 5x2 -geometry 1024x768+4+4 \
    "$folder/all.png"
echo "$folder"

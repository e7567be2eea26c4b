#!/usr/bin/env bash
# Renders the log analyser's general options dialog (its "General", "Log" and
# "Tools" pages with changed values) into PNG files of a folder:
#   scripts/logdesk-options-screenshot.sh [folder]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
folder=${1:-$top/build/logdesk-screenshots}
"$top/scripts/logdesk-test-shots.sh" 'GeneralOptionsTest.OkWrites*' "$folder"
ls "$folder"/general-options.png "$folder"/general-options-log.png "$folder"/general-options-tools.png

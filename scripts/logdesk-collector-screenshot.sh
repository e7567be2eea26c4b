#!/usr/bin/env bash
# Renders the log collector manager logged in to the collector emulator (its
# Activity, Firewalls and logs, Advanced mode, Database and connection-password
# pages, and the pages kept disabled by a version difference) into PNG files
# of a folder:
#   scripts/logdesk-collector-screenshot.sh [folder]
# Run it in a network namespace of its own (/work/wt/isolated.sh) when other
# tests listen on loopback.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
folder=${1:-$top/build/logdesk-screenshots}
"$top/scripts/logdesk-test-shots.sh" 'CollectorManager.LogsIn*:CollectorManager.AMinor*' "$folder"
ls "$folder"/collector-activity.png "$folder"/collector-firewalls.png "$folder"/collector-advanced.png \
    "$folder"/collector-database.png "$folder"/collector-password.png "$folder"/collector-version-warning.png

#!/usr/bin/env bash
# Renders the result page of the wizard that splits Unix syslog files (two
# fixture files split into the syslog folder) into a PNG file of a folder:
#   scripts/logdesk-syslog-wizard-screenshot.sh [folder]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
folder=${1:-$top/build/logdesk-screenshots}
"$top/scripts/logdesk-test-shots.sh" 'WizTransSyslogTest.TwoFiles*' "$folder"
ls "$folder"/syslog-wizard-result.png

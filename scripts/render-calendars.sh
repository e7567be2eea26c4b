#!/usr/bin/env bash
# Renders the forms of the appliance's time objects on an appliance with a
# few of them, as PNGs in out-folder:
#   scripts/render-calendars.sh out-folder
# calendars-manager.png (and -v5): the calendars manager; calendar-edit.png:
# the edit form on office hours (calendar-edit-v5.png: on the hour grid);
# calendar-preview.png (and -v5): the preview shown beside a button.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
out=$(realpath -m "${1:?usage: $0 out-folder}")
mkdir -p "$out"
state=$(mktemp -d)
trap 'rm -rf "$state"' EXIT
cat > "$state/calendars.txt" <<'CALENDARS'
[calendar office]
dn=cn=office,ou=calendars,o=corp
hours=08:00-12:00,13:30-18:00;08:00-12:00,13:30-18:00;08:00-12:00,13:30-18:00;08:00-12:00,13:30-18:00;08:00-12:00,13:30-17:00;;
description=Opening hours of the office
[calendar weekend]
dn=cn=weekend,ou=calendars,o=corp
hours=;;;;;00:00-24:00;00:00-24:00
description=Saturday and Sunday
[calendar night_shift]
dn=cn=night_shift,ou=calendars,o=corp
hours=22:00-24:00;00:00-06:00,22:00-24:00;00:00-06:00,22:00-24:00;00:00-06:00,22:00-24:00;00:00-06:00;;
description=Guards and maintenance
[calendar backups]
dn=cn=backups,ou=calendars,o=corp
hours=02:00-04:00;02:00-04:00;02:00-04:00;02:00-04:00;02:00-04:00;02:00-04:00;02:00-04:00
CALENDARS
render() { "$top/scripts/render-module.sh" objectsmod "$@" --state "$state"; }
render ConfigCalendars "$out/calendars-manager.png"
render ConfigCalendarsV5 "$out/calendars-manager-v5.png"
render CalendarAdd "$out/calendar-edit.png" --object office
render CalendarAddV5 "$out/calendar-edit-v5.png" --object office --command-version 1
render ShowCalendarPreview "$out/calendar-preview.png"
render ShowCalendarPreviewV5 "$out/calendar-preview-v5.png"

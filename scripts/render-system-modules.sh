#!/usr/bin/env bash
# Renders the windows of the system and maintenance modules as PNG files under
# Xvfb, each opened through its binding on an emulated appliance of a pair:
# the backup wizard page by page and its result, the restore wizard on that
# backup and its result, the firmware update wizard and its result, the
# partition reboot window, the high-availability window, the shutdown choice,
# the module list and a window of an area this version does not configure.
#   scripts/render-system-modules.sh [folder]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${TAVRIK_TEST_BUILD:-$top/build/asan}
out=$(realpath -m "${1:-$top/build/system-module-shots}")
cmake --build "$build" --target modhost
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$top/tests/appliance/state" "$work/state"
cat > "$work/state/ha.txt" <<'HA'
[ha]
State=1
Sync=1
SyncAllowed=1
Initialized=1
Priority=3
PassiveUpdate=0
HeartbeatPeriod=2
HeartbeatLimit=5
HeartbeatFailoverPeriod=10
Interface1=Ethernet3
MasterAddress1=10.255.0.1
SlaveAddress1=10.255.0.2
ArpSend=1
ArpPeriod=30
Watchdog=60
OtherPartitionFirmware=9.0.2.0
Peer=TEST0000000002
HA
# A firmware update file: its 1024-byte "[MAJ]" header, then the image.
header=$'[MAJ]\nversion=9.2.0.0\nmodel=Emulated appliance\ndate=2026-12-20\nbranch=Generic\ntype=Firewall\n'
{
  printf '%s' "$header"
  head -c $((1024 - ${#header})) /dev/zero
  head -c 200000 /dev/urandom
} > "$work/firmware-9.2.0.0.maj"
backup=$work/paris-core-20261227.tv
shot() {   # picture, module, export, [object]
  "$top/scripts/render-module.sh" "$2" "$3" "$out/$1.png" --state "$work/state" ${4:+--object "$4"} > /dev/null
}
result() {   # picture, module, export, pages:file: the wizard saved once its transfer ended
  ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s "-screen 0 1280x1024x24" "$build/bin/modhost" --module "$2" \
    --export "$3" --state "$work/state" --object "$4:$out/$1.png" > /dev/null
}
shot backup-categories maintmod LaunchBackupWizard "0"
shot backup-protection maintmod LaunchBackupWizard "1"
shot backup-file maintmod LaunchBackupWizard "2:$backup"
shot backup-transfer maintmod LaunchBackupWizard "3:$backup"
result backup-result maintmod LaunchBackupWizard "3:$backup"
shot restore-file maintmod LaunchRestoreWizard "0:$backup"
shot restore-transfer maintmod LaunchRestoreWizard "2:$backup"
result restore-result maintmod LaunchRestoreWizard "2:$backup"
shot update-file firmwaremod LaunchUpdateWiz "0:$work/firmware-9.2.0.0.maj"
shot update-transfer firmwaremod LaunchUpdateWiz "1:$work/firmware-9.2.0.0.maj"
result update-result firmwaremod LaunchUpdateWiz "1:$work/firmware-9.2.0.0.maj"
shot partition-reboot systemmod EditBootPartition
shot high-availability hamod LaunchHighAvailabilitySetup
shot shutdown hamod ShutDown
shot module-list maintmod ShowModuleList
shot security maintmod LaunchSecurityForm
echo "pictures in $out"

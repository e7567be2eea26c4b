#!/usr/bin/env bash
# Renders the object creation wizards on an appliance with a small branch
# office's objects and directory, as PNGs in out-folder:
#   scripts/render-objectwizards.sh out-folder
# wizard-<kind>.png: the empty wizard of that kind (the console in global
# mode, so the global box shows); wizard-network-edit.png: the network wizard
# changing the network "lan" (wizard-host-edit.png and wizard-service-edit.png
# likewise the host "web" and the service "http"); wizard-usergroup.png: the user-group wizard with
# Bob Builder as the initial member.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
out=$(realpath -m "${1:?usage: $0 out-folder}")
mkdir -p "$out"
state=$(mktemp -d)
trap 'rm -rf "$state"' EXIT
cp "$top/tests/appliance/state/users.txt" "$state/"
{
  printf '[host web]\nip=10.0.0.1\ncomment=web server\n\n[host mail]\nip=10.0.0.25\n\n'
  printf '[network lan]\nip=10.0.0.0\nmask=24\ncomment=servers of the branch office\n\n'
  printf '[range dhcp-pool]\nbegin=10.0.2.100\nend=10.0.2.199\ncomment=workstations\n\n'
  printf '[protocol gre]\nprotonumber=47\n\n[service http]\nport=80\nproto=tcp\n\n'
  printf '[group servers]\ncomment=server farm\nmember=web\nmember=mail\n\n'
} > "$state/objects.txt"
render() { "$top/scripts/render-module.sh" objectsmod "$@" --state "$state"; }
for kind in Host Service Network Range Protocol Group ServiceGroup UserGroup User; do
  lower=$(echo "$kind" | tr '[:upper:]' '[:lower:]')
  render "${kind}CreationWizardV2" "$out/wizard-$lower-new.png" --global-mode
done
render NetworkCreationWizardV2 "$out/wizard-network-edit.png" --global-mode --object lan
render HostCreationWizardV2 "$out/wizard-host-edit.png" --global-mode --object web
render ServiceCreationWizardV2 "$out/wizard-service-edit.png" --global-mode --object http
render ShowUserGroupWizardWithMember "$out/wizard-usergroup.png" --object "uid=bob,ou=users,o=corp"

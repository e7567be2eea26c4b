#!/usr/bin/env bash
# Renders the objects database window on an appliance with a realistic
# object base (local and global hosts, ranges, networks, services, protocols,
# nested groups and service groups), as PNGs:
#   scripts/render-objectsdb.sh out-folder
# out-folder/objectsdb-editor.png: the database window of ObjectDBEditor, every row open;
# out-folder/objectsdb-select.png: the selection window of ObjectSelect (hosts, ranges,
# networks and groups), every row open; objectsdb-select-all.png the same window tall
# enough for every row.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
out=$(realpath -m "${1:?usage: $0 out-folder}")
mkdir -p "$out"
state=$(mktemp -d)
trap 'rm -rf "$state"' EXIT
cp "$top/tests/appliance/state/users.txt" "$state/"
{
  echo "# A branch office: servers, workstations, the head office's global objects."
  for host in "web 10.0.0.1 static host web server" "mail 10.0.0.25 static server mail relay" \
              "gw 10.0.0.254 dynamic router internet router" "intranet 10.0.0.80 static server" \
              "printer2 10.0.1.12 static host second floor" "printer10 10.0.1.110 static host" \
              "dc1 10.0.0.10 static server domain controller" "ws-accounting 10.0.2.15 dynamic host"; do
    set -- $host
    echo "[host $1]"; echo "ip=$2"; echo "resolve=$3"; echo "type=$4"
    shift 4
    [ $# -gt 0 ] && echo "comment=$*"
    echo
  done
  for i in $(seq 1 12); do
    echo "[host ws$i]"; echo "ip=10.0.2.$((20 + i))"; echo "resolve=dynamic"; echo "type=host"; echo
  done
  printf '[global host dns]\nip=10.0.0.53\nlocalfirst=1\ncomment=head office resolver\n\n'
  printf '[global host ntp]\nip=192.168.100.123\ncomment=head office time\n\n'
  printf '[range dhcp-pool]\nbegin=10.0.2.100\nend=10.0.2.199\ncomment=workstations\n\n'
  printf '[range guests]\nbegin=10.0.9.10\nend=10.0.9.250\n\n'
  printf '[network lan]\nip=10.0.0.0\nmask=24\ncomment=servers\n\n'
  printf '[network office]\nip=10.0.2.0\nmask=24\n\n'
  printf '[global network headoffice]\nip=192.168.100.0\nmask=24\n\n'
  printf '[service http]\nport=80\nproto=tcp\n\n[service https]\nport=443\nproto=tcp\n\n'
  printf '[service ftp]\nport=21\nproto=tcp\nplugin=ftp\n\n[service high-ports]\nport=1024\ntoport=65535\nproto=tcp\n\n'
  printf '[global service dns]\nport=53\nproto=udp\n\n[protocol gre]\nprotonumber=47\n\n[protocol esp]\nprotonumber=50\n\n'
  printf '[global group core]\nmember=Global_dns\nmember=Global_ntp\n\n'
  printf '[group servers]\ncomment=server farm\nmember=web\nmember=mail\nmember=intranet\nmember=Global_core\n\n'
  printf '[group printers]\nmember=printer2\nmember=printer10\n\n'
  printf '[group everything]\ncomment=servers and printers\nmember=servers\nmember=printers\nmember=lan\n\n'
  printf '[servicegroup webs]\nmember=http\nmember=https\nmember=Global_dns\n\n'
} > "$state/objects.txt"
"$top/scripts/render-module.sh" objectsmod ObjectDBEditor "$out/objectsdb-editor.png" --state "$state" --expand
"$top/scripts/render-module.sh" objectsmod ObjectSelect "$out/objectsdb-select.png" --state "$state" --expand
"$top/scripts/render-module.sh" objectsmod ObjectSelect "$out/objectsdb-select-all.png" --state "$state" --expand \
  --size 860x1300

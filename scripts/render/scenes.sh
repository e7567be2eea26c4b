# shellcheck shell=bash
# The fixtures and driven programs of scripts/render/windows, sourced by
# scripts/render.sh: fixture_NAME prepares the folder it is given (an
# appliance state in its state/), scene_NAME draws on the display size it is
# given into $folder, with the program arguments of the run in $extra.

# Calendars of an office, a weekend, a night shift and backups.
fixture_calendars() {
  mkdir -p "$1/state"
  cat > "$1/state/calendars.txt" <<'CALENDARS'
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
}

# A branch office: servers, workstations, the head office's global objects.
fixture_objectsdb() {
  local state=$1/state host
  mkdir -p "$state"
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
}

# A few objects of each kind, and the directory's users.
fixture_objectwizards() {
  mkdir -p "$1/state"
  cp "$top/tests/appliance/state/users.txt" "$1/state/"
  {
    printf '[host web]\nip=10.0.0.1\ncomment=web server\n\n[host mail]\nip=10.0.0.25\n\n'
    printf '[network lan]\nip=10.0.0.0\nmask=24\ncomment=servers of the branch office\n\n'
    printf '[range dhcp-pool]\nbegin=10.0.2.100\nend=10.0.2.199\ncomment=workstations\n\n'
    printf '[protocol gre]\nprotonumber=47\n\n[service http]\nport=80\nproto=tcp\n\n'
    printf '[group servers]\ncomment=server farm\nmember=web\nmember=mail\n\n'
  } > "$1/state/objects.txt"
}

# The shipped state with an authority and its pending certificate requests, a
# directory (whose user requests the fixtures answer), two QoS queues and two
# intrusion-prevention profiles.
fixture_module_dialogs() {
  [ -d "$1/state" ] && return 0
  cp -r "$top/tests/appliance/state" "$1/state"
  printf '[ca]\ninitialized=1\no=Corp\nc=FR\n\n' > "$1/state/pki.txt"
  printf '[request anna.arnaud@corp.example]\ncn=Anna Arnaud\nou=Sales\n\n' >> "$1/state/pki.txt"
  printf '[request ben.brunet@corp.example]\ncn=Ben Brunet\nou=Support\n\n' >> "$1/state/pki.txt"
  printf '[directory]\nkind=internal\nState=1\no=corp\ndc=example\nMethod=PLAIN\nHash=SHA\n' > "$1/state/ldap.txt"
  printf '[qos]\nbandwidth=100000\n\n[qid voip]\ntype=PRIQ\npri=1\ncomment=telephony\n\n' > "$1/state/qos.txt"
  printf '[qid bulk]\ntype=CBQ\nmin=1000\nmax=20000\n' >> "$1/state/qos.txt"
  printf '[profile 00]\nname=Default\n\n[profile 01]\nname=Strict\n' > "$1/state/zel.txt"
}

# The emulator's state on an appliance of a pair, and a firmware update file.
# The backup wizard's file is written by its first pictures.
fixture_system() {
  [ -d "$1/state" ] && return 0
  cp -r "$top/tests/appliance/state" "$1/state"
  cat > "$1/state/ha.txt" <<'HA'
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
  local header=$'[MAJ]\nversion=9.2.0.0\nmodel=Emulated appliance\ndate=2026-12-20\nbranch=Generic\ntype=Firewall\n'
  {
    printf '%s' "$header"
    head -c $((1024 - ${#header})) /dev/zero
    head -c 200000 /dev/urandom
  } > "$1/firmware-9.2.0.0.maj"
}

# The monitor's settings without its splash and start behaviour.
fixture_monitor_home() {
  mkdir -p "$HOME/share/Tavrik/Helm/9.1/Monitor"
  printf '[General]\nSplashScreen=false\nBehavior=None\n' > "$HOME/share/Tavrik/Helm/9.1/Monitor/monitor.cfg"
}

# The console: its splash while translations load, then the main window.
scene_cockpit() {
  on_screen "$1" bash -c '
    "$1" "${@:3}" </dev/null &
    cockpit=$!
    sleep 1.5
    import -window root "$2/splash.png"
    sleep 5
    import -window root "$2/main-window.png"
    kill "$cockpit"
    wait "$cockpit" || true
  ' screenshot "$build/bin/cockpit" "$folder" "${extra[@]}"
}

# The monitor's screen once it is up (TAVRIK_SCREENSHOT_DELAY seconds).
scene_monitor() {
  "$top/scripts/install-deps.sh"
  fixture_monitor_home
  on_screen "$1" bash -c '
    "$1" "${@:3}" &
    monitor=$!
    sleep "${TAVRIK_SCREENSHOT_DELAY:-8}"
    import -window root "$2"
    kill "$monitor"
    wait "$monitor" || true
  ' screenshot "$build/bin/monitor" "$folder/monitor.png" "${extra[@]}"
}

# The monitor logging in to an emulated appliance on 127.0.0.2:1300 (that
# port must be free) with no [Trust] group, the test build's "tavrik.ca"
# beside it.
scene_monitor_trust() {
  "$build/bin/appliance-emulator" --address 127.0.0.2 --port 1300 --fixtures "$top/tests/appliance/fixtures" \
    > /dev/null 2>&1 &
  local emulator=$!
  sleep 1
  extra=(-a 127.0.0.2 -l admin "${extra[@]}")
  TAVRIK_MONITOR_PASSWORD=admin TAVRIK_SCREENSHOT_DELAY=${TAVRIK_SCREENSHOT_DELAY:-12} scene_monitor "$1" || {
    kill "$emulator"
    return 1
  }
  mv "$folder/monitor.png" "$folder/monitor-trust.png"
  kill "$emulator"
  wait "$emulator" || true
}

# The box a program shows when its single-instance lock cannot be made: a
# runtime folder of the user's own under a long home holding "é", a folder
# standing where the lock would be. The box is drawn before anything else.
lock_box() {   # screen, program, instance key, picture
  local home="$work/Hélène Marchand-Lefèvre" run
  run="$home/exécution"
  mkdir -p "$run/$3.lock"
  chmod 700 "$run"
  HOME=$home XDG_RUNTIME_DIR=$run on_screen "$1" bash -c '
    "$1" "${@:3}" < /dev/null &
    program=$!
    sleep "${TAVRIK_SCREENSHOT_DELAY:-5}"
    import -window root "$2"
    kill "$program"
    wait "$program" || true
  ' screenshot "$build/bin/$2" "$folder/$4" "${extra[@]}"
}

# The monitor's instance key: its program file and the user's number.
scene_monitor_lock() {
  local key
  key=tavrik-monitor-$(id -u)-$(printf '%s\0%s' "$(realpath "$build/bin/monitor")" "$(id -u)" | sha256sum | cut -c1-16)
  fixture_monitor_home
  lock_box "$1" monitor "$key" monitor-lock.png
}

scene_logdesk_lock() {
  lock_box "$1" logdesk tavrik-logdesk logdesk-lock.png
}

# The log analyser's first start, each menu, "Tile" and the address book,
# then all of them side by side.
scene_logdesk() {
  "$top/scripts/install-deps.sh"
  on_screen "$1" bash -c "$(declare -f drive_logdesk); drive_logdesk \"\$@\"" drive \
    "$build/bin/logdesk" "$folder" "${extra[@]}"
  montage "$folder"/{start,main,file,tools,autoreport,applications,windows,tile,help,addressbook}.png \
    -tile 5x2 -geometry 1024x768+4+4 "$folder/all.png"
}

drive_logdesk() {   # program, folder, program arguments
  local folder=$2
  "$1" "${@:3}" &
  local logdesk=$!
  sleep "${TAVRIK_SCREENSHOT_DELAY:-6}"
  # The main window, not the hidden leader window of the same name. With no
  # window manager on the display, a window gets the keys once focused.
  local window
  window=$(xdotool search --sync --onlyvisible --name "^Tavrik TALLYRA - " | head -1)
  focus() { xdotool windowfocus --sync "$1"; }
  shot() { sleep 1; import -window root "$folder/$1.png"; }
  # What the first start shows over the window (a box telling a missing
  # setting, or the connection dialog), once it is up, is closed first. The
  # wait window that comes before it closes by itself.
  others() {
    local found=1 other
    for other in $(xdotool search --onlyvisible --classname logdesk); do
      [ "$other" = "$window" ] && continue
      case $(xdotool getwindowname "$other") in "Please wait"*) continue ;; esac
      echo "$other"
      found=0
    done
    return $found
  }
  local i box menu right=0
  for ((i = 0; i < 2 * ${TAVRIK_SCREENSHOT_WAIT:-120}; ++i)); do others > /dev/null && break; sleep 0.5; done
  shot start
  for box in $(others); do
    focus "$box"
    xdotool key Escape
  done
  focus "$window"
  shot main
  # File through its mnemonic, each further menu with the right arrow from there.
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
}

# The "Get infos" window during and after a collection over emulated
# appliances: current and older firmware, a pair, one absent, one refusing
# the login, some answering slowly.
scene_get_infos() {
  cp "$build/bin/cockpit_getinfos_window_host" "$build/bin/systemmod.so" "$build/bin/hamod.so" "$work/"
  variant() {   # name, sed expression on the information answer
    cp -r "$top/tests/appliance/fixtures" "$work/$1"
    sed -i "$2" "$work/$1/cockpit-getinfos.txt"
  }
  variant current 's/^Firmware=.*/Firmware=9.1.0.0/'
  variant older 's/^Firmware=.*/Firmware=8.0.1.0/; s/^HA=.*/HA=Off/; s/^ProductModel=.*/ProductModel=TVL1000/'
  variant single 's/^HA=.*/HA=Off/; s/^CurrentPartition=.*/CurrentPartition=None/'
  local a="-appliance=fixtures=$work"
  on_screen "$1" "$work/cockpit_getinfos_window_host" \
    -branch=3 "-runningshot=$folder/get-infos-running.png" "-shot=$folder/get-infos.png" \
    "$a/current;name=paris-core" "$a/older;name=lyon-branch;delay=4000" "$a/single;name=lille-dmz" \
    "$a/current;absent=1;name=nantes-lab" "$a/current;password=wrong;name=brest-office" \
    "$a/older;name=rennes-shop;delay=4000" "$a/current;name=paris-backup" "$a/single;name=toulouse-wifi;delay=4000"
}

#!/usr/bin/env bash
# Installs what is missing, builds the suite and starts one of its programs:
#   scripts/run.sh [program] [arguments...]
# The program is the console by default.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$top/build
programs=(cockpit monitor logdesk logdesk-dbseed appliance-emulator autoreport-emulator collector-emulator compo-gallery)

"$top/scripts/install-deps.sh"
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVRIK_TESTS=OFF -DTAVRIK_BENCH=OFF
cmake --build "$build"

name=${1:-cockpit}
[[ $# -gt 0 ]] && shift
if [[ -x "$build/bin/$name" ]]; then
  exec "$build/bin/$name" "$@"
fi

echo "'$name' is not built yet. Programs built:"
found=0
for p in "${programs[@]}"; do
  if [[ -x "$build/bin/$p" ]]; then echo "  $p"; found=1; fi
done
((found)) || echo "  (none yet)"
exit 1

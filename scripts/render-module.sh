#!/usr/bin/env bash
# Renders the window that one export of a module library opens, as a PNG:
#   scripts/render-module.sh <module> <export> out.png [more modhost options]
# The test host logs in to its own appliance emulator and calls the export
# through the module's binding (build/asan by default; TAVRIK_BUILD changes it).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${TAVRIK_BUILD:-$top/build/asan}
if [ $# -lt 3 ]; then
  echo "usage: $0 <module> <export> out.png [modhost options]" >&2
  exit 2
fi
module=$1 export=$2 png=$(realpath -m "$3")
shift 3
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$top/scripts/lsan.supp}
host=("$build/bin/modhost" --module "$module" --export "$export" --png "$png" "$@")
if command -v xvfb-run > /dev/null; then
  xvfb-run -a -s "-screen 0 1280x1024x24" "${host[@]}"
else
  QT_QPA_PLATFORM=offscreen "${host[@]}"
fi

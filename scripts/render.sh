#!/usr/bin/env bash
# Draws windows of the suite into PNG files, from the test build, on a virtual
# display of its own:
#   scripts/render.sh [--out FOLDER] NAME... [-- program arguments]
#   scripts/render.sh [--out FOLDER] all
#   scripts/render.sh --list
#   scripts/render.sh --module MODULE EXPORT out.png [modhost options]
# The names and how each is drawn are in scripts/render/windows. Each name's
# pictures go to FOLDER/NAME (FOLDER: build/pictures); only the targets the
# names need are built. Arguments after "--" go to the programs the names
# start. Windows over emulated appliances listen on loopback addresses: run it
# in a network namespace of its own. TAVRIK_BUILD changes the build folder
# (build/asan).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${TAVRIK_BUILD:-$top/build/asan}
table=$top/scripts/render/windows
out=$top/build/pictures
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-4}
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$top/scripts/lsan.supp}

usage() {
  sed -n '2,7s/^# //p' "$0" >&2
  exit 2
}

# The lines of the table, as "name|way|screen|targets|arguments|what", trimmed.
rows() {
  sed -e '/^[[:space:]]*#/d' -e '/^[[:space:]]*$/d' -e 's/[[:space:]]*|[[:space:]]*/|/g' "$table"
}

names() {
  rows | cut -d'|' -f1 | awk '!seen[$0]++'
}

list() {
  rows | awk -F'|' '$6 != "" && !seen[$1]++ { printf "%-24s %-7s %s\n", $1, $2, $6 }'
}

# Runs a command on a virtual display of the given size ("offscreen": Qt's
# offscreen platform; "-": as the program chooses). Without Xvfb the
# offscreen platform stands in.
on_screen() {
  local screen=$1
  shift
  case $screen in
    -) "$@" ;;
    offscreen) QT_QPA_PLATFORM=offscreen "$@" ;;
    *)
      if command -v xvfb-run > /dev/null; then
        xvfb-run -a -s "-screen 0 ${screen}x24" env QT_QPA_PLATFORM=xcb "$@"
      else
        QT_QPA_PLATFORM=offscreen "$@"
      fi ;;
  esac
}

# A home and XDG folders of the run's own, so that no drawing reads or writes
# the user's settings.
own_home() {
  local home=$1/home
  mkdir -p "$home/run" "$home/share" "$home/config"
  chmod 700 "$home/run"
  export HOME=$home XDG_DATA_HOME=$home/share XDG_CONFIG_HOME=$home/config XDG_RUNTIME_DIR=$home/run
}

# Replaces {out}, {work} and {state} in each word of the arguments.
expand() {
  local word
  for word in "$@"; do
    word=${word//\{out\}/$folder}
    word=${word//\{work\}/$work}
    word=${word//\{state\}/$work/state}
    printf '%s\n' "$word"
  done
}

fixture() {
  [ "$1" = - ] || "fixture_${1//-/_}" "$work"
}

way_tests() {   # screen, program, variable, filter
  local screen=$1 program=$2 variable=$3 filter=$4
  (
    [ "$variable" = - ] || export "$variable=$folder"
    on_screen "$screen" "$build/bin/$program" --gtest_filter="$filter"
  )
  [ "$variable" != - ] || echo "pictures in $build/artefacts"
}

way_run() {   # screen, fixture, program, arguments
  local screen=$1 program=$3
  fixture "$2"
  shift 3
  mapfile -t words < <(expand "$@")
  on_screen "$screen" "$build/bin/$program" "${words[@]}" "${extra[@]}"
}

way_module() {   # screen, fixture, picture, module, export, modhost options
  local screen=$1 picture=$3 module=$4 export=$5
  fixture "$2"
  shift 5
  mapfile -t words < <(expand "$@")
  [ "$picture" = - ] || words=(--png "$folder/$picture" "${words[@]}")
  on_screen "$screen" "$build/bin/modhost" --module "$module" --export "$export" "${words[@]}" > /dev/null
}

way_scene() {   # screen, function
  "scene_${2//-/_}" "$1"
}

# Draws one name: builds its targets, then each of its lines in turn.
draw() {
  local name=$1 targets
  targets=$(rows | awk -F'|' -v n="$name" '$1 == n { print $4 }' | tr ' ' '\n' | sort -u | tr '\n' ' ')
  if [ -z "$targets" ]; then
    echo "render.sh: no window named \"$name\" (scripts/render.sh --list)" >&2
    return 1
  fi
  # shellcheck disable=SC2086
  cmake --build "$build" --target $targets
  folder=$(realpath -m "$out/$name")
  mkdir -p "$folder"
  work=$(mktemp -d)
  (
    trap 'rm -rf "$work"' EXIT
    own_home "$work"
    rows | awk -F'|' -v n="$name" '$1 == n' | while IFS='|' read -r _ way screen _ arguments _; do
      read -r -a words <<< "$arguments"
      "way_$way" "$screen" "${words[@]}" < /dev/null
    done
  )
  echo "$folder"
}

. "$top/scripts/render/scenes.sh"

wanted=()
extra=()
while [ $# -gt 0 ]; do
  case $1 in
    --list) list; exit 0 ;;
    --out) out=$(realpath -m "${2:?--out needs a folder}"); shift 2 ;;
    --module)
      [ $# -ge 4 ] || usage
      cmake --build "$build" --target modhost
      png=$(realpath -m "$4")
      module=$2 export=$3
      shift 4
      on_screen 1280x1024 "$build/bin/modhost" --module "$module" --export "$export" --png "$png" "$@"
      exit 0 ;;
    --) shift; extra=("$@"); break ;;
    -*) usage ;;
    all) mapfile -t all < <(names); wanted+=("${all[@]}"); shift ;;
    *) wanted+=("$1"); shift ;;
  esac
done
[ ${#wanted[@]} -gt 0 ] || usage
for name in "${wanted[@]}"; do
  draw "$name"
done

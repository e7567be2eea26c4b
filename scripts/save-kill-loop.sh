#!/bin/bash
# Kills the saves of each kind of file the suite keeps 25 times (kill -9 at a
# random moment), lets the next run save once more, and then checks that
# nothing is left in the temporary folder or beside the file but the file and
# what its kind keeps beside it (the project-form book's ".bak").
#   scripts/save-kill-loop.sh [build folder, default build/asan]
# Not part of the test run.
set -u
build=${1:-build/asan}
program=$build/bin/save_kill_loop
[ -x "$program" ] || { echo "build the save_kill_loop target first: $program is missing" >&2; exit 2; }
export QT_QPA_PLATFORM=offscreen
kills=25
failed=0
base=$(mktemp -d)
trap 'rm -rf "$base"' EXIT
declare -A kept=([project]="site.ckp" [ckpbook]="book.ckp book.ckp.bak" [book]="AddrBook.dat" [monitorbook]="AddrBook.ckp")
declare -A names=([project]="site.ckp" [ckpbook]="book.ckp" [book]="AddrBook.dat" [monitorbook]="AddrBook.ckp")
for kind in project ckpbook book monitorbook; do
    work=$base/$kind
    export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share TMPDIR=$work/tmp XDG_RUNTIME_DIR=$work/run
    mkdir -p "$HOME" "$TMPDIR" "$work/target"
    mkdir -m 700 -p "$XDG_RUNTIME_DIR"
    target=$work/target/${names[$kind]}
    "$program" "$kind" "$target" once || { echo "$kind: the first save failed" >&2; failed=1; continue; }
    for ((n = 0; n < kills; n++)); do
        "$program" "$kind" "$target" loop &
        pid=$!
        sleep "0.$((RANDOM % 400 + 50))"
        kill -9 "$pid"
        wait "$pid" 2>/dev/null
    done
    "$program" "$kind" "$target" once || { echo "$kind: the save after the kills failed" >&2; failed=1; }
    left_temp=$(ls -A "$TMPDIR")
    left_beside=$(ls -A "$work/target" | sort | tr '\n' ' ' | sed 's/ $//')
    expected=$(echo "${kept[$kind]}" | tr ' ' '\n' | sort | tr '\n' ' ' | sed 's/ $//')
    if [ -n "$left_temp" ]; then
        echo "$kind: left in the temporary folder: $left_temp" >&2
        failed=1
    fi
    if [ "$left_beside" != "$expected" ]; then
        echo "$kind: beside the file: $left_beside (expected: $expected)" >&2
        failed=1
    fi
    [ -z "$left_temp" ] && [ "$left_beside" = "$expected" ] && echo "$kind: $kills kills, nothing left behind"
done
exit $failed

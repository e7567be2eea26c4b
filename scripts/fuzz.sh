#!/usr/bin/env bash
# Builds the fuzz targets of tests/fuzz with clang, libFuzzer, AddressSanitizer
# and UndefinedBehaviorSanitizer in a build folder of their own, and runs them.
#
#   scripts/fuzz.sh [target] [seconds]
#
# Without a target (or with "all") every target runs, each for the given
# seconds (60 by default). Each target starts from its kept corpus
# (tests/fuzz/corpus/<target>) and keeps the inputs it adds in
# build/fuzz/corpus/<target>; an input that breaks a target is written to
# build/fuzz/found/<target>/. Mend the fault, then copy the input to
# tests/fuzz/found/<target>/: the test run replays it from then on.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${TAVRIK_FUZZ_BUILD:-$top/build/fuzz}
all=(section csv xml translation rules book bookini monitoranswer payload answers lineclient records srp loginsignature monitorbodies
     consolebook project backup scripts vpnslot loglines)
target=${1:-all}
seconds=${2:-60}

if [ "$target" = all ]; then
    targets=("${all[@]}")
elif [[ " ${all[*]} " == *" $target "* ]]; then
    targets=("$target")
else
    echo "unknown target $target; the targets are: ${all[*]}" >&2
    exit 2
fi
command -v clang++ >/dev/null || { echo "clang++ is missing (scripts/install-deps.sh installs it)" >&2; exit 1; }

cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DTAVRIK_SANITIZE=ON -DTAVRIK_FUZZ=ON -DTAVRIK_TESTS=OFF -DTAVRIK_BENCH=OFF >/dev/null
cmake --build "$build" --target "${targets[@]/#/fuzz-}"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$top/scripts/lsan.supp}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export QT_QPA_PLATFORM=offscreen
status=0
for name in "${targets[@]}"; do
    mkdir -p "$build/corpus/$name" "$build/found/$name"
    echo "== $name: $seconds s"
    if ! "$build/bin/fuzz-$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
        -print_final_stats=1 -artifact_prefix="$build/found/$name/" \
        "$build/corpus/$name" "$top/tests/fuzz/corpus/$name"; then
        echo "== $name found a fault: see $build/found/$name/" >&2
        status=1
    fi
done
exit $status

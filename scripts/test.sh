#!/usr/bin/env bash
# Installs what is missing, builds the suite with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs every test.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${TAVRIK_TEST_BUILD:-$top/build/asan}

"$top/scripts/install-deps.sh"
# The French locale in which the tests run (decimal
# comma, UTF-8): made where it is missing.
if ! locale -a 2>/dev/null | grep -ix 'fr_FR\.utf-\?8' >/dev/null; then
    echo "Making the locale fr_FR.UTF-8"
    sudo_cmd=()
    [[ $(id -u) -ne 0 ]] && sudo_cmd=(sudo)
    "${sudo_cmd[@]}" localedef -i fr_FR -f UTF-8 fr_FR.UTF-8
fi
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTAVRIK_SANITIZE=ON
cmake --build "$build"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
cd "$build"
# Every test has a time-out of its own (cmake/TavrikTesting.cmake); this one
# stops any test registered without one.
timeout=(--timeout 300)
# The tests talk only to peers on loopback: where a network namespace can be
# made, they run in one of their own with nothing but loopback, so no test can
# reach past this machine and the emulators' ports never meet other programs'.
if [ "$(id -u)" = 0 ] && unshare -n true 2>/dev/null; then
    exec unshare -n bash -c 'ip link set lo up && exec ctest --output-on-failure -j "$(nproc)" "$@"' tests "${timeout[@]}" "$@"
fi
ctest --output-on-failure -j "$(nproc)" "${timeout[@]}" "$@"

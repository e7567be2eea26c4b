#!/usr/bin/env bash
# Renders the vulnerability-management window (its general, profile, rule
# and object pages) and the vulnerability selection dialog over realistic
# settings and a catalogue, as PNG files:
#   scripts/render-pvm-dialogs.sh [out-folder]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cmake --build "${TAVRIK_BUILD:-$top/build/asan}" --target vulnmod_tests
exec "$top/scripts/render-window-tests.sh" vulnmod_tests 'SelectVulnsTest.*:RvaConfigurationTest.TheRubrics*:RvaConfigurationTest.TheReportLists*:RvaConfigurationTest.TheNameCells*' PVM_PICTURES \
    "${1:-$top/build/pvm-screenshots}"

#!/usr/bin/env bash
# Renders the routes window (its General and Advanced pages) on an emulated
# appliance with static routes, a default router and principal and backup
# gateways, as PNG files in the given folder:
#   scripts/render-routes.sh out-folder
set -euo pipefail
exec "$(dirname "$0")/render-window-tests.sh" routemod_tests 'RoutesWindowTest.StaticRoutesAreSentAtOnceAndActivatedAtOk' ROUTES_PICTURES "${1:?usage: $0 out-folder}"

#!/usr/bin/env bash
# Renders the QoS configurator (general page, priority and class pages, a
# zero reference painting a class red, the conversion dialog) on an emulated
# appliance with realistic queues, as PNG files in the given folder:
#   scripts/render-qos.sh out-folder
set -euo pipefail
exec "$(dirname "$0")/render-window-tests.sh" qosmod_tests 'QosWindowTest.*' QOS_PICTURES "${1:?usage: $0 out-folder}"

#!/usr/bin/env bash
# Renders the windows of editing the objects database on an emulated
# appliance, as PNG files in the given folder:
#   scripts/render-objectedit.sh out-folder
# editor-*.png: the database window with a used host selected and its
# editing buttons; check-usage-*.png: where that host is used;
# question-*.png: its check before its deletion (with "&Force") and the
# deletion questions; deletion-*.png: three hosts checked before their
# deletion; wizard-host-optional.png and wizard-service-optional.png:
# the page "Optional" of the host and service wizards.
set -euo pipefail
exec "$(dirname "$0")/render-window-tests.sh" objectsmod_tests \
  'ObjectEditingTest.Pictures*:ObjectWizardsTest.Pictures*' OBJECTS_PICTURES "${1:?usage: $0 out-folder}"

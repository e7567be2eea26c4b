#!/usr/bin/env bash
# Renders the pieces of the user forms built so far, as PNGs in out-folder:
#   scripts/render-user-dialogs.sh out-folder
# certificate-viewer.png, -details.png and -crl.png: the certificate viewer
# frame on a user's certificate and its authority's revocation list;
# auth-password.png and auth-password-nohash.png: the password dialog with
# and without the hash choice; user-edit-v2-<user>-<page>.png: every page of
# the current family's user edit dialog for a user with a certificate (carol)
# and one without (bob); user-cert-password.png: the certificate's passwords;
# user-edit-v5-<page>.png and user-wizard-v5-<page>.png: the firmware-5
# family's edit dialog and creation wizard.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${TAVRIK_TEST_BUILD:-$top/build/asan}
out=$(realpath -m "${1:?usage: $0 out-folder}")
mkdir -p "$out"
cmake --build "$build" --target rulesframes_tests objectsmod_tests
run() {
  xvfb-run -a -s "-screen 0 1024x768x24" env QT_QPA_PLATFORM=xcb ASAN_OPTIONS=detect_leaks=0 \
      USERFORMS_SCREENSHOT_DIR="$out" "$@"
}
run "$build/bin/rulesframes_tests" --gtest_filter='CertificateViewerTest.Screenshot'
run "$build/bin/objectsmod_tests" --gtest_filter='AuthPassword.Screenshot:UserEdit*.Screenshot:UserFormsV5*.Screenshot'
ls "$out"/certificate-viewer*.png "$out"/auth-password*.png "$out"/user-*.png

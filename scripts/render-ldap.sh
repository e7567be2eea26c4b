#!/usr/bin/env bash
# Renders the directory creation wizard (its kind, internal, external,
# domain and activation pages) and the directory setup form (its external,
# structure, advanced, mapping and internal pages) on an emulated appliance
# with realistic settings, as PNG files in the given folder:
#   scripts/render-ldap.sh out-folder
set -euo pipefail
exec "$(dirname "$0")/render-window-tests.sh" ldapmod_tests \
  'LdapWizardTest.Pictures:LdapSetupTest.AnExternalDirectoryIsShownAsRead:LdapSetupTest.ThePasswordGoesAtOnce' \
  LDAP_PICTURES "${1:?usage: $0 out-folder}"

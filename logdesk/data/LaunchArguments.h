#pragma once

// What the log analyser gives the suite's programs it starts for an
// appliance (the monitor, the configuration program): the address and the
// login as elements of the argument list, the secrets (the appliance
// password, the address-book pass phrase) in the started program's
// environment only, never on a command line that every local user can read.
// And the address of an appliance's web administration.

#include "commonlib/CompanionProgram.h"

#include <QUrl>

#include <string>

// "-a" address, "-l" login, each only when given, in this order; the
// password in TAVRIK_PASSWORD and the pass phrase in TAVRIK_BOOK_PASSWORD
// when given.
TCompanionLaunch BuildLaunchArguments(const std::string& address, const std::string& login,
                                      const std::string& password, const std::string& passPhrase);

// "https://<address>/admin/admin.html?login=<login, percent-encoded>": no
// password; empty when the address is not a host name or address.
QUrl WebAdministrationUrl(const std::string& address, const std::string& login);

#pragma once

// What identifies the maker's certificates when an appliance signs its login:
// the certificate-authority file "tavrik.ca" beside the program and the values
// of the settings group "Trust" (the names the monitor uses: "CaSha1", the
// SHA-1 of "tavrik.ca" in hex; "RootNameHash", the name hash of its root in
// hex as "openssl x509 -hash" prints it, or in decimal; "SignerCn" and
// "SignerOu", the maker's signing identity). Until they are set no login
// signature verifies.

#include "commonlib/FileSystemName.h"

#include <cstdint>
#include <string>

// The certificate-authority file the program started with; empty until set.
TPath& ConsoleAuthorityFile();

// The start of the security library for a program of the console family: the
// certificate authority "tavrik.ca" in the folder of programFile becomes the
// library's and ConsoleAuthorityFile(), and the trust values of the user's
// settings are handed over (missing ones are reported at the first login).
// Empty, or the message that stops the start.
std::string StartSecurityLibrary(const TPath& programFile);
// Why no login signature can verify with the recorded authority and the
// user's trust values, naming what to set; empty when nothing is wrong that
// can be seen before the login, or when no authority was recorded.
std::string LoginTrustProblem();

// Hands the user's trust values to the security library again when the
// program started it with StartSecurityLibrary, so that a login after the
// appliances' certificate authority was replaced (its new "tavrik.ca" and
// values) needs no restart. The library reads a changed file by itself.
void RefreshSecurityTrust();
// What the user is told when an appliance's login signature was refused:
// that its certificate does not verify against the certificate authority,
// and what to replace when the appliance's authority changed.
std::string LoginSignatureRefusedText();

struct TConsoleTrust {
    std::string CaSha1, RootNameHash, SignerCn, SignerOu;

    // From the user's settings "\Software\Tavrik\Trust".
    static TConsoleTrust Load();
    // What is missing or wrong, naming what to set; empty when the values fit the file.
    std::string Problem(const TPath& caFile) const;
    // Hands the values to the security library; false when they are malformed.
    bool Apply() const;
    // The hash as a number; false when it reads neither as hex nor as decimal.
    bool ParseRootNameHash(uint32_t& hash) const;
};

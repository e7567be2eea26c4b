#pragma once

// The logins and passwords with which the monitor, the console and the log
// analyser log in to one appliance alike: each gives the page's bytes
// (Windows-1252), and each refuses a letter the page lacks with the same
// message before the appliance is reached.

#include <QString>

#include <vector>

namespace logintexts {

// The appliance's users as the page's bytes: "admin" with the password
// "café", and "café" with the password "admin".
inline constexpr const char* kCafe = "caf\xe9";

struct TLoginCase {
    const char* name;
    QString login, password;
    const char* refusal; // null: the login succeeds
};

inline std::vector<TLoginCase> LoginCases()
{
    return {
        {"a password of the page", QStringLiteral("admin"), QStringLiteral("café"), nullptr},
        {"a login of the page", QStringLiteral("café"), QStringLiteral("admin"), nullptr},
        {"a password the page lacks", QStringLiteral("admin"), QStringLiteral("Дмитрий"),
         "Password holds letters that the appliances and the suite's files cannot take (Windows-1252 only). "
         "Type it without them."},
        {"a login the page lacks", QStringLiteral("Дмитрий"), QStringLiteral("café"),
         "Login holds letters that the appliances and the suite's files cannot take (Windows-1252 only): U+0414, "
         "U+043C, U+0438, U+0442, U+0440, U+0439. Type it without them."},
    };
}

} // namespace logintexts

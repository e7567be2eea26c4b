/*
 * Prepares what a companion program or the browser needs to reach an appliance. Arguments are
 * added as separate list elements, so a login with spaces stays one argument, and an empty value
 * leaves out its option or variable altogether.
 */
#include "logdesk/data/LaunchArguments.h"

#include "commonlib/AnsiText.h"
#include "logdesk/data/LogdeskCommandLine.h"


TCompanionLaunch BuildLaunchArguments(const std::string& address, const std::string& login,
                                      const std::string& password, const std::string& passPhrase)
{
    TCompanionLaunch launch;
    if (!address.empty())
        launch.Arguments << QStringLiteral("-a") << AnsiToQString(address);
    if (!login.empty())
        launch.Arguments << QStringLiteral("-l") << AnsiToQString(login);
    if (!password.empty())
        launch.Environment.insert(QString::fromLatin1(TLogdeskCommandLine::PasswordVariable), AnsiToQString(password));
    if (!passPhrase.empty())
        launch.Environment.insert(QString::fromLatin1(TLogdeskCommandLine::BookPasswordVariable),
                                  AnsiToQString(passPhrase));
    return launch;
}

QUrl WebAdministrationUrl(const std::string& address, const std::string& login)
{
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(AnsiToQString(address), QUrl::StrictMode);
    // Strict parsing leaves the host empty when the address is malformed, and the caller gets an
    // empty URL.
    if (url.host().isEmpty() || !url.isValid())
        return {};
    url.setPath(QStringLiteral("/admin/admin.html"));
    // Encoding keeps the login one value: "a&b" becomes "a%26b" and does not start a second
    // parameter.
    url.setQuery(QStringLiteral("login=") + QString::fromLatin1(QUrl::toPercentEncoding(AnsiToQString(login))),
                 QUrl::StrictMode);
    return url;
}

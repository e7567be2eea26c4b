#include "logdesk/data/LaunchArguments.h"

#include "commonlib/AnsiText.h"
#include "logdesk/data/LogdeskCommandLine.h"

#include <QFileInfo>
#include <QProcess>

TLaunchArguments BuildLaunchArguments(const std::string& address, const std::string& login,
                                      const std::string& password, const std::string& passPhrase)
{
    TLaunchArguments launch;
    if (!address.empty())
        launch.Arguments << QStringLiteral("-a") << AnsiToQString(address);
    if (!login.empty())
        launch.Arguments << QStringLiteral("-l") << AnsiToQString(login);
    launch.Environment = QProcessEnvironment::systemEnvironment();
    const QString passwordVariable = QString::fromLatin1(TLogdeskCommandLine::PasswordVariable);
    const QString bookVariable = QString::fromLatin1(TLogdeskCommandLine::BookPasswordVariable);
    launch.Environment.remove(passwordVariable);
    launch.Environment.remove(bookVariable);
    if (!password.empty())
        launch.Environment.insert(passwordVariable, AnsiToQString(password));
    if (!passPhrase.empty())
        launch.Environment.insert(bookVariable, AnsiToQString(passPhrase));
    return launch;
}

bool StartProgram(const std::string& path, const TLaunchArguments& launch, std::string& error)
{
    const QFileInfo program(AnsiToQString(path));
    if (!program.isAbsolute() || !program.isFile() || !program.isExecutable()) {
        error = "Program not found: " + path;
        return false;
    }
    QProcess process;
    process.setProgram(program.absoluteFilePath());
    process.setArguments(launch.Arguments);
    process.setProcessEnvironment(launch.Environment);
    process.setWorkingDirectory(program.absolutePath());
    if (!process.startDetached()) {
        error = "Could not start " + path + ": " + QStringToAnsi(process.errorString());
        return false;
    }
    return true;
}

QUrl WebAdministrationUrl(const std::string& address, const std::string& login)
{
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(AnsiToQString(address), QUrl::StrictMode);
    if (url.host().isEmpty() || !url.isValid())
        return {};
    url.setPath(QStringLiteral("/admin/admin.html"));
    url.setQuery(QStringLiteral("login=") + QString::fromLatin1(QUrl::toPercentEncoding(AnsiToQString(login))),
                 QUrl::StrictMode);
    return url;
}

#include "crosspgui/tools/AppLauncher.h"

#include "crosspgui/common/BrowserOpener.h"
#include "crosspgui/common/MessageDialogs.h"

#include "commonlib/CompanionProgram.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>

AppLauncher::AppLauncher(const QString& folder)
    : folder(folder.isEmpty() ? QCoreApplication::applicationDirPath() : folder)
{
}

QString AppLauncher::programPath(const QString& fileName) const
{
    return QDir::toNativeSeparators(QDir(folder).filePath(fileName));
}

bool AppLauncher::launchLogdesk(QWidget* parent, const QString& bookPassword, const LaunchTarget* target) const
{
    return launch(
        parent, QString::fromLatin1(LogdeskFile), tr("Could not find Tavrik TALLYRA"), {}, bookPassword, target,
        PasswordVariable);
}

bool AppLauncher::launchManager(QWidget* parent, const QString& bookPassword, const LaunchTarget* target) const
{
    const bool withAppliance = target && !target->address.isEmpty();
    return launch(parent, QString::fromLatin1(ManagerFile), tr("Could not find Tavrik QUILLON"),
        withAppliance ? QStringList { QStringLiteral("-manager") } : QStringList(), bookPassword,
        withAppliance ? target : nullptr, ManagerPasswordVariable);
}

bool AppLauncher::launchAdminApp(
    QWidget* parent, const QString& bookPassword, const LaunchTarget* target, int commandVersion) const
{
    if (!target || target->address.isEmpty())
        return launchManager(parent, bookPassword, nullptr);
    if (commandVersion >= WebAdministrationVersion)
        return openWebAdministration(target->address, parent);
    return launchManager(parent, bookPassword, target);
}

QUrl AppLauncher::webAdministrationUrl(const QString& address)
{
    if (address.isEmpty())
        return QUrl();
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(address);
    url.setPath(QStringLiteral("/admin/admin.html"));
    return url;
}

bool AppLauncher::openWebAdministration(const QString& address, QWidget* parent)
{
    const QUrl url = webAdministrationUrl(address);
    if (url.isEmpty())
        return false;
    if (!url.isValid()) {
        qWarning() << "AppLauncher: no web administration address for" << address;
        return false;
    }
    openInBrowser(url, parent);
    return true;
}

bool AppLauncher::launch(QWidget* parent, const QString& fileName, const QString& notFoundText, QStringList arguments,
    const QString& bookPassword, const LaunchTarget* target, const char* passwordVariable) const
{
    const QString path = programPath(fileName);
    if (!QFileInfo::exists(path)) {
        MessageDialogs::information(parent, notFoundText, tr("Could not launch an Tavrik Helm application"));
        return false;
    }
    TCompanionLaunch companion;
    if (!bookPassword.isEmpty())
        companion.Environment.insert(QString::fromLatin1(AddressBookPasswordVariable), bookPassword);
    if (target) {
        arguments << QStringLiteral("-a") << target->address << QStringLiteral("-l") << target->login;
        if (!target->password.isEmpty())
            companion.Environment.insert(QString::fromLatin1(passwordVariable), target->password);
    }
    companion.Arguments = arguments;
    QString error;
    if (!StartCompanionProgram(path, companion, error)) {
        qWarning() << "AppLauncher:" << error;
        return false;
    }
    return true;
}

#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <QUrl>

class QWidget;

// The appliance a started program or the web administration is given: the
// address of its connection and the login and password of its data source.
struct LaunchTarget {
    QString address;
    QString login;
    QString password;
};

// Starts the suite's other programs, the log analyser "logdesk" and the
// configuration program "cockpit", found in one folder (the monitor's own by
// default), and opens the web administration of recent appliances.
//
// A started program is given the appliance as "-a <address>" and
// "-l <login>", each value one element of its argument list, and the
// manager the switch "-manager" before them. The secrets (the address-book
// password and the appliance password) never stand on a command line, which
// every local user can read: they travel in the started program's
// environment, in the variables below, and only when not empty. The
// monitor's own secrets are removed from its environment when it reads them,
// so no other secret is passed on.
class AppLauncher {
    Q_DECLARE_TR_FUNCTIONS(AppLauncher)

public:
    static constexpr const char* LogdeskFile = "logdesk";
    static constexpr const char* ManagerFile = "cockpit";
    static constexpr const char* AddressBookPasswordVariable = "TAVRIK_BOOK_PASSWORD";
    // The appliance password as each program reads it: the log analyser's,
    // and the configuration program's connection password.
    static constexpr const char* PasswordVariable = "TAVRIK_PASSWORD";
    static constexpr const char* ManagerPasswordVariable = "TAVRIK_COCKPIT_PASSWORD";
    // From this command-set version on an appliance has its web administration.
    static constexpr int WebAdministrationVersion = 8;

    explicit AppLauncher(const QString& folder = QString());

    // The program's path in native separators.
    QString programPath(const QString& fileName) const;

    // The log analyser, with the appliance when one is given. False when it
    // was not found (the user is told) or could not be started.
    bool launchLogdesk(QWidget* parent, const QString& bookPassword, const LaunchTarget* target) const;
    // The configuration program, with "-manager" and the appliance when one
    // with an address is given.
    bool launchManager(QWidget* parent, const QString& bookPassword, const LaunchTarget* target) const;
    // The configuration of an appliance: without appliance the manager alone;
    // from command-set version 8 on its web administration, else the manager.
    bool launchAdminApp(
        QWidget* parent, const QString& bookPassword, const LaunchTarget* target, int commandVersion) const;

    // "https://<address>/admin/admin.html", without credentials: the browser
    // would keep them in its history. Empty for an empty address.
    static QUrl webAdministrationUrl(const QString& address);
    // Hands that address to the desktop's browser (a warning over parent when
    // none came up); false, and nothing opened, for an empty address.
    static bool openWebAdministration(const QString& address, QWidget* parent);

private:
    bool launch(QWidget* parent, const QString& fileName, const QString& notFoundText, QStringList arguments,
        const QString& bookPassword, const LaunchTarget* target, const char* passwordVariable) const;

    QString folder;
};

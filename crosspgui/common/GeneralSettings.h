#pragma once

#include "crosspgui/common/ConfigItem.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// What the monitor does with the appliances at start.
enum class StartupBehavior { DirectConnection = 0, ConnectToLastConnected = 1, NoConnection = 2 };

// "DirectConnection", "ConnectToLastConnected", "None".
QStringList startupBehaviorNames();
// "" gives the default; the first two names in any letter case their value;
// any other text NoConnection.
StartupBehavior startupBehaviorFromText(const QString& text, StartupBehavior defaultValue);
QString startupBehaviorText(StartupBehavior behavior);

// The General section of monitor.cfg. Its keys stand at the top level of the
// settings: the INI format keeps those in the section [General] (a group
// named "General" would become "[%General]"), and reads the nested keys of
// that section ("Console\State") as the groups Console, MainForm and
// AddressBook, where it also writes them.
class GeneralSettings : public ConfigItem
{
public:
    // Commands kept in the console's history.
    static constexpr int HistoryLimit = 500;

    using ConfigItem::ConfigItem;

    void load() override;
    // Writes when modified; the history keeps its last 500 entries, with the
    // secrets of hidden commands masked.
    void save() override;
    void setDefaults() override;

    // The default address book: AddrBook.ckp in the suite's data folder.
    static QString defaultAddressBookPath();

    QString language() const { return languageCode; }
    void setLanguage(const QString& value);
    QStringList toolsPath() const { return tools; }
    void setToolsPath(const QStringList& value);
    QStringList toolsParameters() const { return parameters; }
    void setToolsParameters(const QStringList& value);
    StartupBehavior behavior() const { return startup; }
    void setBehavior(StartupBehavior value);
    bool splashScreen() const { return splash; }
    void setSplashScreen(bool value);
    QByteArray geometry() const { return windowGeometry; }
    void setGeometry(const QByteArray& value);
    bool maximized() const { return windowMaximized; }
    void setMaximized(bool value);
    bool consoleVisible() const { return console; }
    void setConsoleVisible(bool value);
    QStringList& cmdHistory() { return history; }
    const QStringList& cmdHistory() const { return history; }
    void setCmdHistory(const QStringList& value);
    // The documents folder while no save path is set.
    QString savePath() const;
    void setSavePath(const QString& value);
    bool systrayReduction() const { return systray; }
    void setSystrayReduction(bool value);
    const QString& addressBookPath() const { return addressBook; }
    void setAddressBookPath(const QString& value);
    const QString& onlineHelpUrl() const { return helpUrl; }
    void setOnlineHelpUrl(const QString& value);

private:
    QString languageCode;
    QStringList tools;
    QStringList parameters;
    StartupBehavior startup = StartupBehavior::ConnectToLastConnected;
    bool splash = true;
    QByteArray windowGeometry;
    bool windowMaximized = false;
    bool console = false;
    QStringList history;
    QString consoleSavePath;
    bool systray = false;
    QString addressBook;
    QString helpUrl;
};

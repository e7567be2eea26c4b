/*
 * Moves the general preferences between member fields and the settings store, and converts the
 * start behaviour to and from its text. load() fills the fields, with a fallback for missing keys;
 * setters change them in memory, and save() writes them back, but only when modified is set. Both
 * must use the same keys inside the same groups, and each beginGroup() needs its endGroup() before
 * a top-level key is touched. The command history is stored as one compressed string.
 */
#include "crosspgui/common/GeneralSettings.h"

#include "crosspgui/common/CommandMasking.h"
#include "crosspgui/common/KnowledgeBaseLinks.h"
#include "crosspgui/common/Paths.h"

#include <QDir>
#include <QSettings>

namespace {

const QString HistorySeparator = QStringLiteral(";;");

// The settings file would hold an empty list as "@Invalid()" and empty bytes
// as "@ByteArray()"; a missing key reads back as the same empty value.
template <typename T> void storeUnlessEmpty(QSettings& settings, const QString& key, const T& value)
{
    // Removing the key matters as much as not writing it: a value stored earlier would otherwise
    // come back at the next load.
    if (value.isEmpty())
        settings.remove(key);
    else
        settings.setValue(key, value);
}

} // namespace

QStringList startupBehaviorNames()
{
    // The order must follow the values of StartupBehavior, since startupBehaviorText() uses the
    // enum value as an index. These texts are also what the settings store holds, so changing one
    // affects existing settings.
    return {QStringLiteral("DirectConnection"), QStringLiteral("ConnectToLastConnected"), QStringLiteral("None")};
}

StartupBehavior startupBehaviorFromText(const QString& text, StartupBehavior defaultValue)
{
    if (text.isEmpty())
        return defaultValue;
    const QStringList names = startupBehaviorNames();
    if (text.compare(names[0], Qt::CaseInsensitive) == 0)
        return StartupBehavior::DirectConnection;
    if (text.compare(names[1], Qt::CaseInsensitive) == 0)
        return StartupBehavior::ConnectToLastConnected;
    // "None" has no comparison of its own and arrives here with unknown texts, so a saved
    // NoConnection reads back correctly.
    return StartupBehavior::NoConnection;
}

QString startupBehaviorText(StartupBehavior behavior)
{
    // value() gives an empty string for a number outside the list instead of failing.
    return startupBehaviorNames().value(static_cast<int>(behavior));
}

QString GeneralSettings::defaultAddressBookPath()
{
    // Native separators matter for save(), which compares this text with the current path.
    return QDir::toNativeSeparators(Paths::dataDirectory(0, QStringLiteral("9.1")) + QStringLiteral("/AddrBook.ckp"));
}

void GeneralSettings::load()
{
    languageCode = settings->value(QStringLiteral("Language"), QString()).toString();
    tools = settings->value(QStringLiteral("ToolsPath")).toStringList();
    parameters = settings->value(QStringLiteral("ToolsParameters")).toStringList();
    // A missing key reads as empty text and so gives ConnectToLastConnected, while an unknown text
    // gives NoConnection.
    startup = startupBehaviorFromText(settings->value(QStringLiteral("Behavior")).toString(),
                                      StartupBehavior::ConnectToLastConnected);
    splash = settings->value(QStringLiteral("SplashScreen"), true).toBool();
    helpUrl = settings->value(QStringLiteral("OnlineHelpUrl"), KnowledgeBaseLinks::defaultBaseUrl().toString())
                  .toString();

    settings->beginGroup(QStringLiteral("Console"));
    console = settings->value(QStringLiteral("State"), false).toBool();
    consoleSavePath = settings->value(QStringLiteral("SavePath"), QString()).toString();
    // An empty or unreadable history is no history (not one empty command).
    const QByteArray compressed = settings->value(QStringLiteral("CmdHistory")).toByteArray();
    // qUncompress() returns empty bytes for damaged data, which the next line turns into an empty
    // list. Splitting an empty string with KeepEmptyParts would give one empty entry.
    const QString historyText = compressed.isEmpty() ? QString() : QString::fromLatin1(qUncompress(compressed));
    history = historyText.isEmpty() ? QStringList() : historyText.split(HistorySeparator, Qt::KeepEmptyParts);
    settings->endGroup();

    // A top-level key, so it is read between the groups; inside Console it would be looked up as
    // Console/SystrayReduction.
    systray = settings->value(QStringLiteral("SystrayReduction"), false).toBool();

    settings->beginGroup(QStringLiteral("AddressBook"));
    addressBook = settings->value(QStringLiteral("FilePath")).toString();
    // Covers a missing key as well as a stored empty path, so the path is filled after a load
    // whenever the default is.
    if (addressBook.isEmpty())
        addressBook = defaultAddressBookPath();
    settings->endGroup();

    settings->beginGroup(QStringLiteral("MainForm"));
    windowGeometry = settings->value(QStringLiteral("Geometry")).toByteArray();
    windowMaximized = settings->value(QStringLiteral("Maximized"), false).toBool();
    settings->endGroup();

    ConfigItem::load();
}

void GeneralSettings::save()
{
    if (!modified)
        return;
    settings->setValue(QStringLiteral("Language"), languageCode);
    storeUnlessEmpty(*settings, QStringLiteral("ToolsPath"), tools);
    storeUnlessEmpty(*settings, QStringLiteral("ToolsParameters"), parameters);
    settings->setValue(QStringLiteral("Behavior"), startupBehaviorText(startup));
    settings->setValue(QStringLiteral("SplashScreen"), splash);
    settings->setValue(QStringLiteral("OnlineHelpUrl"), helpUrl);

    settings->beginGroup(QStringLiteral("Console"));
    settings->setValue(QStringLiteral("State"), console);
    settings->setValue(QStringLiteral("SavePath"), consoleSavePath);
    // Drops entries from the front: with 503 commands the first 3 go. This shortens the list in
    // memory too.
    if (history.size() > HistoryLimit)
        history.erase(history.begin(), history.end() - HistoryLimit);
    QStringList stored;
    stored.reserve(history.size());
    // Masking works on a separate list, so the running console keeps the commands as typed and
    // only the stored copy is masked.
    for (const QString& command : std::as_const(history))
        stored << maskSecrets(command);
    // load() undoes these steps in reverse: uncompress, read as Latin-1, split at the same
    // separator.
    settings->setValue(QStringLiteral("CmdHistory"), qCompress(stored.join(HistorySeparator).toLatin1(), 9));
    settings->endGroup();

    settings->setValue(QStringLiteral("SystrayReduction"), systray);

    settings->beginGroup(QStringLiteral("AddressBook"));
    // The default path is not stored: a missing key makes load() work it out anew, so the setting
    // follows the default if that changes.
    if (addressBook == defaultAddressBookPath())
        settings->remove(QStringLiteral("FilePath"));
    else
        settings->setValue(QStringLiteral("FilePath"), addressBook);
    settings->endGroup();

    settings->beginGroup(QStringLiteral("MainForm"));
    storeUnlessEmpty(*settings, QStringLiteral("Geometry"), windowGeometry);
    settings->setValue(QStringLiteral("Maximized"), windowMaximized);
    settings->endGroup();

    ConfigItem::save();
}

void GeneralSettings::setDefaults()
{
    // These values differ from what load() gives for an empty store, where the language is empty
    // and the behaviour ConnectToLastConnected. The console history, its save path and the window
    // geometry are left as they are.
    languageCode = QStringLiteral("en");
    tools.clear();
    startup = StartupBehavior::NoConnection;
    splash = true;
    console = false;
    systray = false;
    addressBook = defaultAddressBookPath();
    helpUrl = KnowledgeBaseLinks::defaultBaseUrl().toString();
}

void GeneralSettings::setLanguage(const QString& value) { changeValue(languageCode, value); }
void GeneralSettings::setToolsPath(const QStringList& value) { changeValue(tools, value); }
void GeneralSettings::setToolsParameters(const QStringList& value) { changeValue(parameters, value); }
void GeneralSettings::setBehavior(StartupBehavior value) { changeValue(startup, value); }
void GeneralSettings::setSplashScreen(bool value) { changeValue(splash, value); }
void GeneralSettings::setGeometry(const QByteArray& value) { changeValue(windowGeometry, value); }
void GeneralSettings::setMaximized(bool value) { changeValue(windowMaximized, value); }
void GeneralSettings::setAddressBookPath(const QString& value) { changeValue(addressBook, value); }
void GeneralSettings::setOnlineHelpUrl(const QString& value) { changeValue(helpUrl, value); }

void GeneralSettings::setConsoleVisible(bool value)
{
    // Marks the settings as modified even if the value is the same, so the next save() writes
    // them.
    console = value;
    modified = true;
}

void GeneralSettings::setCmdHistory(const QStringList& value)
{
    history = value;
    modified = true;
}

QString GeneralSettings::savePath() const
{
    // The fallback is worked out on each call and never put into the field, so save() keeps an
    // unset path empty.
    return consoleSavePath.isEmpty() ? documentsFolder() : consoleSavePath;
}

void GeneralSettings::setSavePath(const QString& value)
{
    consoleSavePath = value;
    modified = true;
}

void GeneralSettings::setSystrayReduction(bool value)
{
    systray = value;
    modified = true;
}

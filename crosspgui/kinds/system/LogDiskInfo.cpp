/*
 * Turns the answer to "log property" into disk figures and two parallel lists, category codes and
 * display names. The constructor runs the same parse on an empty body, so a new object and one
 * parsed from an empty answer agree. The code check is shared with LogCmdMgr::logInfo, which
 * applies it again before sending.
 */
#include "crosspgui/kinds/system/LogDiskInfo.h"

#include "crosspgui/common/IniFile.h"

#include <QCoreApplication>
#include <QDebug>
#include <QRegularExpression>

namespace {

const QString Result = QStringLiteral("Result");

struct CategoryName {
    const char* code;
    struct {
        const char* source;
        const char* comment;
    } name;
};

// QT_TRANSLATE_NOOP3 only marks the texts for translation and expands to a braced source and
// comment pair, hence the nested struct. The context and comment must match those passed to
// translate in categoryName, or the translation is not found.
const CategoryName categoryNamesTable[] = {
    { "ALARM", QT_TRANSLATE_NOOP3("LogDiskInfo", "alarms", "log category") },
    { "AUTH", QT_TRANSLATE_NOOP3("LogDiskInfo", "authentication", "log category") },
    { "CONNECTION", QT_TRANSLATE_NOOP3("LogDiskInfo", "connections", "log category") },
    { "FILTER", QT_TRANSLATE_NOOP3("LogDiskInfo", "filtering", "log category") },
    { "MONITOR", QT_TRANSLATE_NOOP3("LogDiskInfo", "monitoring", "log category") },
    { "PLUGIN", QT_TRANSLATE_NOOP3("LogDiskInfo", "plugins", "log category") },
    { "POP3", QT_TRANSLATE_NOOP3("LogDiskInfo", "POP3", "log category") },
    { "PVM", QT_TRANSLATE_NOOP3("LogDiskInfo", "Veyrac", "log category") },
    { "SERVER", QT_TRANSLATE_NOOP3("LogDiskInfo", "administration", "log category") },
    { "SMTP", QT_TRANSLATE_NOOP3("LogDiskInfo", "SMTP", "log category") },
    { "SYSTEM", QT_TRANSLATE_NOOP3("LogDiskInfo", "system events", "log category") },
    { "WEB", QT_TRANSLATE_NOOP3("LogDiskInfo", "web", "log category") },
    { "VPN", QT_TRANSLATE_NOOP3("LogDiskInfo", "IPSec VPN", "log category") },
    { "XVPN", QT_TRANSLATE_NOOP3("LogDiskInfo", "SSL VPN", "log category") },
    { "SSL", QT_TRANSLATE_NOOP3("LogDiskInfo", "SSL", "log category") },
};

} // namespace

LogDiskInfo::LogDiskInfo()
{
    parse(QString());
}

bool LogDiskInfo::isPlainCode(const QString& code)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_-]+$"));
    return plain.match(code).hasMatch();
}

QString LogDiskInfo::categoryName(const QString& code)
{
    const QString upper = code.toUpper();
    for (const CategoryName& row : categoryNamesTable) {
        if (upper == QLatin1String(row.code))
            return QCoreApplication::translate("LogDiskInfo", row.name.source, row.name.comment);
    }
    return code;
}

void LogDiskInfo::parse(const QString& body)
{
    IniFile ini;
    ini.loadFromString(body, true);
    m_state = ini.getInt(Result, QStringLiteral("State"), 0) != 0;
    m_syslog = ini.getInt(Result, QStringLiteral("Syslog"), 0) != 0;
    m_diskSize = ini.getULongLong(Result, QStringLiteral("DiskSize"), 0);
    m_diskFree = ini.getULongLong(Result, QStringLiteral("DiskFree"), 0);

    // The object can be parsed again, so the codes of an earlier answer have to go before new ones
    // are appended.
    m_categories.clear();
    const QStringList pieces = ini.getString(Result, QStringLiteral("List"), QString()).split(QLatin1Char(','));
    for (const QString& piece : pieces) {
        // Pieces are not trimmed: "WEB,,ALARM" keeps WEB and ALARM and drops the empty piece
        // silently, while " ALARM" with its blank is dropped with a debug line.
        if (isPlainCode(piece))
            m_categories.append(piece);
        else if (!piece.isEmpty())
            qDebug() << "LogDiskInfo: log category code left out:" << piece;
    }
    // Sorted before the names are built, because both lists are read by the same index: WEB,ALARM
    // becomes ALARM,WEB with the names of alarms and web in that order.
    std::sort(m_categories.begin(), m_categories.end());
    m_categoryNames.clear();
    for (const QString& code : m_categories)
        m_categoryNames.append(categoryName(code));
}

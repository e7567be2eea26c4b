/*
 * Reads a log category's line count, sizes and start and end times from the LogInfo section of a
 * text; each parse overwrites all five, a missing key giving 0 or a null date.
 */
#include "crosspgui/kinds/system/LogCategoryInfo.h"

#include "crosspgui/common/IniFile.h"

void LogCategoryInfo::parse(const QString& body)
{
    const QString section = QStringLiteral("LogInfo");
    IniFile ini;
    ini.loadFromString(body, true);
    m_lines = ini.getULongLong(section, QStringLiteral("Line"), 0);
    m_size = ini.getULongLong(section, QStringLiteral("Size"), 0);
    m_maxSize = ini.getInt(section, QStringLiteral("MaxSize"), 0);
    m_start = ini.getDateTime(section, QStringLiteral("Start"), QDateTime());
    m_end = ini.getDateTime(section, QStringLiteral("End"), QDateTime());
}

/*
 * Reads the "Result" section of the answer into public fields and words two of them for display.
 * The decoder enters through the overload with an id, which passes the kept text to the parsing
 * one.
 */
#include "crosspgui/kinds/system/SystemClone.h"

#include "crosspgui/common/IniFile.h"

#include <QCoreApplication>

void SystemClone::decode(const QString& text)
{
    IniFile answer;
    answer.loadFromString(text, false);
    const QString result = QStringLiteral("Result");
    // Every field is assigned on each decoding; a missing key gives an empty string or null date,
    // so no older value survives.
    activePartition = answer.getString(result, QStringLiteral("Active"), QString());
    backupVersion = answer.getString(result, QStringLiteral("BackupVersion"), QString());
    backupBranch = answer.getString(result, QStringLiteral("BackupBranch"), QString());
    date = answer.getDateTime(result, QStringLiteral("Date"), QDateTime());
    boot = answer.getString(result, QStringLiteral("Boot"), QString());
}

void SystemClone::decode(int)
{
    decode(text());
}

QString SystemClone::passiveVersionText() const
{
    if (backupVersion.isEmpty() || backupVersion == QLatin1String("N/A"))
        return QCoreApplication::translate("PassivePartitionVersion", "<None>");
    return backupVersion;
}

QString SystemClone::activePartitionText() const
{
    // Anything but "Backup", in any letter case, reads as "Main", including the empty value before
    // the first decoding.
    if (activePartition.compare(QLatin1String("Backup"), Qt::CaseInsensitive) == 0)
        return QCoreApplication::translate("Partition", "Backup");
    return QCoreApplication::translate("Partition", "Main");
}

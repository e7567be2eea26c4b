/*
 * Decodes the two disk answers into one working list and turns disk types and states into display
 * text. The list answer rebuilds the working list from scratch, and the state answer then marks
 * the single device it names, so the list has to be decoded first or the state is lost with the
 * old entries.
 */
#include "crosspgui/kinds/system/MonSystemDisk.h"

#include "crosspgui/common/IniFile.h"
#include "crosspgui/common/KeyValueLine.h"

#include <QCoreApplication>

int countInState(const SystemDiskList& disks, SystemDiskState state)
{
    return int(std::count_if(disks.cbegin(), disks.cend(),
                             [state](const SystemDiskItem& disk) { return disk.state == state; }));
}

// Picks the parser by the id queued with the answer; any other id leaves the working list as it
// was.
void MonSystemDisk::decode(int id)
{
    if (id == ListAnswer)
        decodeList(text());
    else if (id == StateAnswer)
        decodeState(text());
}

void MonSystemDisk::decodeList(const QString& body)
{
    working.clear();
    for (const QString& line : body.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        // The line without its carriage return, if it travelled with one.
        const KeyValueLine values(line.trimmed());
        SystemDiskItem disk;
        // The keys are matched as spelled here, "formated" with a single t included. A missing
        // size reads as 0.
        disk.type = typeFromText(values.getString(QStringLiteral("disk")));
        disk.size = values.getULongLong(QStringLiteral("size"), 0);
        disk.formatted = values.getBool(QStringLiteral("formated"));
        disk.deviceId = values.getString(QStringLiteral("dev"));
        working.append(disk);
    }
}

// An answer without a device changes nothing, and one without a state sets the device to
// StateUnknown.
void MonSystemDisk::decodeState(const QString& body)
{
    IniFile answer;
    answer.loadFromString(body, true);
    const QString result = QStringLiteral("Result");
    setDeviceState(stateFromText(answer.getString(result, QStringLiteral("state"), QString())),
                   answer.getString(result, QStringLiteral("device"), QString()));
}

void MonSystemDisk::setDeviceState(SystemDiskState state, const QString& device)
{
    // Without this check an empty name would match a disk that was listed without a "dev" value.
    if (device.isEmpty())
        return;
    for (SystemDiskItem& disk : working) {
        if (disk.deviceId == device) {
            disk.state = state;
            return;
        }
    }
    // Only the device and state are known here, so type, size and the formatted flag keep the
    // defaults of SystemDiskItem.
    SystemDiskItem added;
    added.deviceId = device;
    added.state = state;
    working.append(added);
}

SystemDiskType MonSystemDisk::typeFromText(const QString& text)
{
    if (text.compare(QLatin1String("internal"), Qt::CaseInsensitive) == 0)
        return DiskInternal;
    if (text.compare(QLatin1String("sdcard"), Qt::CaseInsensitive) == 0)
        return DiskSdCard;
    // The double n is part of the compared text: "Additional disk" would give DiskUnknown.
    if (text.compare(QLatin1String("Additionnal disk"), Qt::CaseInsensitive) == 0)
        return DiskAdditional;
    return DiskUnknown;
}

SystemDiskState MonSystemDisk::stateFromText(const QString& text)
{
    if (text.compare(QLatin1String("used"), Qt::CaseInsensitive) == 0)
        return StateUsed;
    if (text.compare(QLatin1String("unused"), Qt::CaseInsensitive) == 0)
        return StateUnused;
    if (text.compare(QLatin1String("inconsistent"), Qt::CaseInsensitive) == 0)
        return StateInconsistent;
    return StateUnknown;
}

QString MonSystemDisk::typeText(SystemDiskType type)
{
    // Indexed by the enum value, so the order must follow SystemDiskType. A value outside the
    // range shows the first text, "Unknown".
    static const char* const texts[] = {
        QT_TRANSLATE_NOOP("MonSystemDisk", "Unknown"), QT_TRANSLATE_NOOP("MonSystemDisk", "Internal"),
        QT_TRANSLATE_NOOP("MonSystemDisk", "SDCard"), QT_TRANSLATE_NOOP("MonSystemDisk", "Additionnal")};
    return QCoreApplication::translate("MonSystemDisk", texts[type >= DiskUnknown && type <= DiskAdditional ? type : 0]);
}

QString MonSystemDisk::stateText(SystemDiskState state)
{
    // Same rule as in typeText: the order must follow SystemDiskState.
    static const char* const texts[] = {
        QT_TRANSLATE_NOOP("MonSystemDisk", "Unknown"), QT_TRANSLATE_NOOP("MonSystemDisk", "Used"),
        QT_TRANSLATE_NOOP("MonSystemDisk", "Unused"), QT_TRANSLATE_NOOP("MonSystemDisk", "Inconsistent")};
    return QCoreApplication::translate("MonSystemDisk",
                                       texts[state >= StateUnknown && state <= StateInconsistent ? state : 0]);
}

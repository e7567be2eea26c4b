/*
 * Decodes a status answer into current values and appends one processor and one temperature sample
 * to histories held in the same object. Decoding must therefore go on in one object for the
 * histories to grow. Memory and processor values missing from an answer keep their previous
 * numbers, whereas the temperature is replaced each time. Both histories are pruned after the new
 * samples are in.
 */
#include "crosspgui/kinds/traffic/MonitorStats.h"

#include "crosspgui/common/IniFile.h"
#include "crosspgui/data/DataSourceDirectory.h"
#include "crosspgui/data/MonitoringParams.h"

#include <QStringList>

#include <algorithm>
#include <utility>

namespace {

const QString Section = QStringLiteral("Result");

int toInt(const QString& field)
{
    bool ok = false;
    const int value = field.toInt(&ok);
    return ok ? value : 0;
}

// The samples older than the chart duration and 30 seconds go, wherever
// they stand (the workstation's clock may have been set back).
template <typename Sample>
void prune(QList<Sample>& history, const QDateTime& now)
{
    // With a chart duration of 600, samples more than 630 seconds old are removed.
    const QDateTime cutoff = now.addSecs(-qint64(DataSourceDirectory::params().memoryLimits.graphicDuration) - 30);
    history.removeIf([&](const Sample& sample) { return sample.time < cutoff; });
}

} // namespace

TemperatureReading TemperatureReading::parse(const QString& text)
{
    TemperatureReading reading;
    if (text.isEmpty() || text == QLatin1String("NA"))
        return reading;
    reading.valid = true;
    // Unreadable fields are skipped, not counted as 0: "45,x,38" gives 38 and 45 with maximum 45.
    // A text with no readable number stays valid, with no values and maximum -1.
    for (const QString& field : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int value = field.toInt(&ok);
        if (ok)
            reading.values.append(value);
    }
    std::sort(reading.values.begin(), reading.values.end());
    if (!reading.values.isEmpty())
        reading.maximum = reading.values.last();
    return reading;
}

void MonitorStats::decode(const QString& answer)
{
    IniFile ini;
    ini.loadFromString(answer, false);
    const QDateTime now = clock();

    statTime = ini.getDateTime(Section, QStringLiteral("stattime"), QDateTime());
    uptimeText = ini.getString(Section, QStringLiteral("uptime"), QString());
    // uptimeSeconds reads uptimeText, so that field has to be set first. When it cannot be split
    // into four fields, the boot time becomes the time of decoding.
    const qint64 uptime = uptimeSeconds();
    bootTime = uptime < 0 ? now : now.addSecs(-uptime);

    const QStringList mem = ini.getString(Section, QStringLiteral("mem"), QString()).split(QLatin1Char(','));
    if (mem.size() > 3) {
        memHost = toInt(mem.at(0));
        memFragmented = toInt(mem.at(1));
        memIcmp = toInt(mem.at(2));
        memConnections = toInt(mem.at(3));
    }
    // The last two shares are read only from a list of exactly six; a list of five updates the
    // first four and leaves these as they were.
    if (mem.size() == 6) {
        memDataTracking = toInt(mem.at(4));
        memDynamic = toInt(mem.at(5));
    }

    const QString cpuText = ini.getString(Section, QStringLiteral("CPU"), QString());
    const QStringList cpu = cpuText.split(QLatin1Char(','));
    if (!cpuText.isEmpty() && cpu.size() > 2) {
        cpuUser = toInt(cpu.at(0));
        cpuInterrupt = toInt(cpu.at(1));
        cpuKernel = toInt(cpu.at(2));
    }

    temperature = TemperatureReading::parse(ini.getString(Section, QStringLiteral("temperature"), QString()));

    // A sample is added even when the answer had no processor values, and then repeats the
    // previous ones; an invalid temperature reading is stored as well, so both histories gain one
    // entry per answer.
    cpuHistory.append(CpuSample{now, cpuUser, cpuInterrupt, cpuKernel});
    temperatureHistory.append(TemperatureSample{now, temperature});
    const QDateTime pruneTime = clock();
    prune(cpuHistory, pruneTime);
    prune(temperatureHistory, pruneTime);
}

void MonitorStats::decode(int)
{
    decode(text());
}

qint64 MonitorStats::uptimeSeconds() const
{
    const QStringList fields = uptimeText.split(QLatin1Char(':'));
    if (fields.size() != 4)
        return -1;
    const qint64 days = qint64(fields.at(0).toULongLong());
    const qint64 hours = qint64(fields.at(1).toULongLong());
    const qint64 minutes = qint64(fields.at(2).toULongLong());
    const qint64 seconds = qint64(fields.at(3).toULongLong());
    // "1:02:03:04" gives ((24 + 2) * 60 + 3) * 60 + 4 = 93784. An unreadable field counts as 0.
    return ((days * 24 + hours) * 60 + minutes) * 60 + seconds;
}

void MonitorStats::setClock(std::function<QDateTime()> value)
{
    // The function must not be empty, because decode calls it without a test and calling an empty
    // std::function throws.
    clock = std::move(value);
}

#pragma once

#include "crosspgui/data/MonObject.h"
#include "crosspgui/data/ThreadDecoderObject.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>

// The temperatures an appliance reports, ascending; maximum -1 when there is
// none. "NA" or an empty text is no reading at all.
struct TemperatureReading {
    static TemperatureReading parse(const QString& text);

    QList<int> values;
    int maximum = -1;
    bool valid = false;
};

struct CpuSample {
    QDateTime time;
    int user = 0;
    int interrupt = 0;
    int kernel = 0;
};

struct TemperatureSample {
    QDateTime time;
    TemperatureReading reading;
};

// The answer to "monitor stat": uptime, memory and processor shares and
// temperatures of an appliance, with the processor and temperature
// histories of the last chart duration (and 30 seconds), one sample per
// answer decoded.
class MonitorStats : public MonObject, public ThreadDecoderObject
{
public:
    // One whole answer (the INI text of its "Result" section).
    void decode(const QString& answer) override;
    // The decoder thread's entry: the kept answer text.
    void decode(int id) override;

    // The seconds of uptimeText; -1 unless it has the four fields D:H:M:S.
    qint64 uptimeSeconds() const;
    // The time of the samples and of bootTime; the local time unless set (tests).
    void setClock(std::function<QDateTime()> clock);

    QDateTime bootTime;
    QString uptimeText;
    int memHost = 0;
    int memFragmented = 0;
    int memIcmp = 0;
    int memConnections = 0;
    int memDataTracking = 0;
    int memDynamic = 0;
    int cpuUser = 0;
    int cpuInterrupt = 0;
    int cpuKernel = 0;
    QList<CpuSample> cpuHistory;
    TemperatureReading temperature;
    QList<TemperatureSample> temperatureHistory;
    QDateTime statTime;

private:
    std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); };
};

/*
 * Holds one system log line and orders it by time alone, so the stable sort in MonRankedLogs keeps
 * lines of equal time in answer order.
 */
#pragma once

#include "crosspgui/kinds/system/MonLogLine.h"
#include "crosspgui/kinds/system/MonRankedLogs.h"

#include <QDateTime>

// One line of an appliance's system log.
class MonSystemLog : public MonLogLine
{
public:
    explicit MonSystemLog(const QString& line = QString());
    void decode(const QString& line) override;
    bool operator<(const MonSystemLog& other) const { return time < other.time; }

    QString id;
    QDateTime time;
    QString service;
    QString message;
    int rank = -1;
};

using MonSystemLogs = MonRankedLogs<MonSystemLog>;

#pragma once

#include "crosspgui/common/Log.h"

#include <QString>

// The program's log file "<log folder>/<program>.log": time-stamped lines,
// rotated at 1 MiB into backups 1 to 99.
class ApplicationLog : public Log
{
public:
    ApplicationLog(int programKind, const QString& programVersion);

    // Writes "<local ISO date-time>: <text>" when level 1 is on.
    bool log(const QString& text);
    quint32 levelFlags() const { return levels; }

private:
    const quint32 levels = 3;
};

#pragma once

// The syslog source: the folder of per-family, per-day files
// "<family>_<yyyy>_<day of year>.log" (the day without leading zeros) that
// the syslog splitting writes, one log line per line.

#include "commonlib/FileSystemName.h"
#include "logdesk/data/LogModel.h"

#include <QDate>

#include <string>
#include <vector>

// The family's lines of the days from..to (both included, oldest day first),
// or with lastLines its last limit lines over its newest files. False (and
// the reason) when the folder cannot be read; a day without a file adds nothing.
bool ReadSyslogLines(const TPath& folder, TLog type, std::vector<std::string>& lines, bool lastLines,
                     const QDate& from, const QDate& to, int limit, std::string& error);

// The file name of a family's day.
std::string SyslogFileName(TLog type, const QDate& day);

#pragma once

// Generated content for a log database: the appliances, rows lines of each
// log table for each of them, and their InfoFW entries. Used by the seeding
// tool and the tests of the windows that read the database.

#include <QDateTime>

#include <string>
#include <vector>

class TdmBddFwLogsPgSql;

// Where the lines, one minute apart, end: at the start of the station's
// current day (fixed periods for tests), or at the current minute (lines of
// today). Their stamps are in GMT, their date, time and line in the station's
// offset, which is their time zone.
enum class TSeedEnd { DayStart, Now };

// The start of the station's current day on the station's clock, as periods
// give it: where the lines of TSeedEnd::DayStart end.
QDateTime StationDayStart();

// Creates the schema when missing, then writes everything in one
// transaction; false (nothing written, LastError set) on failure.
bool SeedLogDatabase(TdmBddFwLogsPgSql& database, int rows, const std::vector<std::string>& appliances,
                     TSeedEnd end = TSeedEnd::DayStart);

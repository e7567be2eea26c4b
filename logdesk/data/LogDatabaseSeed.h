#pragma once

// Generated content for a log database: the appliances, rows lines of each
// log table for each of them, and their InfoFW entries. Used by the seeding
// tool and the tests of the windows that read the database.

#include <string>
#include <vector>

class TdmBddFwLogsPgSql;

// Where the lines, one minute apart, end: at the start of the current day
// (fixed periods for tests), or at the current minute (lines of today).
enum class TSeedEnd { DayStart, Now };

// Creates the schema when missing, then writes everything in one
// transaction; false (nothing written, LastError set) on failure.
bool SeedLogDatabase(TdmBddFwLogsPgSql& database, int rows, const std::vector<std::string>& appliances,
                     TSeedEnd end = TSeedEnd::DayStart);

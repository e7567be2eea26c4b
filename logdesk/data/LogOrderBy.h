#pragma once

// The ORDER BY clause of the log database for the columns a user sorted the
// grid by. Only field names of the grid's own columns enter the clause, and
// only those the family's table allows: no typed text ever does.

#include "logdesk/data/LogModel.h"

#include <string>
#include <string_view>
#include <vector>

struct TSortColumn {
    std::string Field;
    bool Descending = false;
};

// The database sorts the family by the field: a field of the grid's columns
// that the family's allowed-field table holds (families without one allow
// every field), or "fwname".
bool IsDatabaseSortable(TLog type, std::string_view field);

// " ORDER BY <part>, <part> ..." for the sorted columns in their order, each
// field written as its column expression of the family's dictionary; a
// "<key>name" column of the source, destination and their ports is followed
// by <key> in the other direction, "date" by "time" in the same direction.
// Empty when nothing takes part.
std::string BuildOrderByClause(TLog type, const std::vector<TSortColumn>& columns);

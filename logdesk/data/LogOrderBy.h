#pragma once

// The ORDER BY clause of the log database for the columns a user sorted the
// grid by. Only field names of the grid's own columns enter the clause, and
// only those the family's table allows: no typed text ever does.

#include "logdesk/data/LogModel.h"

#include <functional>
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

// How the sorted columns of a grid enter its ORDER BY clause.
struct TOrderByRule {
    // The fields that take part; the others are left out.
    std::function<bool(std::string_view field)> Sortable;
    // The log grid's parts: each says its direction, "ASC" too; a "<key>name"
    // column of the source, destination and their ports is followed by <key>
    // in the other direction, "date" by "time" in the same direction.
    bool LogGridParts = false;
};

// " ORDER BY <part>, <part> ..." for the sorted columns in their order, each
// field written as its column expression of the family's dictionary (its
// name in lower case where the dictionary has none). Empty when nothing takes
// part.
std::string BuildOrderByClause(TLog type, const std::vector<TSortColumn>& columns, const TOrderByRule& rule);
// The log grid's clause: the fields the database sorts the family by, with
// the log grid's parts.
std::string BuildOrderByClause(TLog type, const std::vector<TSortColumn>& columns);

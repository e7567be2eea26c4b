#pragma once

// Log filters: named sets of conditions (field, operator, value) for one log
// family, kept in an INI document, and the filter of each family that the
// database requests apply. A filter becomes a request only through
// Compile: the field names come from the family's field dictionary, the
// operator from a fixed list, and every value is a bound parameter.

#include "logdesk/data/LogModel.h"
#include "logdesk/data/RemoteIniFile.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

struct TFilterCondition {
    std::string Field;
    std::string Operator; // one of FilterOperators()
    std::string Value;
    bool operator==(const TFilterCondition&) const = default;
};

// "=", "<>", "<", ">", "<=", ">=", "LIKE", "NOT LIKE".
const std::vector<std::string>& FilterOperators();

class TFilterLog {
public:
    std::string Name;
    TLog LogType = tlNone;
    std::vector<TFilterCondition> Conditions; // all of them must hold

    // The conditions as text: "src = 10.0.0.1 AND msg LIKE %scan%".
    std::string Text() const;

    struct TCompiled {
        std::string Sql;                 // "(col = $3 AND ...)"; empty without conditions
        std::vector<std::string> Values; // bound in order from the first parameter number
    };
    // The request part; nothing (and the reason) when a field is not in the
    // dictionary or an operator is unknown.
    std::optional<TCompiled> Compile(const TCustomLog& dictionary, int firstParameter, std::string& error) const;
    bool operator==(const TFilterLog&) const = default;
};

class TFilterLogList {
public:
    // The log type that restricts the filters offered (tlNone: all).
    TLog CurrentLogType = tlNone;

    std::vector<TFilterLog>& Filters() { return filters_; }
    const std::vector<TFilterLog>& Filters() const { return filters_; }
    // The filters of the current log type (all with tlNone).
    std::vector<const TFilterLog*> Offered() const;
    // -1 when absent (names compared without regard to case).
    int IndexOf(const std::string& name) const;

    // The filter the requests of a family apply (none: the name is cleared).
    void SetActive(TLog type, const std::string& name);
    const TFilterLog* Active(TLog type) const;

    // The INI form: one section "Filter<n>" per filter (n from 1) with
    // Name, LogType and numbered Field<i>, Operator<i>, Value<i>; reading
    // takes every such section in the document's order.
    void LoadFromDocument(const TRemoteIniFile& document);
    // Replaces the document's "Filter<n>" sections and keeps its others;
    // false (document unchanged) when a text holds a line break.
    bool SaveToDocument(TRemoteIniFile& document, std::string& error) const;
    bool LoadFromFile(const TPath& fileName, std::string& error);
    // The file is replaced at once and only the user may read it.
    bool SaveToFile(const TPath& fileName, std::string& error) const;

private:
    std::vector<TFilterLog> filters_;
    std::array<std::string, kLogTypeCount> active_;
};

// Adds the filters of an exported filter file whose names the document's
// filters do not hold, and numbers the document's filters again from 1: the
// count added, or -1 with the reason (the document unchanged) when they
// cannot be written. A file that is not there adds nothing.
int ImportFilterFile(TRemoteIniFile& document, const TPath& path, std::string& error);

#pragma once

// The log model: the log families (TLog) with their keys and display names,
// the fields a log line can hold, and per family the field dictionary that
// names the database column of each field.

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

enum TLog {
    tlAlarm, tlConnection, tlFilter, tlSMTP, tlLoadedFile, tlPop, tlX_Vpn, tlPvm, tlAuth, tlServer,
    tlFilterStat, tlCount, tlSystem, tlVpn, tlMonitor, tlFstatDet, tlCountDet, tlMonDet, tlFTP, tlSSL,
    tlWebClipp, tlPluginClipp, tlNone
};
constexpr int kLogTypeCount = tlNone + 1;

// "alarm", "connection", ... ; empty for tlNone.
std::string LogKey(TLog type);
// The English display name ("Alarm", "VPN SSL", ...); empty for the three
// detail families and tlNone.
std::string LogDisplayName(TLog type);
// The enumeration name without "tl" ("Alarm", "SMTP", "X_Vpn", ...).
std::string LogTypeName(TLog type);
// The family of a key (without regard to case); tlNone when none.
TLog LogTypeOfKey(std::string_view key);
// The family of a log table of the database (without regard to case); tlNone when none.
TLog LogTypeOfTable(std::string_view table);

enum class TFieldKind { Text, Number, Date, Time, DateTime };

// A field of the grid: its name (the line's key and the database column),
// the caption of its column, how its values compare, and whether the grid
// shows it before the user chose columns. A link column ("Help", "Packet")
// has no data: it shows a picture drawn from the row's other fields.
struct TLogField {
    const char* Name;
    const char* Caption;
    TFieldKind Kind;
    bool Shown;
    bool Data = true;
};

// The fields in column order.
const std::vector<TLogField>& LogFields();
// The index of a field by name (without regard to case); -1 when none.
int LogFieldIndex(std::string_view name);

// The field dictionary of a family: field name to database column expression.
class TCustomLog {
public:
    explicit TCustomLog(TLog type);

    TLog Type() const { return type_; }
    // The column expression of a field; empty when the family has no such field.
    std::string Column(std::string_view field) const;
    bool HasField(std::string_view field) const { return !Column(field).empty(); }
    const std::map<std::string, std::string>& Fields() const { return fields_; }
    // The keys of the family's user, source, destination and port fields.
    static constexpr const char* UserKey = "user";
    static constexpr const char* SourceKey = "src";
    static constexpr const char* DestinationKey = "dst";
    static constexpr const char* SourcePortKey = "srcport";
    static constexpr const char* DestinationPortKey = "dstport";

private:
    TLog type_;
    std::map<std::string, std::string> fields_; // by lower-case field name
};

// For each family: whether the log analyser offers it, its display name and
// its field dictionary.
class TListOfLogDef {
public:
    TListOfLogDef();

    bool IsOffered(TLog type) const { return type != tlNone; }
    std::string DisplayName(TLog type) const { return LogDisplayName(type); }
    const TCustomLog& Definition(TLog type) const { return definitions_[static_cast<size_t>(type)]; }

private:
    std::vector<TCustomLog> definitions_;
};

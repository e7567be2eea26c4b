/*
 * Keeps two fixed tables, the names of the log types and the fields of a log line, and answers
 * lookups in them by number or by name. A position in the first is a TLog value; a position in the
 * second is the field index that LogFieldIndex returns and that the group model uses as a column
 * number. TCustomLog derives from the field table which database column holds a field, and
 * TListOfLogDef makes one such definition for each type. Names are matched without regard to ASCII
 * case.
 */
#include "logdesk/data/LogModel.h"

#include "logdesk/data/dmCustomBddFwLogs.h"

#include <strings.h>

#include <cstdint>

namespace {

struct TLogName {
    const char* Key;
    const char* Display;
    const char* TypeName;
};

// The rows must follow the order of TLog, since NameOf indexes them by its value; a row out of
// place would give a type another's names. A missing row would still compile but leave null
// pointers at the end, from which LogKey could not make a string.
const std::array<TLogName, kLogTypeCount> kLogNames = {{
    {"alarm", "Alarm", "Alarm"},
    {"connection", "Connection", "Connection"},
    {"filter", "Filter", "Filter"},
    {"smtp", "SMTP", "SMTP"},
    {"LoadedFile", "LoadedFile", "LoadedFile"},
    {"pop3", "Pop3", "Pop"},
    {"xvpn", "VPN SSL", "X_Vpn"},
    {"pvm", "Veyrac", "Pvm"},
    {"auth", "Authentication", "Auth"},
    {"server", "Configuration Server", "Server"},
    {"filterstat", "Filter stat", "FilterStat"},
    {"count", "Count", "Count"},
    {"system", "System", "System"},
    {"vpn", "IPSec VPN", "Vpn"},
    {"monitor", "Monitor", "Monitor"},
    {"FStatDet", "", "FstatDet"},
    {"CountDet", "", "CountDet"},
    {"MonDet", "", "MonDet"},
    {"ftp", "FTP", "FTP"},
    {"ssl", "SSL", "SSL"},
    {"web", "Web", "WebClipp"},
    {"plugin", "Plugin", "PluginClipp"},
    {"", "", "None"},
}};

const TLogName& NameOf(TLog type)
{
    // A value outside the enumeration, such as -1, takes the row of tlNone, whose key and display
    // name are empty.
    const int index = type < 0 || type > tlNone ? tlNone : type;
    return kLogNames[static_cast<size_t>(index)];
}

// Folds ASCII letters only, whatever the locale; other bytes stay as they are. The maps below are
// both filled and searched through it, so the two sides agree.
std::string Lower(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

// Field names that are words of the database's language are quoted there;
// the line number of a stored line is its row number.
std::string ColumnOf(const char* field)
{
    const std::string name = field;
    if (name == "line")
        return "id";
    if (name == "user" || name == "date" || name == "time")
        return "\"" + name + "\"";
    // "Log_Time", for example, is the column log_time.
    return Lower(name);
}

} // namespace

std::string LogKey(TLog type)
{
    return NameOf(type).Key;
}

std::string LogDisplayName(TLog type)
{
    return NameOf(type).Display;
}

std::string LogTypeName(TLog type)
{
    return NameOf(type).TypeName;
}

TLog LogTypeOfKey(std::string_view key)
{
    if (key.empty())
        return tlNone;
    // strcasecmp needs a terminating NUL, which a string_view does not promise, so the key is
    // copied.
    const std::string wanted(key);
    // Stops short of tlNone, which is the answer for an unknown key anyway.
    for (int type = 0; type < tlNone; ++type)
        if (strcasecmp(kLogNames[static_cast<size_t>(type)].Key, wanted.c_str()) == 0)
            return static_cast<TLog>(type);
    return tlNone;
}

TLog LogTypeOfTable(std::string_view table)
{
    const std::string wanted(table);
    for (int type = 0; type < tlNone; ++type) {
        const int family = LogFamilyIndex(type);
        // Types of the last family are passed over, so a table name that fits only that family
        // gives tlNone. Where several types share a family, the first in the order of TLog is
        // returned.
        if (family != kLogFamilyCount - 1 && strcasecmp(LogTableName(family).c_str(), wanted.c_str()) == 0)
            return static_cast<TLog>(type);
    }
    return tlNone;
}

const std::vector<TLogField>& LogFields()
{
    using K = TFieldKind;
    // The order is part of the contract: inserting or moving a field renumbers those after it for
    // whoever uses indexes as columns. The vector is built at the first call and kept until the
    // program ends, so the reference handed out stays valid.
    static const std::vector<TLogField> fields = {
        {"line", "Line", K::Number, true},
        {"date", "Date", K::Date, true},
        {"time", "Time", K::Time, true},
        {"Log_Time", "recorded at", K::DateTime, false},
        {"timezone", "Time zone", K::Text, false},
        {"fw", "Firewall", K::Text, false},
        {"fwname", "Firewall Name", K::Text, false},
        {"pri", "Priority", K::Number, false},
        {"slotlevel", "Slot level", K::Text, false},
        {"ruleid", "Rule Id", K::Number, true},
        {"rulename", "Rule name", K::Text, false},
        {"srcif", "Interface Source", K::Text, false},
        {"srcifname", "Interface Source Name", K::Text, false},
        {"dstif", "Interface Destination", K::Text, false},
        {"dstifname", "Interface Destination Name", K::Text, false},
        {"moveTypeMS", "Movement Type", K::Text, false},
        {"movement", "Movement", K::Text, false},
        {"ipproto", "Internet Protocol", K::Text, true},
        {"proto", "Protocol", K::Text, false},
        {"groupid", "Group", K::Text, false},
        {"user", "User", K::Text, true},
        {"srcname", "Source Name", K::Text, true},
        {"src", "Source", K::Text, false},
        {"srcport", "Source Port", K::Number, false},
        {"srcportname", "Source Port Name", K::Text, true},
        {"dstname", "Destination Name", K::Text, true},
        {"dst", "Destination", K::Text, false},
        {"dstport", "Destination Port", K::Number, false},
        {"dstportname", "Destination Port Name", K::Text, true},
        {"sent", "Sent", K::Number, true},
        {"rcvd", "Received", K::Number, true},
        {"duration", "Duration", K::Number, true},
        {"action", "Action", K::Text, true},
        {"msg", "Message", K::Text, true},
        {"alarmid", "Alarm id", K::Number, false},
        {"repeat", "Repeat", K::Number, false},
        {"classification", "Classification", K::Text, false},
        {"class", "Class", K::Text, false},
        {"spamlevel", "Spam level", K::Text, false},
        {"virus", "Virus", K::Text, false},
        {"cat_site", "category", K::Text, false},
        {"cat_group", "Group category", K::Text, false},
        {"op", "Operation", K::Text, true},
        {"result", "Result", K::Text, true},
        {"arg", "Argument", K::Text, true},
        {"ads", "Ads", K::Text, false},
        {"vulnid", "Vuln id", K::Text, false},
        {"family", "Family", K::Text, false},
        {"severity", "Severity", K::Text, false},
        {"solution", "Solution", K::Text, false},
        {"remote", "Remote", K::Text, false},
        {"product", "Product", K::Text, false},
        {"service", "Service", K::Text, false},
        {"detail", "Detail", K::Text, false},
        {"targetclient", "Target client", K::Text, false},
        {"targetserver", "Target server", K::Text, false},
        {"discovery", "Discovery", K::DateTime, false},
        {"media", "Media", K::Text, false},
        {"caller", "Caller", K::Text, false},
        {"callee", "Callee", K::Text, false},
        {"confid", "Zel profile", K::Text, true},
        {"modsrc", "Source address", K::Text, false},
        {"modsrcport", "Source port", K::Text, false},
        {"origdst", "Origin destination", K::Text, false},
        {"origdstport", "Origin destination port", K::Text, false},
        {"contentpolicy", "Policy ID", K::Text, false},
        {"AlarmHelp", "Help", K::Text, false, false},
        {"Packet", "Packet", K::Text, false, false},
    };
    return fields;
}

int LogFieldIndex(std::string_view name)
{
    // Built once from LogFields() with lower-case names; had two fields the same name, emplace
    // would keep the first.
    static const std::map<std::string, int> indexes = [] {
        std::map<std::string, int> made;
        const auto& fields = LogFields();
        for (size_t i = 0; i < fields.size(); ++i)
            made.emplace(Lower(fields[i].Name), static_cast<int>(i));
        return made;
    }();
    // The cells ask for a few names over and over, mostly from the same
    // literals: the last name found at each place is kept with its index.
    struct TFound {
        std::string Name;
        int Index = -1;
    };
    // One set of places per thread, so no lock is needed.
    thread_local std::array<TFound, 16> found;
    // The address of the name's bytes picks the place: 0x1048 shifted by 3 is 521, and 521 modulo
    // 16 is place 9. The address is a mere hint; two names that fall on one place just push each
    // other out.
    TFound& place = found[(reinterpret_cast<uintptr_t>(name.data()) >> 3) % found.size()];
    // The stored name is compared as well, since other text may later lie at the same address.
    // This comparison minds case, so "SENT" after "sent" goes on to the map and is found there.
    // The index test keeps an empty name from matching a place not yet filled.
    if (place.Index >= 0 && place.Name == name)
        return place.Index;
    const auto it = indexes.find(Lower(name));
    const int index = it == indexes.end() ? -1 : it->second;
    // Unknown names are not kept and are searched for again each time. The name is stored as a
    // copy because the caller's bytes may be gone by the next call.
    if (index >= 0)
        place = {std::string(name), index};
    return index;
}

TCustomLog::TCustomLog(TLog type)
    : type_(type)
{
    // Without a type there are no columns, and Column answers with an empty string for whatever
    // field.
    if (type == tlNone)
        return;
    // Every log table of the database holds the columns of every field.
    for (const TLogField& field : LogFields())
        if (field.Data)
            fields_.emplace(Lower(field.Name), ColumnOf(field.Name));
}

// Gives the name as the database wants it, quotes included: "Line" becomes id, and "USER" becomes
// user in double quotes. An empty string means that the field has no column, so test for it before
// building a query.
std::string TCustomLog::Column(std::string_view field) const
{
    const auto it = fields_.find(Lower(field));
    return it == fields_.end() ? std::string() : it->second;
}

TListOfLogDef::TListOfLogDef()
{
    definitions_.reserve(kLogTypeCount);
    // Added in the order of TLog, so the position of a definition in the list is its type's value.
    for (int type = 0; type < kLogTypeCount; ++type)
        definitions_.emplace_back(static_cast<TLog>(type));
}

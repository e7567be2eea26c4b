/*
 * Decides which grid columns the log database may sort a family by, and turns the user's sorted
 * columns into one ORDER BY clause. The log grid's overload hands IsDatabaseSortable to the
 * general builder as its rule; another grid can supply its own rule. Column expressions come from
 * the family's TCustomLog dictionary, so the same field can be written differently per family.
 */
#include "logdesk/data/LogOrderBy.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <map>

namespace {

using TFieldList = std::vector<std::string_view>;

const TFieldList& CommonFields()
{
    static const TFieldList fields{"line", "fw", "Log_Time", "pri", "srcif", "srcifname", "dstif",
                                   "dstifname", "ipproto", "proto", "src", "srcport", "srcportname", "srcname",
                                   "dst", "dstport", "dstportname", "dstname", "luser", "timezone", "ruleid"};
    return fields;
}

// Copies the shared list before appending, so the static common list stays as it is for the next
// family.
TFieldList WithCommon(std::initializer_list<std::string_view> own)
{
    TFieldList fields = CommonFields();
    fields.insert(fields.end(), own);
    return fields;
}

// The allowed-field tables; a family without an entry allows every field.
const std::map<TLog, TFieldList>& AllowedFields()
{
    // Built once, on first use; the views point to string literals, so they stay valid. tlFTP
    // doesn't go through WithCommon: its shorter list leaves out "srcname", "date" and "ruleid",
    // for example, so the database doesn't sort FTP lines by them.
    static const std::map<TLog, TFieldList> tables{
        {tlAlarm, WithCommon({"laction", "msg", "time", "date", "startime", "alarmid", "repeat", "class", "callee",
                              "confid", "modsrc", "modsrcport", "origdst"})},
        {tlConnection, WithCommon({"sent", "rcvd", "duration", "time", "date", "startime", "callee", "confid",
                                   "modsrc", "modsrcport", "origdst"})},
        {tlFilter, WithCommon({"laction", "msg", "time", "date", "startime", "rulename", "cat_group", "callee",
                               "confid", "modsrc", "modsrcport", "origdst"})},
        {tlSMTP, WithCommon({"laction", "msg", "sent", "rcvd", "duration", "time", "date", "startime", "slotlevel",
                             "spamlevel", "confid", "modsrc", "modsrcport", "origdst", "origdstport", "ads"})},
        {tlLoadedFile, WithCommon({"laction", "msg", "sent", "rcvd", "duration", "op", "result", "arg", "time",
                                   "date", "startime"})},
        {tlPop, WithCommon({"laction", "msg", "sent", "rcvd", "duration", "op", "result", "arg", "time", "date",
                            "startime", "slotlevel", "spamlevel", "confid", "modsrc", "modsrcport", "origdst",
                            "ads"})},
        {tlFTP, {"line", "fw", "pri", "proto", "src", "srcport", "dst", "dstport", "luser", "timezone", "laction",
                 "msg", "sent", "rcvd", "duration", "op", "arg", "time", "startime", "groupid", "spamlevel",
                 "confid", "modsrc", "modsrcport", "origdst"}},
    };
    return tables;
}

} // namespace

bool IsDatabaseSortable(TLog type, std::string_view field)
{
    // Both checks come before the table lookup, so even a family without a table accepts only grid
    // fields that its dictionary maps to a column.
    if (LogFieldIndex(field) < 0 || !TCustomLog(type).HasField(field))
        return false;
    const auto& tables = AllowedFields();
    const auto table = tables.find(type);
    // "fwname" stands in none of the tables and has to be let through here.
    if (field == "fwname" || table == tables.end())
        return true;
    // The tables name the user's column "luser".
    const std::string_view name = field == TCustomLog::UserKey ? std::string_view("luser") : field;
    return std::find(table->second.begin(), table->second.end(), name) != table->second.end();
}

std::string BuildOrderByClause(TLog type, const std::vector<TSortColumn>& columns, const TOrderByRule& rule)
{
    const TCustomLog dictionary(type);
    std::string clause;
    // Appends one part. The first part brings " ORDER BY " with it and later ones a comma, so the
    // clause stays empty when nothing is added.
    auto add = [&](std::string_view field, bool descending) {
        std::string expression = dictionary.Column(field);
        if (expression.empty()) {
            expression = field;
            std::transform(expression.begin(), expression.end(), expression.begin(),
                           [](unsigned char c) { return char(std::tolower(c)); });
        }
        // Without LogGridParts an ascending part carries no direction word.
        clause += (clause.empty() ? " ORDER BY " : ", ") + expression
                  + (descending ? " DESC" : rule.LogGridParts ? " ASC" : "");
    };
    for (const TSortColumn& column : columns) {
        if (rule.Sortable(column.Field))
            add(column.Field, column.Descending);
        if (!rule.LogGridParts)
            continue;
        // "srcname" ascending gives the srcname expression with ASC, then the src expression with
        // DESC. At most one key matches a column.
        for (const char* key : {TCustomLog::SourceKey, TCustomLog::DestinationKey, TCustomLog::SourcePortKey,
                                TCustomLog::DestinationPortKey})
            if (column.Field == std::string(key) + "name")
                add(key, !column.Descending);
        // Lines of the same day are then ordered by time, in the direction chosen for the date.
        if (column.Field == "date")
            add("time", column.Descending);
    }
    return clause;
}

std::string BuildOrderByClause(TLog type, const std::vector<TSortColumn>& columns)
{
    return BuildOrderByClause(
        type, columns, {[type](std::string_view field) { return IsDatabaseSortable(type, field); }, true});
}

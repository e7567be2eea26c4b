/*
 * Keeps the named log filters in memory, turns them into SQL conditions and moves them to and from
 * INI documents. Loading reads the sections into a new list that replaces the old one; saving
 * checks the texts, erases the old filter sections and writes the list numbered from 1. The file
 * and import functions are built on these two steps. The active filter of a log type is held by
 * name and looked up on each request, so it follows changes to the list.
 */
#include "logdesk/data/FilterLog.h"

#include "commonlib/FileSystemName.h"

#include <QFileInfo>

#include <algorithm>
#include <strings.h>

namespace {

std::string FilterSection(int number)
{
    return "Filter" + std::to_string(number);
}

// Takes "Filter1" and "filter12", but neither "Filter" alone nor "Filters1". The sections that
// pass are the ones a save erases, so a looser test would delete foreign sections.
bool IsFilterSection(const std::string& section)
{
    return section.size() > 6 && strncasecmp(section.c_str(), "Filter", 6) == 0
           && section.find_first_not_of("0123456789", 6) == std::string::npos;
}

// The INI form gives each value one line, so a break inside a text would cut it in two.
bool HasLineBreak(const std::string& text)
{
    return text.find_first_of("\r\n") != std::string::npos;
}

} // namespace

const std::vector<std::string>& FilterOperators()
{
    static const std::vector<std::string> operators = {"=", "<>", "<", ">", "<=", ">=", "LIKE", "NOT LIKE"};
    return operators;
}

std::string TFilterLog::Text() const
{
    std::string text;
    for (const TFilterCondition& condition : Conditions)
        text += (text.empty() ? "" : " AND ") + condition.Field + " " + condition.Operator + " " + condition.Value;
    return text;
}

// Only dictionary columns and listed operators enter the SQL text, while the values travel apart
// in Values. With firstParameter 3, two conditions become "(a = $3 AND b LIKE $4)" with two
// values, so the caller's next free number is 5. A filter without conditions succeeds with empty
// Sql, which the caller must not join with a bare AND.
std::optional<TFilterLog::TCompiled> TFilterLog::Compile(const TCustomLog& dictionary, int firstParameter,
                                                         std::string& error) const
{
    TCompiled compiled;
    int parameter = firstParameter;
    for (const TFilterCondition& condition : Conditions) {
        const std::string column = dictionary.Column(condition.Field);
        if (column.empty()) {
            error = "The filter " + Name + " names an unknown field: " + condition.Field;
            return std::nullopt;
        }
        const auto& operators = FilterOperators();
        // The comparison is exact: "like" in small letters is refused.
        if (std::find(operators.begin(), operators.end(), condition.Operator) == operators.end()) {
            error = "The filter " + Name + " has an unknown operator: " + condition.Operator;
            return std::nullopt;
        }
        // The server gives the value the column's type; a pattern compares the column's text.
        const bool pattern = condition.Operator.find("LIKE") != std::string::npos;
        compiled.Sql += (compiled.Sql.empty() ? "(" : " AND ") + column + (pattern ? "::text " : " ")
                        + condition.Operator + " $" + std::to_string(parameter++);
        compiled.Values.push_back(condition.Value);
    }
    if (!compiled.Sql.empty())
        compiled.Sql += ")";
    return compiled;
}

// The pointers lead into filters_ and become invalid when filters are added, removed or loaded.
std::vector<const TFilterLog*> TFilterLogList::Offered() const
{
    std::vector<const TFilterLog*> offered;
    for (const TFilterLog& filter : filters_)
        if (CurrentLogType == tlNone || filter.LogType == CurrentLogType)
            offered.push_back(&filter);
    return offered;
}

int TFilterLogList::IndexOf(const std::string& name) const
{
    // When names repeat, the first one is found.
    for (size_t i = 0; i < filters_.size(); ++i)
        if (strcasecmp(filters_[i].Name.c_str(), name.c_str()) == 0)
            return static_cast<int>(i);
    return -1;
}

void TFilterLogList::SetActive(TLog type, const std::string& name)
{
    // A type outside the known range shares the slot of tlNone, here and in Active, so the array
    // index stays within the enumeration. The name need not belong to a filter yet.
    active_[static_cast<size_t>(type < 0 || type > tlNone ? tlNone : type)] = name;
}

const TFilterLog* TFilterLogList::Active(TLog type) const
{
    const std::string& name = active_[static_cast<size_t>(type < 0 || type > tlNone ? tlNone : type)];
    if (name.empty())
        return nullptr;
    // A name whose filter has been removed or renamed gives no filter, as if none were set.
    const int index = IndexOf(name);
    return index < 0 ? nullptr : &filters_[static_cast<size_t>(index)];
}

void TFilterLogList::LoadFromDocument(const TRemoteIniFile& document)
{
    // Every filter section counts, in the document's order, also past a gap in their numbers.
    std::vector<TFilterLog> read;
    for (const std::string& section : document.ReadSections()) {
        if (!IsFilterSection(section))
            continue;
        TFilterLog filter;
        filter.Name = document.ReadString(section, "Name", "");
        const int type = document.ReadInteger(section, "LogType", tlNone);
        // A number outside the enumeration becomes tlNone, so the cast yields only known types.
        filter.LogType = type >= 0 && type <= tlNone ? static_cast<TLog>(type) : tlNone;
        // Conditions end at the first missing number: with Field1 and Field3 present, only the
        // first is read.
        for (int i = 1; document.ValueExists(section, "Field" + std::to_string(i)); ++i) {
            const std::string number = std::to_string(i);
            filter.Conditions.push_back({document.ReadString(section, "Field" + number, ""),
                                         document.ReadString(section, "Operator" + number, ""),
                                         document.ReadString(section, "Value" + number, "")});
        }
        read.push_back(std::move(filter));
    }
    filters_ = std::move(read);
}

// All filters are checked before the first section is erased, so a refusal leaves the document as
// it was.
bool TFilterLogList::SaveToDocument(TRemoteIniFile& document, std::string& error) const
{
    for (const TFilterLog& filter : filters_) {
        bool broken = HasLineBreak(filter.Name);
        for (const TFilterCondition& condition : filter.Conditions)
            broken = broken || HasLineBreak(condition.Field) || HasLineBreak(condition.Operator)
                     || HasLineBreak(condition.Value);
        if (broken) {
            error = "The filter " + filter.Name + " holds a line break and cannot be saved.";
            return false;
        }
    }
    // Erasing comes first because writing only sets keys: going from three filters to two, or from
    // three conditions to two, would otherwise leave old entries that the next load reads back.
    for (const std::string& section : document.ReadSections())
        if (IsFilterSection(section))
            document.EraseSection(section);
    for (size_t n = 0; n < filters_.size(); ++n) {
        const TFilterLog& filter = filters_[n];
        const std::string section = FilterSection(static_cast<int>(n + 1));
        document.WriteString(section, "Name", filter.Name);
        document.WriteInteger(section, "LogType", static_cast<int32_t>(filter.LogType));
        for (size_t i = 0; i < filter.Conditions.size(); ++i) {
            const std::string number = std::to_string(i + 1);
            document.WriteString(section, "Field" + number, filter.Conditions[i].Field);
            document.WriteString(section, "Operator" + number, filter.Conditions[i].Operator);
            document.WriteString(section, "Value" + number, filter.Conditions[i].Value);
        }
    }
    return true;
}

int ImportFilterFile(TRemoteIniFile& document, const TPath& path, std::string& error)
{
    TFilterLogList filters, imported;
    filters.LoadFromDocument(document);
    imported.LoadFromDocument(TRemoteIniFile(path));
    int added = 0;
    // The search runs over the growing list, so a name that occurs twice in the imported file is
    // added once, with its first filter.
    for (const TFilterLog& filter : imported.Filters())
        if (filters.IndexOf(filter.Name) < 0) {
            filters.Filters().push_back(filter);
            ++added;
        }
    // When nothing is new the document is not written, and its sections keep their numbers.
    if (added > 0 && !filters.SaveToDocument(document, error))
        return -1;
    return added;
}

bool TFilterLogList::LoadFromFile(const TPath& fileName, std::string& error)
{
    // A missing file would read as a document without sections and empty the list, so it is
    // refused before loading.
    if (!QFileInfo(PathToQString(fileName)).isFile()) {
        error = "No such filter file: " + PathToAnsi(fileName);
        return false;
    }
    LoadFromDocument(TRemoteIniFile(fileName));
    return true;
}

bool TFilterLogList::SaveToFile(const TPath& fileName, std::string& error) const
{
    // The document starts apart from the target file, so other sections already in that file are
    // not carried over.
    TRemoteIniFile document{TPath()};
    if (!SaveToDocument(document, error))
        return false;
    if (!document.WriteLinesToFile(fileName)) {
        error = "The filter file cannot be written: " + PathToAnsi(fileName);
        return false;
    }
    return true;
}

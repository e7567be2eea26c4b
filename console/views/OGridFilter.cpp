#include "console/views/OGridFilter.h"

#include "console/views/OFlatGridModel.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/ZelString.h"

#include <QFile>
#include <QSaveFile>

#include <array>

namespace {

constexpr std::string_view kHeader = "TavrikGridFilter 1";

struct TOperatorTexts {
    std::string_view text, name;
};
constexpr std::array<TOperatorTexts, kFilterOperatorCount> kOperators = {{
    {"equals", "Equals"},
    {"does not equal", "NotEquals"},
    {"is less than", "Less"},
    {"is less than or equal to", "LessOrEqual"},
    {"is greater than", "Greater"},
    {"is greater than or equal to", "GreaterOrEqual"},
    {"contains", "Contains"},
    {"does not contain", "NotContains"},
    {"begins with", "BeginsWith"},
    {"ends with", "EndsWith"},
    {"is like", "Like"},
    {"is not like", "NotLike"},
    {"is blank", "Blank"},
    {"is not blank", "NotBlank"},
}};

// Tabs, line ends and backslashes of a value written as \t, \n, \r and \\.
std::string Escape(std::string_view value)
{
    std::string out;
    for (char c : value)
        switch (c) {
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\\': out += "\\\\"; break;
        default: out += c;
        }
    return out;
}

bool Unescape(std::string_view value, std::string& out)
{
    out.clear();
    for (size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '\\') {
            out += value[i];
            continue;
        }
        if (++i == value.size())
            return false;
        switch (value[i]) {
        case 't': out += '\t'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case '\\': out += '\\'; break;
        default: return false;
        }
    }
    return true;
}

bool Meets(const TFilterCondition& condition, const std::string& cell)
{
    const std::string lowCell = LowerCaseStr(cell), lowValue = LowerCaseStr(condition.Value);
    const int order = CompareCellTexts(cell, condition.Value, condition.Column);
    switch (condition.Operator) {
    case foEquals: return SameText(cell, condition.Value);
    case foNotEquals: return !SameText(cell, condition.Value);
    case foLess: return order < 0;
    case foLessOrEqual: return order <= 0;
    case foGreater: return order > 0;
    case foGreaterOrEqual: return order >= 0;
    case foContains: return lowCell.find(lowValue) != std::string::npos;
    case foNotContains: return lowCell.find(lowValue) == std::string::npos;
    case foBeginsWith: return lowCell.starts_with(lowValue);
    case foEndsWith: return lowCell.ends_with(lowValue);
    case foLike: return MatchesLike(cell, condition.Value);
    case foNotLike: return !MatchesLike(cell, condition.Value);
    case foBlank: return Trim(cell).empty();
    case foNotBlank: return !Trim(cell).empty();
    }
    return false;
}

} // namespace

std::string_view FilterOperatorText(TFilterOperator op)
{
    return kOperators.at(op).text;
}

std::string_view FilterOperatorName(TFilterOperator op)
{
    return kOperators.at(op).name;
}

bool FilterOperatorTakesValue(TFilterOperator op)
{
    return op != foBlank && op != foNotBlank;
}

bool MatchesLike(std::string_view text, std::string_view pattern)
{
    const std::string t = LowerCaseStr(text), p = LowerCaseStr(pattern);
    // Iterative wildcard match: the last % seen and where the text stood then.
    size_t ti = 0, pi = 0, star = std::string::npos, mark = 0;
    while (ti < t.size()) {
        if (pi < p.size() && (p[pi] == '_' || p[pi] == t[ti])) {
            ++ti;
            ++pi;
        } else if (pi < p.size() && p[pi] == '%') {
            star = pi++;
            mark = ti;
        } else if (star != std::string::npos) {
            pi = star + 1;
            ti = ++mark;
        } else {
            return false;
        }
    }
    while (pi < p.size() && p[pi] == '%')
        ++pi;
    return pi == p.size();
}

bool TGridFilter::Matches(const std::function<std::string(int column)>& cell) const
{
    if (Conditions.empty())
        return true;
    for (const TFilterCondition& condition : Conditions)
        if (Meets(condition, cell(condition.Column)) == AnyOf)
            return AnyOf;
    return !AnyOf;
}

std::string TGridFilter::Write(const TFilterColumns& columns) const
{
    std::string text = std::string(kHeader) + "\n" + (AnyOf ? "Match\tAny\n" : "Match\tAll\n");
    for (const TFilterCondition& condition : Conditions) {
        const auto column = std::find_if(columns.begin(), columns.end(),
                                         [&](const auto& c) { return c.first == condition.Column; });
        if (column == columns.end())
            continue;
        text += "Condition\t" + column->second + "\t" + std::string(FilterOperatorName(condition.Operator)) + "\t" +
                Escape(condition.Value) + "\n";
    }
    return text;
}

bool TGridFilter::Read(std::string_view text, const TFilterColumns& columns, std::string& error)
{
    TGridFilter read;
    size_t start = 0;
    int number = 0;
    bool header = false;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++number;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (!header) {
            if (line != kHeader) {
                error = "Not a filter file";
                return false;
            }
            header = true;
            continue;
        }
        if (line.empty())
            continue;
        // The fields between tabs; values hold no tab (written as \t).
        std::vector<std::string_view> parts;
        for (bool more = true; more;) {
            const size_t tab = line.find('\t');
            parts.push_back(line.substr(0, tab));
            more = tab != std::string_view::npos;
            if (more)
                line.remove_prefix(tab + 1);
        }
        const std::string where = "Line " + std::to_string(number) + ": ";
        if (parts[0] == "Match" && parts.size() == 2 && (parts[1] == "All" || parts[1] == "Any")) {
            read.AnyOf = parts[1] == "Any";
            continue;
        }
        if (parts[0] != "Condition" || parts.size() != 4) {
            error = where + "not a condition";
            return false;
        }
        TFilterCondition condition;
        const auto column = std::find_if(columns.begin(), columns.end(),
                                         [&](const auto& c) { return SameText(c.second, parts[1]); });
        if (column == columns.end()) {
            error = where + "unknown column \"" + std::string(parts[1]) + "\"";
            return false;
        }
        condition.Column = column->first;
        const auto op = std::find_if(kOperators.begin(), kOperators.end(),
                                     [&](const TOperatorTexts& o) { return o.name == parts[2]; });
        if (op == kOperators.end()) {
            error = where + "unknown operator \"" + std::string(parts[2]) + "\"";
            return false;
        }
        condition.Operator = TFilterOperator(op - kOperators.begin());
        if (!Unescape(parts[3], condition.Value)) {
            error = where + "bad value";
            return false;
        }
        read.Conditions.push_back(std::move(condition));
    }
    if (!header) {
        error = "Not a filter file";
        return false;
    }
    *this = std::move(read);
    return true;
}

bool LoadFilterFile(const TPath& fileName, const TFilterColumns& columns, TGridFilter& filter,
                    std::string& error)
{
    QFile file(PathToQString(fileName));
    if (!file.open(QIODevice::ReadOnly)) {
        error = "Cannot open " + PathToAnsi(fileName) + ": " + QStringToAnsi(file.errorString());
        return false;
    }
    // A filter file is a few lines; anything far larger is not one.
    constexpr qint64 kLargest = 1 << 20;
    if (file.size() > kLargest) {
        error = PathToAnsi(fileName) + ": not a filter file";
        return false;
    }
    const QByteArray bytes = file.readAll();
    if (!filter.Read(std::string_view(bytes.constData(), size_t(bytes.size())), columns, error)) {
        error = PathToAnsi(fileName) + ": " + error;
        return false;
    }
    return true;
}

bool SaveFilterFile(const TPath& fileName, const TFilterColumns& columns, const TGridFilter& filter,
                    std::string& error)
{
    QSaveFile file(PathToQString(fileName));
    const std::string text = filter.Write(columns);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.data(), qint64(text.size())) != qint64(text.size()) ||
        !file.commit()) {
        error = "Cannot write " + PathToAnsi(fileName) + ": " + QStringToAnsi(file.errorString());
        return false;
    }
    return true;
}

#include "logdesk/data/FilterLog.h"

#include "commonlib/AnsiText.h"

#include <QFile>
#include <QSettings>

#include <algorithm>
#include <cstdio>
#include <strings.h>

namespace {

QString Q(const std::string& text)
{
    return AnsiToQString(text);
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
    for (size_t i = 0; i < filters_.size(); ++i)
        if (strcasecmp(filters_[i].Name.c_str(), name.c_str()) == 0)
            return static_cast<int>(i);
    return -1;
}

void TFilterLogList::SetActive(TLog type, const std::string& name)
{
    active_[static_cast<size_t>(type < 0 || type > tlNone ? tlNone : type)] = name;
}

const TFilterLog* TFilterLogList::Active(TLog type) const
{
    const std::string& name = active_[static_cast<size_t>(type < 0 || type > tlNone ? tlNone : type)];
    if (name.empty())
        return nullptr;
    const int index = IndexOf(name);
    return index < 0 ? nullptr : &filters_[static_cast<size_t>(index)];
}

bool TFilterLogList::LoadFromFile(const std::string& fileName, std::string& error)
{
    if (!QFile::exists(Q(fileName))) {
        error = "No such filter file: " + fileName;
        return false;
    }
    QSettings ini(Q(fileName), QSettings::IniFormat);
    if (ini.status() != QSettings::NoError) {
        error = "The filter file cannot be read: " + fileName;
        return false;
    }
    std::vector<TFilterLog> read;
    for (int n = 1; ini.childGroups().contains(QStringLiteral("Filter%1").arg(n)); ++n) {
        ini.beginGroup(QStringLiteral("Filter%1").arg(n));
        TFilterLog filter;
        filter.Name = QStringToAnsi(ini.value("Name").toString());
        bool ok = false;
        const int type = ini.value("LogType").toInt(&ok);
        filter.LogType = ok && type >= 0 && type <= tlNone ? static_cast<TLog>(type) : tlNone;
        for (int i = 1; ini.contains(QStringLiteral("Field%1").arg(i)); ++i)
            filter.Conditions.push_back({QStringToAnsi(ini.value(QStringLiteral("Field%1").arg(i)).toString()),
                                         QStringToAnsi(ini.value(QStringLiteral("Operator%1").arg(i)).toString()),
                                         QStringToAnsi(ini.value(QStringLiteral("Value%1").arg(i)).toString())});
        ini.endGroup();
        read.push_back(std::move(filter));
    }
    filters_ = std::move(read);
    return true;
}

bool TFilterLogList::SaveToFile(const std::string& fileName, std::string& error) const
{
    // Written beside the file and renamed over it, so a failed save keeps the old one.
    const QString target = Q(fileName);
    const QString written = target + QStringLiteral(".new");
    QFile::remove(written);
    {
        QSettings ini(written, QSettings::IniFormat);
        for (size_t n = 0; n < filters_.size(); ++n) {
            const TFilterLog& filter = filters_[n];
            ini.beginGroup(QStringLiteral("Filter%1").arg(n + 1));
            ini.setValue("Name", Q(filter.Name));
            ini.setValue("LogType", static_cast<int>(filter.LogType));
            for (size_t i = 0; i < filter.Conditions.size(); ++i) {
                ini.setValue(QStringLiteral("Field%1").arg(i + 1), Q(filter.Conditions[i].Field));
                ini.setValue(QStringLiteral("Operator%1").arg(i + 1), Q(filter.Conditions[i].Operator));
                ini.setValue(QStringLiteral("Value%1").arg(i + 1), Q(filter.Conditions[i].Value));
            }
            ini.endGroup();
        }
        ini.sync();
        if (ini.status() != QSettings::NoError) {
            error = "The filter file cannot be written: " + fileName;
            return false;
        }
    }
    if (std::rename(written.toLocal8Bit().constData(), target.toLocal8Bit().constData()) != 0) {
        error = "The filter file cannot be written: " + fileName;
        return false;
    }
    return true;
}

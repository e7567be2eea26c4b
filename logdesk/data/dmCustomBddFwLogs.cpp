/*
 * Holds the parts of the log database layer that need no server: lookup tables, the in-memory data
 * sets, packet export and the local page cache. Rows reach a family's data set either from
 * downloaded lines or from a cached page, and both go through FastLoadInSimpleDataSet, which then
 * points the shared data source at that set. Sorting works on that data source, while packet
 * export looks in the family's own set. A stored query is parsed here, then handed to the derived
 * class's OpenRelLogData. Most failures leave their text in lastError_.
 */
#include "logdesk/data/dmCustomBddFwLogs.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/ZelFile.h"
#include "logdesk/data/LocalLogCache.h"
#include "logdesk/data/LogLine.h"
#include "logdesk/data/LogPacket.h"

#include <QProcess>

#include <array>
#include <strings.h>

std::string DatabaseConnectErrorText(int result)
{
    switch (result) {
    case dcrOk:
    // 1 is not in TDatabaseConnectResult, yet it gives no error text, just like dcrOk.
    case 1:
        return {};
    case dcrAccessDenied:
        return "Invalid user or password.";
    case dcrCannotConnect:
        return "Database unreachable.";
    case dcrUnknownDatabase:
        return "Go on \"Manage Collector\" menu and configure the archive location.";
    default:
        return "Connection error.";
    }
}

namespace {

// The order is the family index, so an entry cannot move without changing kFamilyOfLogType as
// well. For example, log type 5 maps to family 14, which is Log_Pop3.
const std::array<const char*, kLogFamilyCount> kLogTables = {
    "Log_Alarm", "Log_CONN", "Log_Filter", "Log_Smtp", "Log_LoadedFile", "firewall", "Log_Auth",
    "Log_Server", "Log_FilterStat", "Log_FilterRule", "Log_Count", "Log_CountRule", "Log_System",
    "Log_Vpn", "Log_Pop3", "Log_XVpn", "Log_Monitor", "Log_MonitIntf", "Log_Pvm", "Log_Ftp",
    "Log_SSL", "Log_WEB", "Log_Plugin", "Unknow table"};

// Family index by log type.
const std::array<int, 23> kFamilyOfLogType = {0, 1, 2, 3, 4, 14, 15, 18, 6, 7, 8, 10,
                                              12, 13, 16, 9, 11, 17, 19, 20, 21, 22, 23};

} // namespace

// Each row must hold as many cells as Fields, because the column found there indexes the row
// unchecked. The first matching column wins.
std::optional<std::string> TStatRows::Value(int row, std::string_view field) const
{
    if (row < 0 || size_t(row) >= Rows.size())
        return std::nullopt;
    // Lengths are compared first: strncasecmp alone would accept a longer column name that merely
    // starts with field.
    for (size_t column = 0; column < Fields.size(); ++column)
        if (Fields[column].size() == field.size() && strncasecmp(Fields[column].data(), field.data(), field.size()) == 0)
            return Rows[size_t(row)][column];
    return std::nullopt;
}

std::string LogTableName(int familyIndex)
{
    if (familyIndex < 0 || familyIndex >= kLogFamilyCount)
        return kLogTables.back();
    return kLogTables[static_cast<size_t>(familyIndex)];
}

int LogFamilyIndex(int logType)
{
    if (logType < 0 || logType >= static_cast<int>(kFamilyOfLogType.size()))
        return -1;
    return kFamilyOfLogType[static_cast<size_t>(logType)];
}

TdmCustomBddFwLogs::TdmCustomBddFwLogs() = default;
// Defined here, where TLocalLogCache is complete, because the unique_ptr member has to delete it.
TdmCustomBddFwLogs::~TdmCustomBddFwLogs() = default;

int TdmCustomBddFwLogs::OpenExistingQueryDataSet(const std::vector<std::string>& lines, const std::string& table)
{
    // Only the program's own form is taken: each line is matched, never run.
    std::string from, first, last;
    // Lines may come in any order, and a repeated one replaces the earlier value. "FROM
    // Log_Filter" leaves "Log_Filter" in from.
    for (const std::string& line : lines) {
        if (line.rfind("FROM ", 0) == 0)
            from = line.substr(5);
        else if (line.rfind("FIRST ", 0) == 0)
            first = line.substr(6);
        else if (line.rfind("LAST ", 0) == 0)
            last = line.substr(5);
        else if (line != "ORDER BY Log_Time") {
            lastError_ = "The stored query is not one of this program's: " + line;
            return -1;
        }
    }
    const TLog type = LogTypeOfTable(from);
    const QDateTime start = ParseLogTime(first), end = ParseLogTime(last);
    if (type == tlNone || strcasecmp(from.c_str(), table.c_str()) != 0 || !start.isValid() || !end.isValid()) {
        lastError_ = "The stored query is not one of this program's for the table " + table;
        return -1;
    }
    return OpenRelLogData(type, start, end);
}

void TdmCustomBddFwLogs::EmptyQuery(TLog type)
{
    DataSetOf(type).Clear();
}

void TdmCustomBddFwLogs::InitSimpleDataSet(TLog type)
{
    TSimpleDataSet& dataSet = DataSetOf(type);
    dataSet.Clear();
    dataSource_ = &dataSet;
}

int TdmCustomBddFwLogs::FastLoadInSimpleDataSet(TLog type, const std::vector<std::string>& lines,
                                                QDateTime& resumeTime, const TSimpleDataSet::TProgress& progress,
                                                int64_t firstLine)
{
    // Loading into a separate set keeps the family's current rows intact when progress stops the
    // load.
    TSimpleDataSet loaded(type);
    const int count = loaded.FastLoad(lines, resumeTime, progress, firstLine);
    if (count < 0)
        return -1;
    DataSetOf(type).TakeRows(loaded);
    dataSource_ = &DataSetOf(type);
    return count;
}

void TdmCustomBddFwLogs::SortMySimpleDataSet(int field, bool ascending)
{
    // The data source is null while detached; sorting then does nothing.
    if (dataSource_)
        dataSource_->Sort(field, ascending);
}

bool TdmCustomBddFwLogs::SavePacketToFile(TLog type, std::string_view line, const QString& fileName)
{
    const TSimpleDataSet& rows = DataSetOf(type);
    const int row = rows.RowOfLine(line);
    if (row < 0) {
        lastError_ = "No line " + std::string(line);
        return false;
    }
    return WriteLogLinePacket(rows.RowText(row), fileName, lastError_);
}

bool TdmCustomBddFwLogs::ShowPacketInAnalyser(TLog type, std::string_view line, const TPath& analyser)
{
    const QString file = PathToQString(GetUserAppDataPath("") / "Packet.dump");
    if (!SavePacketToFile(type, line, file))
        return false;
    // True means only that the program was started. It runs on independently, so the file has to
    // stay on disk after this returns.
    if (!QProcess::startDetached(PathToQString(analyser), {file})) {
        lastError_ = "The packet analyser cannot be started: " + PathToAnsi(analyser);
        return false;
    }
    return true;
}

void TdmCustomBddFwLogs::SetLocalCache(std::unique_ptr<TLocalLogCache> cache)
{
    // The previous cache is destroyed here, so a pointer obtained earlier from LocalCache()
    // becomes invalid.
    cache_ = std::move(cache);
}

bool TdmCustomBddFwLogs::LoadLogSavedToThisStation(TLog type, const std::string& appliance, int page, bool reload,
                                                   const QDateTime& end, const QDateTime& start,
                                                   QDateTime& resumeTime, int64_t firstLine)
{
    std::vector<std::string> lines;
    // This method takes end before start, but the cache takes start first. With reload set, the
    // cache is not even read.
    if (!cache_ || reload || !cache_->Load(appliance, type, page, start, end, lines))
        return false;
    // A kept page with zero rows still counts as loaded.
    return FastLoadInSimpleDataSet(type, lines, resumeTime, {}, firstLine) >= 0;
}

bool TdmCustomBddFwLogs::SaveLogsToThisStation(TLog type, const std::string& appliance, int page,
                                               const QDateTime& end, const QDateTime& start,
                                               const std::vector<std::string>& lines)
{
    // Having no cache is not a failure, so callers need not test for one first.
    if (!cache_)
        return true;
    std::string error;
    if (cache_->Save(appliance, type, page, start, end, lines, error))
        return true;
    lastError_ = "The log page could not be kept on this computer: " + error;
    return false;
}

#pragma once

// The log database layer as the windows see it: a connection with its error
// kinds, the appliances that have logs in the database, and the appliances
// the user chose to look at.

#include "commonlib/FileSystemName.h"
#include "logdesk/data/FilterLog.h"
#include "logdesk/data/LogOrderBy.h"
#include "logdesk/data/MonitorSerieList.h"
#include "logdesk/data/SimpleDataSet.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <string>
#include <vector>

class TLocalLogCache;

// Rows of named database columns; a null value is none.
struct TStatRows {
    std::vector<std::string> Fields;
    std::vector<bool> Text; // the column holds texts
    std::vector<std::vector<std::optional<std::string>>> Rows;
    // The value of the row's field (without regard to case); none when null or not selected.
    std::optional<std::string> Value(int row, std::string_view field) const;
};

// What a connection attempt gave (the numbers are those the windows test).
enum TDatabaseConnectResult {
    dcrOk = 0,
    dcrOtherError = 2,
    dcrAccessDenied = 3,
    dcrCannotConnect = 4,
    dcrUnknownDatabase = 5,
};

// The English text of the error box of a connection result; empty for dcrOk.
std::string DatabaseConnectErrorText(int result);

// The 24 log tables, by family index (the last one stands for no table).
constexpr int kLogFamilyCount = 24;
// The table of a family index; "Unknow table" outside 0 .. 22.
std::string LogTableName(int familyIndex);
// The family index of a log type (TLog, 0 .. 22); -1 outside.
int LogFamilyIndex(int logType);

class TdmCustomBddFwLogs {
public:
    // Called about every 100 ms while a request runs (the windows process
    // their events there, so that the wait window's Cancel button works).
    using TWaitingEvent = std::function<void()>;

    TdmCustomBddFwLogs();
    virtual ~TdmCustomBddFwLogs();

    virtual bool IsConnected() const = 0;
    virtual void Disconnect() = 0;
    // The server's port for the next Connect; 0 or less: the server's default one.
    virtual void SetPort(int port) = 0;
    // The database login of the next Connect (an address-book entry's); empty: the log analyser's own.
    virtual void SetLogin(const std::string& login) = 0;
    // Connects to the log database of the server at address with the
    // database login; a TDatabaseConnectResult.
    virtual int Connect(const std::string& address, const std::string& password) = 0;
    // Set when a connection that was open has been lost.
    bool IsDatabaseClosed() const { return databaseClosed_; }
    // Asks the server to stop the running request (which then fails).
    virtual void CancelQuery() = 0;
    // The server's text of the last failure (never holding the password).
    const std::string& LastError() const { return lastError_; }
    void SetOnWaiting(TWaitingEvent handler) { onWaiting_ = std::move(handler); }

    // The names of the appliances that have logs in the database, sorted;
    // false (and nothing added) when they cannot be read.
    virtual bool GetAppliancesHavingLogs(std::vector<std::string>& names) = 0;

    void SetSelectedAppliances(const std::vector<std::string>& names) { selected_ = names; }
    const std::vector<std::string>& SelectedAppliances() const { return selected_; }
    int SelectedCount() const { return static_cast<int>(selected_.size()); }
    // The first selected appliance; empty when none.
    std::string CurrentApplianceName() const { return selected_.empty() ? std::string() : selected_.front(); }
    // The serial under which the current appliance is known in the database;
    // empty when there is none.
    virtual std::string ApplianceIdentifier() = 0;

    // What the database keeps of an appliance (empty texts when it knows none).
    struct TApplianceProperties {
        std::string ProtectedInterfaces;
        std::string ServerType;
        std::string Colours; // "<interface>=<colour>" items separated by blanks
    };
    // The properties of the appliance of that identity (its name or serial
    // in the database), kept as ApplianceProperties. False (the kept ones
    // emptied) when not connected or the request fails.
    virtual bool ReadApplianceProperties(const std::string& identity) = 0;
    const TApplianceProperties& ApplianceProperties() const { return applianceProperties_; }

    struct TFamilyInformation {
        long long Lines = 0;
        std::string FirstDate, LastDate; // "yyyy-mm-dd hh:mm:ss" GMT; empty when no line
    };
    // The family's entries of the InfoFW table summed over the selected
    // appliances: total lines, earliest first date, latest last date. False
    // when not connected, the family is unknown or the request fails.
    virtual bool RequestForInformation(int familyIndex, TFamilyInformation& information) = 0;

    // The periods of these requests are times of the station's clock, which
    // they select of the stamps kept in GMT (StationTimeToGmt).
    // The lines of the family's table of the selected appliances in the
    // period (both bounds included), with the family's active filter,
    // oldest first, into the family's data set, which becomes the data
    // source; the number of rows, -1 on failure (LastError).
    virtual int OpenRelLogData(TLog type, const QDateTime& start, const QDateTime& end) = 0;
    // The number of those lines; -1 on failure.
    virtual int64_t RequestNbLines(TLog type, const QDateTime& start, const QDateTime& end) = 0;
    // The lines of the last OpenRelLogData again, ordered by the sorted
    // columns (BuildOrderByClause: only the fields the family allows). The
    // number of rows; -1 on failure (LastError), the order kept as it was.
    virtual int ApplyOrderBy(const std::vector<TSortColumn>& columns) = 0;
    // The rows of the statistics grid: the fields the family's table holds
    // of those asked, for the selected appliances in the period with the
    // family's active filter, ordered by the sorted columns among them
    // (BuildStatOrderBy, with the log grid's allowed-field rule), else
    // oldest first. The number of rows; -1 on failure (LastError; "No
    // sortable column" when columns are sorted but none can be), rows then empty.
    virtual int OpenStatRows(TLog type, const QDateTime& start, const QDateTime& end,
                             const std::vector<std::string>& fields, const std::vector<TSortColumn>& sorted,
                             TStatRows& rows) = 0;
    // The chart series of the "monitor" lines of the selected appliances in
    // the period (both bounds included; the family's active filter applies),
    // oldest first, read as ParseMonitorLines reads them (interfaces: those
    // given, else the first line's). The number of lines; -1 on failure
    // (LastError), the series then as far as they were built.
    virtual int FillChartSeries(const QDateTime& start, const QDateTime& end,
                                const std::vector<TInterfaceProp>* interfaces, TMonitorSerieList& series) = 0;
    // The query lines of the last OpenRelLogData, in the program's own form:
    // "FROM <table>", "FIRST <start>", "LAST <end>", "ORDER BY Log_Time".
    const std::vector<std::string>& QueryLines() const { return queryLines_; }
    // Opens again a query of QueryLines' form for the table; -1 (LastError)
    // for lines of any other form or another table.
    int OpenExistingQueryDataSet(const std::vector<std::string>& lines, const std::string& table);
    // Empties the family's data set after a fetch that gave nothing.
    void EmptyQuery(TLog type);

    // The filters the requests apply (not owned; none: no filter).
    void SetFilters(const TFilterLogList* filters) { filters_ = filters; }
    const TFilterLogList* Filters() const { return filters_; }

    // The in-memory data sets, and the one the grid shows (none: detached).
    TSimpleDataSet& DataSetOf(TLog type) { return memTables_.Of(type); }
    TSimpleDataSet* DataSource() const { return dataSource_; }
    void DetachSimpleDataSet() { dataSource_ = nullptr; }
    // Makes the family's data set (as it stands) the data source.
    void AttachDataSet(TLog type) { dataSource_ = &DataSetOf(type); }
    // An empty data set for the family, made the data source.
    void InitSimpleDataSet(TLog type);
    // The downloaded lines into a new data set of the family, made the data
    // source; the number of rows, -1 when progress stopped the load (the
    // data source is then unchanged). resumeTime: where the next page starts.
    int FastLoadInSimpleDataSet(TLog type, const std::vector<std::string>& lines, QDateTime& resumeTime,
                                const TSimpleDataSet::TProgress& progress = {}, int64_t firstLine = 1);
    // Sorts the data source by a field (LogFields index).
    void SortMySimpleDataSet(int field, bool ascending);

    // The packet of the family's row whose "Line" value is line, written as
    // a packet capture file; false (LastError) when the row carries no packet
    // (a row of the database never does) or the file cannot be written.
    bool SavePacketToFile(TLog type, std::string_view line, const QString& fileName);
    // The same into "Packet.dump" of the user data folder, then the packet
    // analyser program started with that file as its one argument (no shell
    // in between); false (LastError) when any step fails.
    bool ShowPacketInAnalyser(TLog type, std::string_view line, const TPath& analyser);

    // The log pages kept on this computer ("KeepLogXMLLocal"): the cache in
    // the folder (owned); none: nothing is kept.
    void SetLocalCache(std::unique_ptr<TLocalLogCache> cache);
    TLocalLogCache* LocalCache() const { return cache_.get(); }
    // True when the page was kept here and is now the data source (resumeTime:
    // where the next page starts). reload: the page is wanted from the
    // appliance again.
    bool LoadLogSavedToThisStation(TLog type, const std::string& appliance, int page, bool reload,
                                   const QDateTime& end, const QDateTime& start, QDateTime& resumeTime,
                                   int64_t firstLine = 1);
    // Keeps the downloaded lines of a page; false (LastError) when they cannot be written.
    bool SaveLogsToThisStation(TLog type, const std::string& appliance, int page, const QDateTime& end,
                               const QDateTime& start, const std::vector<std::string>& lines);

protected:
    bool databaseClosed_ = false;
    std::string lastError_;
    TApplianceProperties applianceProperties_;
    TWaitingEvent onWaiting_;

    std::vector<std::string> queryLines_;

private:
    std::vector<std::string> selected_;
    const TFilterLogList* filters_ = nullptr;
    TListOfMemTable memTables_;
    TSimpleDataSet* dataSource_ = nullptr;
    std::unique_ptr<TLocalLogCache> cache_;
};

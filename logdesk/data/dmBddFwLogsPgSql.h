#pragma once

// The log database layer over a PostgreSQL server, reached through libpq.
// Every value a request is built from (appliance names, selections, dates)
// travels as a bound parameter, never inside the request's text.

#include "logdesk/data/dmCustomBddFwLogs.h"

#include <libpq-fe.h>

#include <memory>
#include <string>
#include <vector>

struct TPgResultFree {
    void operator()(PGresult* result) const { PQclear(result); }
};
using TPgResult = std::unique_ptr<PGresult, TPgResultFree>;

class TdmBddFwLogsPgSql : public TdmCustomBddFwLogs {
public:
    // The log analyser's own login of the log database.
    static constexpr const char* Login = "logdesk";
    static constexpr int DefaultPort = 5432;
    static constexpr const char* DefaultDatabase = "logdesk";

    TdmBddFwLogsPgSql();
    ~TdmBddFwLogsPgSql() override;
    TdmBddFwLogsPgSql(const TdmBddFwLogsPgSql&) = delete;
    TdmBddFwLogsPgSql& operator=(const TdmBddFwLogsPgSql&) = delete;

    void SetPort(int port) override { port_ = port > 0 ? port : DefaultPort; }
    void SetLogin(const std::string& login) override { login_ = login.empty() ? Login : login; }
    // Used by the next Connect.
    void SetDatabaseName(const std::string& name) { database_ = name; }

    bool IsConnected() const override;
    void Disconnect() override;
    int Connect(const std::string& address, const std::string& password) override;
    void CancelQuery() override;
    bool GetAppliancesHavingLogs(std::vector<std::string>& names) override;
    std::string ApplianceIdentifier() override;
    bool RequestForInformation(int familyIndex, TFamilyInformation& information) override;
    int OpenRelLogData(TLog type, const QDateTime& start, const QDateTime& end) override;
    // The lines of the family for the period in the current order; -1 on failure.
    int ReadLines(TLog type, const QDateTime& start, const QDateTime& end);
    int64_t RequestNbLines(TLog type, const QDateTime& start, const QDateTime& end) override;
    int ApplyOrderBy(const std::vector<TSortColumn>& columns) override;
    int OpenStatRows(TLog type, const QDateTime& start, const QDateTime& end, const std::vector<std::string>& fields,
                     const std::vector<TSortColumn>& sorted, TStatRows& rows) override;
    bool ReadApplianceProperties(const std::string& identity) override;
    int FillChartSeries(const QDateTime& start, const QDateTime& end, const std::vector<TInterfaceProp>* interfaces,
                        TMonitorSerieList& series) override;

    // The request of a family's lines (or their count) in a period for the
    // selected appliances with the active filter; false (LastError) when the
    // family has no table or the filter does not compile.
    struct TRequest {
        std::string Sql;
        std::vector<std::string> Values;
        std::vector<int> Fields; // the LogFields index of each selected column
    };
    bool BuildLogRequest(TLog type, const QDateTime& start, const QDateTime& end, bool count, TRequest& request);

    // Runs one request, its values (8-bit text) bound as text parameters $1,
    // $2... in the database's UTF-8; the result, or none on failure
    // (LastError set; WasCancelled tells a cancelled request). The waiting
    // handler is called while it runs.
    TPgResult Exec(const std::string& sql, const std::vector<std::string>& values = {});
    // Runs a script of statements that takes no values (the schema).
    bool ExecScript(const std::string& script);
    bool WasCancelled() const { return cancelled_; }
    // Creates the tables of the schema when they are missing.
    bool CreateSchema();

private:
    // " FROM <table> WHERE ..." of the family's lines in the period for the
    // selected appliances with the active filter, and its values.
    bool AppendSelection(TLog type, const QDateTime& start, const QDateTime& end, TRequest& request);
    TPgResult Wait();
    void Fail(const std::string& text);

    PGconn* conn_ = nullptr;
    PGcancel* cancel_ = nullptr;
    int port_ = DefaultPort;
    std::string database_ = DefaultDatabase;
    std::string login_ = Login;
    bool cancelled_ = false;
    // The last OpenRelLogData, and the ORDER BY clause its lines are read with.
    struct TOpened {
        TLog Type = tlNone;
        QDateTime Start, End;
    } opened_;
    std::string orderBy_;
};

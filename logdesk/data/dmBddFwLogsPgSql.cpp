/*
 * Reads and creates the log tables of a PostgreSQL server through libpq, polling the socket in
 * short steps and calling onWaiting_ between them while it connects or waits. Requests go through
 * Exec or ExecScript to Wait, which returns the last good result or records the failure through
 * Fail. The log readers share AppendSelection for table, appliances, period and filter, and put
 * their own columns before it and their order after it. ReadLines remembers the selection in
 * opened_, which ApplyOrderBy needs to read it again in another order.
 */
#include "logdesk/data/dmBddFwLogsPgSql.h"

#include "commonlib/AnsiText.h"
#include "commonlib/SystemErrorText.h"
#include "commonlib/FileSystemName.h"

#include "logdesk/data/LogDatabaseSchema.h"
#include "logdesk/data/LogLine.h"
#include "logdesk/data/StatisticsGridLayout.h"

#include <poll.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <map>
#include <regex>
#include <utility>

namespace {

// The longest single poll, so the waiting callback runs about ten times a second while the server
// is silent.
constexpr int kWaitStepMs = 100;
constexpr auto kConnectWithin = std::chrono::seconds(10);
constexpr const char* kQueryCanceled = "57014";
constexpr const char* kTimeText = "YYYY-MM-DD HH24:MI:SS";

// The SQLSTATE of the server's refusal in a verbose connection error; empty
// when the server never answered.
std::string RefusalState(const std::string& message)
{
    // Relies on the verbose form: "FATAL:  28P01: ..." gives 28P01 as group 2.
    static const std::regex state(R"((FATAL|ERROR|PANIC):\s+([0-9A-Z]{5}):)");
    std::smatch match;
    return std::regex_search(message, match, state) ? match[2].str() : std::string();
}

int ResultOfRefusal(const std::string& state)
{
    // Without a state there was no reply to judge, so the server counts as unreachable. Of the
    // PostgreSQL codes below, 28P01 and 28000 refuse the login and 3D000 says that the database
    // does not exist.
    if (state.empty())
        return dcrCannotConnect;
    if (state == "28P01" || state == "28000")
        return dcrAccessDenied;
    if (state == "3D000")
        return dcrUnknownDatabase;
    return dcrOtherError;
}

// The database's text is UTF-8; the program's is 8-bit.
QByteArray DatabaseText(const std::string& text)
{
    return AnsiToQString(text).toUtf8();
}

std::string ProgramText(const char* text)
{
    return QStringToAnsi(QString::fromUtf8(text ? text : ""));
}

// A message of the server or of its client library, trimmed, as 8-bit text.
std::string ServerMessage(const char* text)
{
    std::string value = ProgramText(text);
    while (!value.empty() && (value.back() == '\n' || value.back() == ' '))
        value.pop_back();
    return value;
}

std::string Lowered(std::string_view text)
{
    std::string lower(text);
    // The unsigned char parameter keeps 8-bit characters above 127 from reaching tolower as
    // negative numbers, which it does not accept.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return lower;
}

// The names as an array value of the server ({"a","b"}).
std::string ArrayValue(const std::vector<std::string>& names)
{
    // Quotes and backslashes get a backslash, so the name a"b becomes {"a\"b"} and does not end
    // its element early. No names give {}, which matches no row in "fw = ANY".
    std::string value = "{";
    for (const std::string& name : names) {
        if (value.size() > 1)
            value += ',';
        value += '"';
        for (char c : name) {
            if (c == '"' || c == '\\')
                value += '\\';
            value += c;
        }
        value += '"';
    }
    return value + "}";
}

// A column as text for the grid: time stamps in the lines' form.
std::string SelectedColumn(const TLogField& field, const std::string& column)
{
    switch (field.Kind) {
    case TFieldKind::DateTime:
        return std::string("to_char(") + column + ", '" + kTimeText + "')";
    case TFieldKind::Date:
        return "to_char(" + column + ", 'YYYY-MM-DD')";
    case TFieldKind::Time:
        return "to_char(" + column + ", 'HH24:MI:SS')";
    default:
        return column + "::text";
    }
}

} // namespace

TdmBddFwLogsPgSql::TdmBddFwLogsPgSql() = default;

TdmBddFwLogsPgSql::~TdmBddFwLogsPgSql()
{
    Disconnect();
}

bool TdmBddFwLogsPgSql::IsConnected() const
{
    return conn_ && PQstatus(conn_) == CONNECTION_OK;
}

// Can be called repeatedly and leaves the object ready for another Connect. databaseClosed_ is
// raised only when there was a connection to close.
void TdmBddFwLogsPgSql::Disconnect()
{
    if (cancel_) {
        PQfreeCancel(cancel_);
        cancel_ = nullptr;
    }
    if (conn_) {
        PQfinish(conn_);
        conn_ = nullptr;
        databaseClosed_ = true;
    }
}

void TdmBddFwLogsPgSql::Fail(const std::string& text)
{
    // A failed request may be the first sign that the server is gone, so the connection state is
    // looked at here too.
    lastError_ = text;
    if (conn_ && PQstatus(conn_) == CONNECTION_BAD)
        databaseClosed_ = true;
}

// Closes any earlier connection first, even if the new one then fails, and drives the handshake
// itself so that the caller's callback keeps running. Every failing path leaves conn_ null; only
// success creates the cancel handle and clears databaseClosed_.
int TdmBddFwLogsPgSql::Connect(const std::string& address, const std::string& password)
{
    Disconnect();
    lastError_.clear();
    if (address.empty()) {
        lastError_ = "No database address";
        return dcrOtherError;
    }
    const std::string port = std::to_string(port_);
    // Named locals, because the values array below holds only pointers into them, which must stay
    // valid until libpq has copied them.
    const QByteArray host = DatabaseText(address), database = DatabaseText(database_), login = DatabaseText(login_),
                     secret = DatabaseText(password);
    // The two arrays run in parallel up to the null, so a new keyword needs its value at the same
    // position.
    const char* keywords[] = {"host", "port", "dbname", "user", "password", "application_name", nullptr};
    const char* values[] = {host.constData(), port.c_str(), database.constData(), login.constData(),
                            secret.constData(), "logdesk", nullptr};
    // The final 0 makes libpq take dbname as a plain name, even when it contains an equals sign.
    conn_ = PQconnectStartParams(keywords, values, 0);
    if (!conn_) {
        lastError_ = "Out of memory";
        return dcrOtherError;
    }
    // Verbose errors carry the SQLSTATE of the server's refusal.
    PQsetErrorVerbosity(conn_, PQERRORS_VERBOSE);
    const auto deadline = std::chrono::steady_clock::now() + kConnectWithin;
    // libpq asks callers to behave at first as if the last poll had wanted to write.
    PostgresPollingStatusType polling = PGRES_POLLING_WRITING;
    while (PQstatus(conn_) != CONNECTION_BAD && polling != PGRES_POLLING_OK && polling != PGRES_POLLING_FAILED) {
        if (std::chrono::steady_clock::now() > deadline) {
            lastError_ = "The database server did not answer in time";
            PQfinish(conn_);
            conn_ = nullptr;
            return dcrCannotConnect;
        }
        // The socket is fetched anew on each turn, since libpq may replace it while it connects.
        pollfd descriptor{PQsocket(conn_), static_cast<short>(polling == PGRES_POLLING_READING ? POLLIN : POLLOUT), 0};
        if (poll(&descriptor, 1, kWaitStepMs) < 0 && errno != EINTR) {
            lastError_ = SystemErrorText(errno);
            break;
        }
        if (onWaiting_)
            onWaiting_();
        // A poll that timed out or was interrupted leaves revents at 0; PQconnectPoll is called
        // only once the socket is ready, as it could block otherwise.
        if (descriptor.revents != 0)
            polling = PQconnectPoll(conn_);
    }
    if (PQstatus(conn_) != CONNECTION_OK) {
        // A text already set by a failed poll is kept. If it holds no SQLSTATE, the result is
        // dcrCannotConnect.
        if (lastError_.empty())
            lastError_ = ServerMessage(PQerrorMessage(conn_));
        const int result = ResultOfRefusal(RefusalState(lastError_));
        PQfinish(conn_);
        conn_ = nullptr;
        return result;
    }
    // Later messages go to the user in the short form; Wait takes the SQLSTATE from the result's
    // own field instead.
    PQsetErrorVerbosity(conn_, PQERRORS_DEFAULT);
    cancel_ = PQgetCancel(conn_);
    databaseClosed_ = false;
    return dcrOk;
}

// Can be called while Wait is running, for instance from the waiting callback, because it uses the
// separate cancel handle. It only asks the server to stop: the query then ends with state 57014,
// from which Wait sets cancelled_. A query that has already finished is not affected.
void TdmBddFwLogsPgSql::CancelQuery()
{
    if (!cancel_)
        return;
    char error[256] = "";
    if (!PQcancel(cancel_, error, sizeof error))
        lastError_ = std::string("The request could not be cancelled: ") + error;
}

// Reads results until PQgetResult returns null, which libpq requires before the next query can be
// sent. A script gives one result per statement: the last one is returned if all succeed, while
// the first failure turns the whole call into a failure, even after good results.
TPgResult TdmBddFwLogsPgSql::Wait()
{
    TPgResult last, failure;
    for (;;) {
        while (PQisBusy(conn_)) {
            pollfd descriptor{PQsocket(conn_), POLLIN, 0};
            // Leaves only the inner loop; PQgetResult below then does any remaining waiting
            // itself.
            if (poll(&descriptor, 1, kWaitStepMs) < 0 && errno != EINTR)
                break;
            if (onWaiting_)
                onWaiting_();
            if (!PQconsumeInput(conn_))
                break; // the connection is lost; PQgetResult says so
        }
        PGresult* result = PQgetResult(conn_);
        if (!result)
            break;
        const ExecStatusType status = PQresultStatus(result);
        if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
            // Only the first failure is kept and decides cancelled_. failure takes ownership of
            // its result, so just the later ones are cleared by hand.
            if (!failure) {
                const char* state = PQresultErrorField(result, PG_DIAG_SQLSTATE);
                cancelled_ = state && std::strcmp(state, kQueryCanceled) == 0;
                failure.reset(result);
            } else {
                PQclear(result);
            }
            if (PQstatus(conn_) == CONNECTION_BAD)
                break;
            continue;
        }
        last.reset(result);
    }
    if (failure || !last) {
        Fail(failure ? ServerMessage(PQresultErrorMessage(failure.get())) : ServerMessage(PQerrorMessage(conn_)));
        return nullptr;
    }
    return last;
}

// Values travel apart from the SQL as $1, $2 and so on, so a quote in a name needs no escaping.
// This libpq call takes a single statement; several go through ExecScript.
TPgResult TdmBddFwLogsPgSql::Exec(const std::string& sql, const std::vector<std::string>& values)
{
    cancelled_ = false;
    if (!IsConnected()) {
        Fail("Not connected to the database");
        return nullptr;
    }
    std::vector<QByteArray> utf8;
    std::vector<const char*> parameters;
    // The reserve keeps utf8 from moving its elements while pointers into them are being
    // collected.
    utf8.reserve(values.size());
    parameters.reserve(values.size());
    for (const auto& value : values)
        parameters.push_back(utf8.emplace_back(DatabaseText(value)).constData());
    // The null type list leaves the parameter types to the server, hence casts such as
    // $2::timestamp in the requests. The last 0 asks for results as text, which all readers here
    // expect.
    if (!PQsendQueryParams(conn_, sql.c_str(), static_cast<int>(parameters.size()), nullptr,
                           parameters.data(), nullptr, nullptr, 0)) {
        Fail(ServerMessage(PQerrorMessage(conn_)));
        return nullptr;
    }
    return Wait();
}

bool TdmBddFwLogsPgSql::ExecScript(const std::string& script)
{
    cancelled_ = false;
    if (!IsConnected()) {
        Fail("Not connected to the database");
        return false;
    }
    // The simple protocol accepts several statements and runs them as one transaction unless the
    // script holds transaction commands, so a failing statement also undoes those before it.
    if (!PQsendQuery(conn_, script.c_str())) {
        Fail(ServerMessage(PQerrorMessage(conn_)));
        return false;
    }
    return Wait() != nullptr;
}

// Adds to names without clearing it first. The HAVING clause leaves out appliances whose families
// add up to no lines.
bool TdmBddFwLogsPgSql::GetAppliancesHavingLogs(std::vector<std::string>& names)
{
    const TPgResult result = Exec("SELECT appliance FROM InfoFW GROUP BY appliance "
                                  "HAVING sum(lines) > 0 ORDER BY appliance");
    if (!result)
        return false;
    for (int row = 0; row < PQntuples(result.get()); ++row)
        names.push_back(ProgramText(PQgetvalue(result.get(), row, 0)));
    return true;
}

// Empty when there is no current appliance, when the query fails and when the name is unknown; the
// caller cannot tell these apart from the result.
std::string TdmBddFwLogsPgSql::ApplianceIdentifier()
{
    const std::string name = CurrentApplianceName();
    if (name.empty())
        return {};
    const TPgResult result = Exec("SELECT serial FROM firewall WHERE name = $1", {name});
    if (!result || PQntuples(result.get()) == 0)
        return {};
    return PQgetvalue(result.get(), 0, 0);
}

// Combines the selected appliances: line counts are added, the earliest first date and the latest
// last date are kept.
bool TdmBddFwLogsPgSql::RequestForInformation(int familyIndex, TFamilyInformation& information)
{
    information = {};
    // The last family index is refused as well, here and in the other range checks of this kind,
    // so only the families before it have a table to ask.
    if (!IsConnected() || familyIndex < 0 || familyIndex >= kLogFamilyCount - 1) {
        Fail("No such log family in the database");
        return false;
    }
    const std::string table = LogTableName(familyIndex);
    for (const auto& appliance : SelectedAppliances()) {
        const TPgResult result = Exec(std::string("SELECT lines, to_char(first_date, '") + kTimeText
                                          + "'), to_char(last_date, '" + kTimeText
                                          + "') FROM InfoFW WHERE appliance = $1 AND family = $2",
                                      {appliance, table});
        if (!result)
            return false;
        for (int row = 0; row < PQntuples(result.get()); ++row) {
            information.Lines += std::stoll(PQgetvalue(result.get(), row, 0));
            const std::string first = PQgetvalue(result.get(), row, 1);
            const std::string last = PQgetvalue(result.get(), row, 2);
            // Dates compare correctly as text because the form runs from year to second with fixed
            // widths: "2024-02-09" sorts before "2024-02-10". A null arrives as an empty text,
            // which would win as the minimum and is skipped; for the maximum it loses by itself.
            if (!first.empty() && (information.FirstDate.empty() || first < information.FirstDate))
                information.FirstDate = first;
            if (last > information.LastDate)
                information.LastDate = last;
        }
    }
    return true;
}

bool TdmBddFwLogsPgSql::CreateSchema()
{
    return ExecScript(LogDatabaseSchema());
}

bool TdmBddFwLogsPgSql::BuildLogRequest(TLog type, const QDateTime& start, const QDateTime& end, bool count,
                                        TRequest& request)
{
    request = {};
    const TCustomLog dictionary(type);
    std::string columns;
    if (count) {
        columns = "count(*)";
    } else {
        const auto& fields = LogFields();
        for (size_t i = 0; i < fields.size(); ++i) {
            const std::string column = dictionary.Column(fields[i].Name);
            if (column.empty())
                continue;
            // The aliases c0, c1 and so on matter for sorting: a bare x::text would keep the name
            // x, and ORDER BY x would then sort its text, putting 10 before 9.
            columns += (columns.empty() ? "" : ", ") + SelectedColumn(fields[i], column) + " AS c"
                       + std::to_string(request.Fields.size());
            request.Fields.push_back(static_cast<int>(i));
        }
    }
    request.Sql = "SELECT " + columns;
    if (!AppendSelection(type, start, end, request))
        return false;
    // The id settles equal sort values, so the same rows keep the same order at each reading. A
    // count is a single row and needs none.
    if (!count)
        request.Sql += (orderBy_.empty() ? std::string(" ORDER BY Log_Time") : orderBy_) + ", id";
    return true;
}

// Extends request.Sql, which must already hold the SELECT list, and replaces request.Values.
// Callers may add conditions or an order afterwards. $1 is the appliance array, $2 and $3 are the
// period, both ends included.
bool TdmBddFwLogsPgSql::AppendSelection(TLog type, const QDateTime& start, const QDateTime& end, TRequest& request)
{
    const int family = LogFamilyIndex(type);
    if (family < 0 || family >= kLogFamilyCount - 1) {
        Fail("No such log family in the database");
        return false;
    }
    const TCustomLog dictionary(type);
    request.Sql += " FROM " + LogTableName(family)
                   + " WHERE fw = ANY($1::text[]) AND Log_Time BETWEEN $2::timestamp AND $3::timestamp";
    // The period is of the station's clock; the stamps are in GMT.
    request.Values = {ArrayValue(SelectedAppliances()), LogTimeText(StationTimeToGmt(start)),
                      LogTimeText(StationTimeToGmt(end))};
    if (const TFilterLog* filter = Filters() ? Filters()->Active(type) : nullptr) {
        std::string error;
        // The filter's parameters are numbered after the three above, so the first is $4. Its
        // values are appended below in the same order to match.
        const auto compiled = filter->Compile(dictionary, static_cast<int>(request.Values.size()) + 1, error);
        if (!compiled) {
            Fail(error);
            return false;
        }
        if (!compiled->Sql.empty()) {
            request.Sql += " AND " + compiled->Sql;
            request.Values.insert(request.Values.end(), compiled->Values.begin(), compiled->Values.end());
        }
    }
    return true;
}

// Returns -1 on failure, so 0 is a real count.
int64_t TdmBddFwLogsPgSql::RequestNbLines(TLog type, const QDateTime& start, const QDateTime& end)
{
    TRequest request;
    if (!BuildLogRequest(type, start, end, true, request))
        return -1;
    const TPgResult result = Exec(request.Sql, request.Values);
    if (!result || PQntuples(result.get()) != 1)
        return -1;
    return std::stoll(PQgetvalue(result.get(), 0, 0));
}

int TdmBddFwLogsPgSql::OpenRelLogData(TLog type, const QDateTime& start, const QDateTime& end)
{
    // A newly opened selection starts in time order; a sort chosen for the previous one is
    // dropped.
    orderBy_.clear();
    return ReadLines(type, start, end);
}

int TdmBddFwLogsPgSql::ApplyOrderBy(const std::vector<TSortColumn>& columns)
{
    if (!IsConnected() || opened_.Type == tlNone) {
        Fail("No open selection to sort");
        return -1;
    }
    const std::string clause = BuildOrderByClause(opened_.Type, columns);
    if (clause.empty()) {
        Fail("No sortable column");
        return -1;
    }
    // ReadLines takes the order from orderBy_, so the new clause must be in place before the call.
    // If the reading fails, the old clause returns and again matches the rows still held.
    const std::string previous = std::exchange(orderBy_, clause);
    const int rows = ReadLines(opened_.Type, opened_.Start, opened_.End);
    if (rows < 0)
        orderBy_ = previous;
    return rows;
}

// Reads rows for a list of grid fields instead of the whole log model. rows.Fields ends up with
// only the fields found in the table, without repeats, so values must be located through it and
// not through fields. rows.Text runs parallel to it. Returns the row count or -1.
int TdmBddFwLogsPgSql::OpenStatRows(TLog type, const QDateTime& start, const QDateTime& end,
                                    const std::vector<std::string>& fields, const std::vector<TSortColumn>& sorted,
                                    TStatRows& rows)
{
    rows = {};
    const int family = LogFamilyIndex(type);
    if (!IsConnected() || family < 0 || family >= kLogFamilyCount - 1) {
        Fail("No such log family in the database");
        return -1;
    }
    // The columns the family's table holds, and which of them hold texts.
    const TPgResult columns = Exec("SELECT lower(column_name), data_type FROM information_schema.columns "
                                   "WHERE table_schema = current_schema() AND table_name = lower($1)",
                                   {LogTableName(family)});
    if (!columns)
        return -1;
    std::map<std::string, bool> tableColumns; // lower-case name: holds texts
    for (int row = 0; row < PQntuples(columns.get()); ++row) {
        const std::string kind = PQgetvalue(columns.get(), row, 1);
        tableColumns[PQgetvalue(columns.get(), row, 0)] = kind == "text" || kind == "character varying";
    }
    const TCustomLog dictionary(type);
    TRequest request;
    std::string selected;
    for (const std::string& field : fields) {
        std::string expression = dictionary.Column(field);
        // The field "line" is looked up as the id column, not as the line column that
        // FillChartSeries reads. Names are lowered on both sides to match the lowered names of the
        // table query.
        const std::string name = Lowered(field) == "line" ? std::string("id") : Lowered(field);
        const auto column = tableColumns.find(name);
        if (column == tableColumns.end() || std::find(rows.Fields.begin(), rows.Fields.end(), field) != rows.Fields.end())
            continue;
        // Without a dictionary entry the name itself becomes the column, which works because it
        // has just been found in the table.
        if (expression.empty())
            expression = name;
        const int index = LogFieldIndex(field);
        // A field outside the log model has no kind to choose a time format from, so it is cast to
        // text directly.
        selected += (selected.empty() ? "" : ", ")
                    + (index >= 0 ? SelectedColumn(LogFields()[size_t(index)], expression) : expression + "::text")
                    + " AS c" + std::to_string(rows.Fields.size());
        rows.Fields.push_back(field);
        rows.Text.push_back(column->second);
    }
    if (selected.empty()) {
        Fail("No column of the layout in the table");
        return -1;
    }
    request.Sql = "SELECT " + selected;
    if (!AppendSelection(type, start, end, request))
        return -1;
    // The log grid's rule: fields of the log model only where the family allows them.
    const std::string orderBy = BuildStatOrderBy(type, sorted, [&rows, type](std::string_view field) {
        return std::find(rows.Fields.begin(), rows.Fields.end(), field) != rows.Fields.end() &&
               (LogFieldIndex(field) < 0 || IsDatabaseSortable(type, field));
    });
    // When a sort was asked for but no column takes part, the call fails instead of quietly
    // falling back to time order.
    if (!sorted.empty() && orderBy.empty()) {
        Fail("No sortable column");
        rows = {};
        return -1;
    }
    request.Sql += (orderBy.empty() ? std::string(" ORDER BY Log_Time") : orderBy) + ", id";
    const TPgResult result = Exec(request.Sql, request.Values);
    if (!result) {
        rows = {};
        return -1;
    }
    for (int row = 0; row < PQntuples(result.get()); ++row) {
        std::vector<std::optional<std::string>> values;
        // A null stays apart from an empty text, so the grid can tell the two.
        for (int column = 0; column < int(rows.Fields.size()); ++column)
            values.push_back(PQgetisnull(result.get(), row, column)
                                 ? std::nullopt
                                 : std::optional<std::string>(std::string(PQgetvalue(result.get(), row, column),
                                                                          size_t(PQgetlength(result.get(), row, column)))));
        rows.Rows.push_back(std::move(values));
    }
    return int(rows.Rows.size());
}

bool TdmBddFwLogsPgSql::ReadApplianceProperties(const std::string& identity)
{
    applianceProperties_ = {};
    // The identity may be a name or a serial. True sorts before false in descending order, so a
    // matching name wins over another appliance's matching serial.
    const TPgResult result = Exec("SELECT protected_interfaces, server_type, colours FROM firewall "
                                  "WHERE name = $1 OR serial = $1 ORDER BY name = $1 DESC LIMIT 1",
                                  {identity});
    if (!result)
        return false;
    // An unknown appliance leaves the properties empty and still counts as success.
    if (PQntuples(result.get()) == 1)
        applianceProperties_ = {PQgetvalue(result.get(), 0, 0), PQgetvalue(result.get(), 0, 1),
                                PQgetvalue(result.get(), 0, 2)};
    return true;
}

// Returns the number of lines read, which may be 0, or -1 when the query or the parsing fails. An
// active filter for the monitor type narrows the lines too.
int TdmBddFwLogsPgSql::FillChartSeries(const QDateTime& start, const QDateTime& end,
                                       const std::vector<TInterfaceProp>* interfaces, TMonitorSerieList& series)
{
    // The "line" column keeps each line as the appliance wrote it.
    TRequest request;
    request.Sql = "SELECT line";
    if (!AppendSelection(tlMonitor, start, end, request))
        return -1;
    request.Sql += " AND line IS NOT NULL ORDER BY Log_Time, id";
    const TPgResult result = Exec(request.Sql, request.Values);
    if (!result)
        return -1;
    std::vector<std::string> lines;
    for (int row = 0; row < PQntuples(result.get()); ++row)
        lines.emplace_back(PQgetvalue(result.get(), row, 0), size_t(PQgetlength(result.get(), row, 0)));
    if (!ParseMonitorLines(lines, interfaces, series)) {
        Fail("The monitor lines cannot be read");
        return -1;
    }
    return int(lines.size());
}

// Fills a local data set and hands it over only at the end, so a failed query leaves the rows,
// queryLines_ and opened_ of the previous selection in place.
int TdmBddFwLogsPgSql::ReadLines(TLog type, const QDateTime& start, const QDateTime& end)
{
    TRequest request;
    if (!BuildLogRequest(type, start, end, false, request))
        return -1;
    const TPgResult result = Exec(request.Sql, request.Values);
    if (!result)
        return -1;
    TSimpleDataSet dataSet(type);
    const int rows = PQntuples(result.get());
    std::vector<std::pair<int, std::string>> values;
    for (int row = 0; row < rows; ++row) {
        values.clear();
        // The position in the result is turned back into the log field index through
        // request.Fields. Nulls are left out, so a field missing from values was null.
        for (int column = 0; column < static_cast<int>(request.Fields.size()); ++column)
            if (!PQgetisnull(result.get(), row, column))
                values.emplace_back(request.Fields[static_cast<size_t>(column)],
                                    std::string(PQgetvalue(result.get(), row, column),
                                                static_cast<size_t>(PQgetlength(result.get(), row, column))));
        dataSet.AddRow(values);
    }
    DataSetOf(type).TakeRows(dataSet);
    // The period is noted as the caller gave it, in the station's time, not in the GMT form sent
    // to the server.
    queryLines_ = {"FROM " + LogTableName(LogFamilyIndex(type)), "FIRST " + LogTimeText(start),
                   "LAST " + LogTimeText(end), "ORDER BY Log_Time"};
    opened_ = {type, start, end};
    AttachDataSet(type);
    return rows;
}

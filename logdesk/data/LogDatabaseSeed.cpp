#include "logdesk/data/LogDatabaseSeed.h"

#include "commonlib/ZelDateTime.h"
#include "logdesk/data/dmBddFwLogsPgSql.h"

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kApplianceTable = 5; // "firewall" holds the appliances, not log lines
constexpr int kFirstStatisticsTable = 8, kLastStatisticsTable = 11;

// The measurements a "monitor" line of sample g carries after its head:
// indicators, processor load, the vulnerability counters, two interfaces
// and one QoS queue (in, max in, out, max out in bits/s).
const char* const kMonitorItems =
    "' security=' || (g % 40) || ' system=' || (20 + g % 30) || ' CPU=\"' || (10 + g % 60) || ',' || (g % 4) || ','"
    " || (5 + g % 9) || '\" Pvm=\"' || (g % 25) || ',3,2,1,4,6,2,9,3,1,12\" Ethernet0=\"out,' || (200000 + g * 900)"
    " || ',' || (400000 + g * 900) || ',' || (90000 + g * 500) || ',' || (120000 + g * 500) || '\" Ethernet1=\"in,'"
    " || (50000 + g * 300) || ',' || (80000 + g * 300) || ',' || (30000 + g * 100) || ',' || (40000 + g * 100) || '\""
    " Qid0=\"web,' || (20000 + g * 50) || ',' || (30000 + g * 50) || ',' || (10000 + g * 20) || ',' || (15000 + g * 20)"
    " || '\"'";

// The counters of a statistics line of sample g.
struct TStatisticsValue {
    const char* Column;
    const char* Value;
};
const TStatisticsValue kStatisticsValues[] = {
    {"SavedEvaluation", "g * 3"}, {"Fragmented", "g % 7"}, {"Slot", "g % 10 + 1"}, {"RealHostMem", "200 + g % 50"},
    {"HostMem", "150 + g % 40"}, {"FragMem", "g % 12"}, {"ICMPMem", "g % 9"}, {"ConnMem", "300 + g % 80"},
    {"DynamicMem", "100 + g % 30"}, {"DTrackMem", "50 + g % 20"}, {"Logged", "g * 2"}, {"LogOverflow", "g % 3"},
    {"Accepted", "g * 11"}, {"Blocked", "g * 2 % 97"}, {"ByteI", "g * 1000"}, {"ByteO", "g * 500"},
    {"TCPByteI", "g * 800"}, {"TCPByteO", "g * 400"}, {"UDPByteI", "g * 150"}, {"UDPByteO", "g * 80"},
    {"ICMPByteI", "g * 50"}, {"ICMPByteO", "g * 20"}, {"TCPPacket", "g * 9"}, {"UDPPacket", "g * 4"},
    {"ICMPPacket", "g % 30"}, {"TCPConn", "g % 200"}, {"UDPConn", "g % 60"}, {"Rule", "g % 20 + 1"},
    {"Filtered", "g * 5 % 300"}, {"PvmFacts", "g % 15"}, {"PvmOverflow", "g % 2"},
};

// One minute apart, the last one at the end given; stamped in GMT (t), their
// date, time and line in the station's offset ($3 minutes, lt) with that
// offset ($4 as ±hhmm, $5 as the line writes it) as their time zone, as an
// appliance of that zone writes them.
std::string InsertLines(const std::string& table, bool statistics, bool count, bool monitor, TSeedEnd end)
{
    std::string columns = "fw, line, Log_Time, \"date\", \"time\", timezone, src, dst, srcport, dstport, "
                          "proto, action, msg, \"user\", sent, rcvd, duration, srcname, dstname, srcportname, "
                          "dstportname, ipproto, ruleid";
    // The line as the appliance wrote it.
    std::string line = "'id=firewall time=\"' || to_char(lt, 'YYYY-MM-DD HH24:MI:SS') || '\" fw=\"' || $1 || "
                       "'\" tz=' || $5 || ' msg=\"generated line ' || g || '\"'";
    if (monitor)
        line += std::string(" || ") + kMonitorItems;
    std::string values = "$1, " + line + ", t, lt::date, lt::time, $4::integer, "
                         "'10.0.' || (g % 250) || '.' || (g % 200 + 1), '192.168.1.' || (g % 250 + 1), "
                         "(1024 + g % 60000)::text, (ARRAY['80','443','25','53'])[g % 4 + 1], "
                         "(ARRAY['http','https','smtp','dns'])[g % 4 + 1], "
                         "(ARRAY['pass','block'])[g % 2 + 1], 'generated line ' || g, "
                         "(ARRAY['alice','bob',''])[g % 3 + 1], g * 100, g * 40, g % 90, 'host_' || (g % 250), "
                         "(ARRAY['web_server','web_server_tls','mail_relay','dns_cache'])[g % 4 + 1], 'ephemeral_fw', "
                         "(ARRAY['http','https','smtp','dns'])[g % 4 + 1], 'tcp', (g % 20 + 1)::text";
    const std::string offset = "$3::integer * interval '1 minute'";
    const std::string time = end == TSeedEnd::Now
        ? "date_trunc('minute', now() AT TIME ZONE 'UTC') - (g - 1) * interval '1 minute'"
        : "date_trunc('day', now() AT TIME ZONE 'UTC' + " + offset + ") - " + offset + " - g * interval '1 minute'";
    if (statistics) {
        // Every counter the statistics grids show, the rule and slot of a count line too.
        for (const TStatisticsValue& counter : kStatisticsValues) {
            columns += std::string(", ") + counter.Column;
            values += std::string(", ") + counter.Value;
        }
        if (count) {
            columns += ", Counted";
            values += ", g * 7 % 500";
        }
    }
    return "INSERT INTO " + table + " (" + columns + ") SELECT " + values + " FROM (SELECT g, t, t + " + offset
           + " AS lt FROM (SELECT g, " + time + " AS t FROM generate_series(1, $2::integer) AS g) AS stamped)"
             " AS generated";
}

bool Seed(TdmBddFwLogsPgSql& database, int rows, const std::vector<std::string>& appliances, TSeedEnd end)
{
    // The station's offset now, in minutes, as ±hhmm and as a line's "tz".
    const int offset = -GetTimeZoneBias();
    const int zone = (offset < 0 ? -1 : 1) * (std::abs(offset) / 60 * 100 + std::abs(offset) % 60);
    char zoneText[8];
    std::snprintf(zoneText, sizeof zoneText, "%c%04d", zone < 0 ? '-' : '+', std::abs(zone));
    int number = 0;
    for (const auto& appliance : appliances) {
        const std::string serial = "SN" + std::to_string(10000 + ++number);
        if (!database.Exec("INSERT INTO firewall (name, serial, model) VALUES ($1, $2, 'V250') "
                           "ON CONFLICT (name) DO UPDATE SET serial = EXCLUDED.serial",
                           {appliance, serial}))
            return false;
        for (int family = 0; family < kLogFamilyCount - 1; ++family) {
            if (family == kApplianceTable)
                continue;
            const std::string table = LogTableName(family);
            const bool statistics = family >= kFirstStatisticsTable && family <= kLastStatisticsTable;
            const bool count = family == LogFamilyIndex(tlCount) || family == LogFamilyIndex(tlCountDet);
            if (!database.Exec(InsertLines(table, statistics, count, family == LogFamilyIndex(tlMonitor), end),
                               {appliance, std::to_string(rows), std::to_string(offset), std::to_string(zone),
                                zoneText}))
                return false;
            if (!database.Exec("INSERT INTO InfoFW (appliance, family, lines, first_date, last_date) "
                               "SELECT $1, $2, count(*), min(Log_Time), max(Log_Time) FROM "
                                   + table + " WHERE fw = $1 "
                                   "ON CONFLICT (appliance, family) DO UPDATE SET lines = EXCLUDED.lines, "
                                   "first_date = EXCLUDED.first_date, last_date = EXCLUDED.last_date",
                               {appliance, table}))
                return false;
        }
    }
    return true;
}

} // namespace

QDateTime StationDayStart()
{
    return QDateTime(QDate::currentDate(), QTime(0, 0), Qt::UTC);
}

bool SeedLogDatabase(TdmBddFwLogsPgSql& database, int rows, const std::vector<std::string>& appliances, TSeedEnd end)
{
    if (!database.CreateSchema() || !database.Exec("BEGIN"))
        return false;
    if (Seed(database, rows, appliances, end))
        return database.Exec("COMMIT") != nullptr;
    database.Exec("ROLLBACK"); // a failed rollback reports its own error in place of the first
    return false;
}

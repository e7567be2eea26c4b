/*
 * Generates log lines from a line index and answers the commands that count, download or describe
 * them. A Log turns the configuration into a mapping between line indexes and times, in both
 * directions, and answerLogCommand uses it to turn a period or a number into a half-open index
 * range. linesAnswer then builds each line of that range with generatedLogLine, which puts a
 * common head before the items of the family. No line is stored, so a cleared log is simply one
 * whose count is set to zero.
 */
#include "tests/appliance/ApplianceLogs.h"

#include "tests/appliance/ApplianceMonitorLogs.h"
#include "tests/appliance/ApplianceStatisticsLogs.h"
#include "tests/appliance/ApplianceWebLogs.h"
#include "tests/appliance/CommandLine.h"
#include "tests/appliance/Handlers.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <ctime>
#include <strings.h>

namespace appliance {

namespace {

// The families an appliance keeps, by their command names.
constexpr std::array<const char*, 21> kFamilies = {
    "alarm", "connection", "filter", "smtp", "pop3", "xvpn", "pvm", "auth", "server", "filterstat", "count",
    "system", "vpn", "monitor", "FStatDet", "CountDet", "MonDet", "ftp", "ssl", "web", "plugin"};

bool knownFamily(const std::string& name)
{
    return std::any_of(kFamilies.begin(), kFamilies.end(),
                       [&](const char* family) { return strcasecmp(family, name.c_str()) == 0; });
}

// "yyyy-mm-dd hh:mm:ss" to seconds since 1970 as if the clock were GMT
// (the log's times are compared on the appliance's clock); nothing when malformed.
std::optional<long long> parseTime(const std::string& text)
{
    std::tm parts{};
    char rest = 0;
    // The trailing %c matches whatever follows the seconds, so text with anything after them gives
    // seven conversions and is refused like text with too few.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &parts.tm_year, &parts.tm_mon, &parts.tm_mday,
                    &parts.tm_hour, &parts.tm_min, &parts.tm_sec, &rest) != 6)
        return std::nullopt;
    parts.tm_year -= 1900;
    parts.tm_mon -= 1;
    // timegm carries fields that are out of range over into the next ones, so 2023-02-30 is read
    // as 2023-03-02.
    return static_cast<long long>(timegm(&parts));
}

std::string formatTime(long long seconds)
{
    const std::time_t value = static_cast<std::time_t>(seconds);
    std::tm parts{};
    gmtime_r(&value, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &parts);
    return text;
}

// Maps line indexes to times and back. Lines come in groups of perStep that share one time, and
// groups are step seconds apart; step and perStep both divide below, so they must be at least 1.
struct Log {
    long long start = 0; // time of line 0
    long long step = 1;
    long long perStep = 1;
    long long count = 0;
    long long timeOf(long long index) const { return start + index / perStep * step; }
    // The first line at or after the time.
    long long firstAtOrAfter(long long time) const
    {
        if (time <= start)
            return 0;
        return std::min(count, (time - start + step - 1) / step * perStep);
    }
    // One past the last line at or before the time.
    long long endAtOrBefore(long long time) const
    {
        if (time < start)
            return 0;
        return std::min(count, ((time - start) / step + 1) * perStep);
    }
};

std::optional<Log> logOf(const Config& config)
{
    std::optional<long long> start = parseTime(config.logStart);
    if (!start || config.logLines <= 0)
        return std::nullopt;
    return Log{*start, std::max(1, config.logStepSeconds), std::max(1, config.logLinesPerStep), config.logLines};
}

AnswerLines linesAnswer(const Config& config, const std::string& family, long long from, long long to)
{
    std::vector<std::string> body;
    body.reserve(static_cast<size_t>(std::max(0LL, to - from)));
    for (long long index = from; index < to; ++index)
        body.push_back(generatedLogLine(config, family, index));
    return withBody(101, "Log", body);
}

// "log info <name>": the monitor's form of the answer.
AnswerLines infoAnswer(const Log& log, const std::string& family)
{
    if (!knownFamily(family))
        return refused(kCodeUnknownName, "Unknown log");
    // An empty log answers blank times, as it has no first line and count - 1 would be a line
    // before the start.
    const std::string first = log.count > 0 ? formatTime(log.timeOf(0)) : std::string();
    const std::string last = log.count > 0 ? formatTime(log.timeOf(log.count - 1)) : std::string();
    return withBody(101, "LogInfo",
                    {"[LogInfo]", "Line=" + std::to_string(log.count), "Size=" + std::to_string(log.count / 8),
                     "MaxSize=10", "Start=" + first, "End=" + last});
}

// A period "first"/"last" of a command, as line index bounds.
std::optional<std::pair<long long, long long>> periodOf(const Log& log, const CommandLine& command)
{
    std::optional<long long> first = parseTime(command.value("first"));
    std::optional<long long> last = parseTime(command.value("last"));
    if (!first || !last)
        return std::nullopt;
    const long long from = log.firstAtOrAfter(*first);
    // The end is never before the start, so a reversed period, or one that falls between two
    // lines, is an empty range and counts 0 lines.
    return std::make_pair(from, std::max(from, log.endAtOrBefore(*last)));
}

// A positive number no larger than a million.
std::optional<long long> numberOf(const std::string& text)
{
    // Seven digits at most keep stoll within range, so it can't throw here; zero is turned away
    // below.
    if (text.empty() || text.size() > 7 || text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    const long long value = std::stoll(text);
    return value > 0 ? std::optional<long long>(value) : std::nullopt;
}

} // namespace

std::string applianceClock(const Config& config, long long moment)
{
    return formatTime(moment + config.utcOffsetMinutes * 60LL);
}

std::string timeZoneOffsetText(const Config& config)
{
    const int minutes = config.utcOffsetMinutes < 0 ? -config.utcOffsetMinutes : config.utcOffsetMinutes;
    char text[8];
    std::snprintf(text, sizeof text, "%c%02d%02d", config.utcOffsetMinutes < 0 ? '-' : '+', minutes / 60 % 100,
                  minutes % 60);
    return text;
}

std::string logStartEndingAt(const Config& config, long long lastLineTime)
{
    // Whole steps between the first and the last line, the inverse of Log::timeOf: 10 lines in
    // groups of 3 give 9 / 3 = 3 steps.
    const long long steps = std::max(0LL, config.logLines - 1) / std::max(1, config.logLinesPerStep);
    return applianceClock(config, lastLineTime - steps * std::max(1, config.logStepSeconds));
}

std::string generatedLogLine(const Config& config, const std::string& family, long long index)
{
    // A start that can't be read counts as 1970 here, while answerLogCommand gives no answer at
    // all in that case.
    const Log log{parseTime(config.logStart).value_or(0), std::max(1, config.logStepSeconds),
                  std::max(1, config.logLinesPerStep), config.logLines};
    const std::string time = formatTime(log.timeOf(index));
    const long long n = index;
    // Ports and services are read with the same index and must stay in matching order.
    static const std::array<const char*, 4> ports = {"80", "443", "25", "53"};
    static const std::array<const char*, 4> services = {"http", "https", "smtp", "dns"};
    static const std::array<const char*, 3> users = {"alice", "bob", "carol"};
    const std::string head = "id=firewall time=\"" + time + "\" fw=\"" + config.serial + "\" tz=" + timeZoneOffsetText(config) + " startime=\"" + time + "\"";
    if (isCounterFamily(family))
        return head + familyLogItems(family, n);
    if (isMonitorFamily(family))
        return head + monitorLogItems(n);
    std::string line = head + " pri=" + std::to_string(1 + n % 5) + " ruleid=" + std::to_string(1 + n % 20) + " srcif=\"Ethernet0\" srcifname=\"out\""
                       + " ipproto=tcp proto=" + services[n % 4] + " src=10.0." + std::to_string(n % 250) + "."
                       + std::to_string(n % 200 + 1) + " srcport=" + std::to_string(1024 + n % 60000)
                       + " srcportname=ephemeral_fw srcname=host_" + std::to_string(n % 250)
                       + " dst=192.168.1." + std::to_string(n % 250 + 1) + " dstname=server_" + std::to_string(n % 7)
                       + " dstport=" + ports[n % 4] + " dstportname=" + services[n % 4];
    line += " user=\"" + std::string(users[n % 3]) + "\" sent=" + std::to_string(n * 100 % 100000)
            + " rcvd=" + std::to_string(n * 40 % 100000) + " duration=" + std::to_string(n % 90);
    line += " action=" + std::string(n % 2 ? "block" : "pass") + " msg=\"" + family + " line "
            + std::to_string(n + 1) + "\"";
    if (strcasecmp(family.c_str(), "alarm") == 0)
        line += " class=protocol classification=0 alarmid=" + std::to_string(n % 100) + " repeat=0";
    if (isWebFamily(family))
        line += webLogItems(n);
    return line + familyLogItems(family, n) + " logtype=\"" + family + "\"";
}

std::optional<AnswerLines> answerLogCommand(const Config& config, const std::string& line,
                                            const std::set<std::string>& cleared)
{
    std::optional<Log> log = logOf(config);
    if (!log)
        return std::nullopt;
    std::optional<CommandLine> command = CommandLine::parse(line);
    if (!command || command->head().empty() || strcasecmp(command->head()[0].c_str(), "log") != 0)
        return std::nullopt;
    const std::vector<std::string>& head = command->head();
    std::string named = head.size() == 3 ? head[2] : command->value("name");
    std::transform(named.begin(), named.end(), named.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    // With a count of 0 the bounds computed below all become 0, so the later branches need no test
    // of their own for a cleared log.
    if (cleared.count(named))
        log->count = 0;
    if (head.size() == 3 && strcasecmp(head[1].c_str(), "info") == 0)
        return infoAnswer(*log, head[2]);
    if (head.size() == 2 && strcasecmp(head[1].c_str(), "property") == 0)
        return withBody(101, "Property",
                        resultSection({{"State", config.options.logs ? "1" : "0"}, {"Syslog", config.logSyslog ? "1" : "0"}, {"name", "emulated"},
                                       {"serial", config.serial}, {"model", config.model}}));
    if (head.size() != 2)
        return std::nullopt;
    const std::string verb = head[1];
    const std::string family = command->value("name");
    // Checked before the verb, so an unrecognised verb with an unknown name is refused here, and
    // one with a known name is left without an answer.
    if (!knownFamily(family))
        return refused(kCodeUnknownName, "Unknown log");
    if (strcasecmp(verb.c_str(), "downlimit") == 0) {
        std::optional<long long> number = numberOf(command->value("number"));
        if (!number)
            return refused(kCodeBadValue, "Bad number");
        // The last lines of the log: 10 lines and number=3 give the range 7 to 10, and a number
        // above the count gives the whole log.
        return linesAnswer(config, family, std::max(0LL, log->count - *number), log->count);
    }
    const bool count = strcasecmp(verb.c_str(), "count") == 0;
    if (!count && strcasecmp(verb.c_str(), "download") != 0)
        return std::nullopt;
    std::optional<std::pair<long long, long long>> period = periodOf(*log, *command);
    if (!period)
        return refused(kCodeBadValue, "Bad period");
    auto [from, to] = *period;
    if (count)
        return withBody(101, "Count", resultSection({{"lines", std::to_string(to - from)}}));
    if (command->has("number")) {
        std::optional<long long> number = numberOf(command->value("number"));
        if (!number)
            return refused(kCodeBadValue, "Bad number");
        to = std::min(to, from + *number);
    }
    return linesAnswer(config, family, from, to);
}

} // namespace appliance

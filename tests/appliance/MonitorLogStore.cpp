/*
 * Emulates the log categories without storing most lines: ranks 1 to initialLast are computed from
 * the rank when asked for, and the ranks above it come from the appended entries. answer first
 * looks for a failure set by a test, then picks the command and builds the lines through linesFrom
 * or download. The public methods that touch the state lock the mutex; the private helpers don't,
 * and count on their caller holding it.
 */
#include "tests/appliance/MonitorLogStore.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <iomanip>
#include <sstream>

namespace appliance {

namespace {

using Clock = std::chrono::system_clock;

// The newest of the lines a category starts with is this old.
constexpr std::chrono::seconds InitialAge{1200};
constexpr const char* kCodeNoNewLine = "00100200";
constexpr const char* kCodeNoLog = "02200600";

// The categories there from the start. A setter called with another name creates that category as
// well.
const char* const categoryNames[] = {"alarm", "connection", "plugin", "web",  "smtp", "ftp",
                                     "pop3",  "filter",     "ssl",    "auth", "xvpn"};
const char* const sources[] = {"10.0.0.12", "10.0.0.31", "192.168.1.20", "172.16.0.8"};
// Picked with the same index as sources, so this table needs at least as many entries.
const char* const messages[] = {"Port scan", "Possible SYN flooding", "Invalid TCP flags", "Blocked by rule"};

// Writes the time in UTC, which the "tz=+0000" of the log lines relies on.
std::string textOf(Clock::time_point time)
{
    const std::time_t seconds = Clock::to_time_t(time);
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &parts);
    return text;
}

// "yyyy-MM-dd hh:mm:ss" as UTC; nothing for any other text.
std::optional<Clock::time_point> parsedTime(const std::string& text)
{
    std::tm parts{};
    std::istringstream in(text);
    in >> std::get_time(&parts, "%Y-%m-%d %H:%M:%S");
    if (in.fail())
        return std::nullopt;
    // timegm reads the fields as UTC, the reverse of gmtime_r in textOf; mktime would shift the
    // window by the local time zone.
    return Clock::from_time_t(timegm(&parts));
}

// The value of key="..." (or key=word) in a command line.
std::string valueOf(const std::string& line, const std::string& key)
{
    const size_t at = line.find(key + "=");
    // A missing key gives an empty text, which parsedTime turns into no time, so download then
    // leaves that end of its window open.
    if (at == std::string::npos)
        return {};
    size_t from = at + key.size() + 1;
    if (from < line.size() && line[from] == '"') {
        const size_t end = line.find('"', from + 1);
        return line.substr(from + 1, end == std::string::npos ? std::string::npos : end - from - 1);
    }
    // For the last word, find returns npos; the length is then larger than what is left, and
    // substr stops at the end of the line.
    return line.substr(from, line.find(' ', from) - from);
}

std::vector<std::string> words(const std::string& command)
{
    std::istringstream in(command);
    std::vector<std::string> list;
    for (std::string word; in >> word;)
        list.push_back(word);
    return list;
}

} // namespace

MonitorLogStore::MonitorLogStore()
{
    // setLastId locks the mutex for each name, so the constructor must not hold it here.
    for (const char* name : categoryNames)
        setLastId(name, 120);
}

// Starts the category afresh: lastId computed lines, the newest 20 minutes old, and no appended
// ones. Creates the category if there is none.
void MonitorLogStore::setLastId(const std::string& name, int lastId)
{
    std::lock_guard lock(mutex_);
    Category& c = category(name);
    c.initialLast = lastId;
    c.initialTime = Clock::now() - InitialAge;
    c.added.clear();
}

int MonitorLogStore::lastId(const std::string& name) const
{
    std::lock_guard lock(mutex_);
    // find instead of category(), which would create the log just by asking for it. An unknown log
    // gives 0, as an empty one does.
    const auto found = categories_.find(name);
    return found == categories_.end() ? 0 : found->second.last();
}

void MonitorLogStore::appendLines(const std::string& name, int count, int priority)
{
    std::lock_guard lock(mutex_);
    Category& c = category(name);
    // Empty fields make lineOf compute the rest of the line from its rank, with this priority.
    for (int i = 0; i < count; ++i)
        c.added.push_back({Clock::now(), priority, false, ""});
}

void MonitorLogStore::appendLine(const std::string& name, const std::string& fields, std::chrono::seconds age)
{
    std::lock_guard lock(mutex_);
    // The line gets the next rank whatever its age, so times need not rise with the ranks. With
    // fields given, lineOf doesn't write the priority stored here: the fields must bring their own
    // "pri=".
    category(name).added.push_back({Clock::now() - age, 4, false, fields});
}

void MonitorLogStore::setDiskSize(uint64_t bytes)
{
    std::lock_guard lock(mutex_);
    diskSize_ = bytes;
}

void MonitorLogStore::setSpace(const std::string& name, uint64_t size, int maxSize)
{
    std::lock_guard lock(mutex_);
    Category& c = category(name);
    c.size = size;
    c.maxSize = maxSize;
}

void MonitorLogStore::appendDateChange(const std::string& name)
{
    std::lock_guard lock(mutex_);
    category(name).added.push_back({Clock::now(), 5, true, ""});
}

void MonitorLogStore::setRepeatsResumeLine(bool repeats)
{
    std::lock_guard lock(mutex_);
    repeatsResumeLine_ = repeats;
}

void MonitorLogStore::setBlockSize(int lines)
{
    std::lock_guard lock(mutex_);
    blockSize_ = lines;
}

void MonitorLogStore::setListed(const std::string& list)
{
    std::lock_guard lock(mutex_);
    listed_ = list;
}

void MonitorLogStore::setLogsKept(bool kept)
{
    std::lock_guard lock(mutex_);
    logsKept_ = kept;
}

void MonitorLogStore::failCommands(const std::string& prefix, bool fail, const std::string& code)
{
    std::lock_guard lock(mutex_);
    // A prefix set again takes the new code; with fail false it is forgotten and its commands are
    // answered as before.
    if (fail)
        failing_[prefix] = code;
    else
        failing_.erase(prefix);
}

std::optional<std::string> MonitorLogStore::failing(const std::string& command) const
{
    for (const auto& [prefix, code] : failing_) {
        // Compares the start of the text, so "log info" also fails "log info alarm".
        if (command.compare(0, prefix.size(), prefix) == 0)
            return code;
    }
    return std::nullopt;
}

// Creates the category when it is missing. The commands therefore check that the name is known
// before they get here, or a query would make a log appear.
MonitorLogStore::Category& MonitorLogStore::category(const std::string& name)
{
    return categories_[name];
}

// Computed lines are one second apart, counted back from initialTime. With initialLast 120, rank
// 100 is 20 seconds older than rank 120, and rank 121 is the first appended entry.
Clock::time_point MonitorLogStore::timeOf(const Category& c, int rank) const
{
    if (rank > c.initialLast)
        return c.added.at(size_t(rank - c.initialLast - 1)).time;
    return c.initialTime - std::chrono::seconds(c.initialLast - rank);
}

std::string MonitorLogStore::lineOf(const std::string& name, int rank) const
{
    const Category& c = categories_.at(name);
    // Null for a computed line. The rank must not be above the last one, as at() throws beyond the
    // appended entries.
    const Category::Added* added = rank > c.initialLast ? &c.added.at(size_t(rank - c.initialLast - 1)) : nullptr;
    const int priority = added ? added->priority : (rank % 4 == 0 ? 1 : 4);
    if (added && added->dateChange) {
        return "id=firewall time=\"" + textOf(added->time) + "\" tz=+0000 pri=" + std::to_string(priority) +
               " rank=" + std::to_string(rank) + " datechange=yes msg=\"Date changed\"";
    }
    if (added && !added->fields.empty())
        return "id=firewall time=\"" + textOf(added->time) + "\" tz=+0000 fw=\"EMU-" + name + "\" rank=" +
               std::to_string(rank) + " " + added->fields;
    const size_t pick = size_t(rank) % std::size(sources);
    return "id=firewall time=\"" + textOf(timeOf(c, rank)) + "\" tz=+0000 fw=\"EMU-" + name + "\" pri=" +
           std::to_string(priority) + " rank=" + std::to_string(rank) + " srcif=\"Ethernet1\" srcifname=\"in\"" +
           " ipproto=tcp proto=http src=" + sources[pick] + " srcport=" + std::to_string(40000 + rank % 2000) +
           " dst=192.168.1.1 dstport=80 dstname=gateway classification=" + (pick == 0 ? "7" : "1") +
           " alarmid=" + std::to_string(80 + int(pick)) + " duration=" + std::to_string(rank % 13) +
           (rank % 2 ? ".5" : "") + " msg=\"" + messages[pick] + "\"";
}

AnswerLines MonitorLogStore::linesFrom(const std::string& name, int rank, bool all)
{
    const Category& c = category(name);
    std::vector<std::string> body;
    // A client resumes with the last rank it has: from 118 of 120 it gets 119 and 120, or 118 as
    // well when the appliance repeats the resume line. Ranks below 1 don't exist, hence the lower
    // bound.
    const int first = all ? 1 : std::max(1, repeatsResumeLine_ ? rank : rank + 1);
    for (int r = first; r <= c.last() && int(body.size()) < blockSize_; ++r)
        body.push_back(lineOf(name, r));
    // No line left is a refusal with its own code, not an empty body. When the resume line is
    // repeated, asking from the last rank gives that line again instead.
    if (body.empty())
        return singleLine(200, kCodeNoNewLine, "No new line");
    return withBody(101, "Begin", body);
}

AnswerLines MonitorLogStore::download(const std::string& line)
{
    const std::string name = valueOf(line, "name");
    if (!categories_.count(name))
        return singleLine(200, kCodeNoLog, "Log not available");
    const auto first = parsedTime(valueOf(line, "first"));
    const auto last = parsedTime(valueOf(line, "last"));
    const Category& c = category(name);
    std::vector<std::string> body{"File=" + name + ".log"};
    // The body already holds the "File=" line, so <= lets blockSize_ log lines through. The loop
    // tests each rank and doesn't stop at the window's end, as an appended line may be older than
    // those before it.
    for (int r = 1; r <= c.last() && int(body.size()) <= blockSize_; ++r) {
        // The window's ends are whole seconds, as the lines' times.
        const Clock::time_point at = std::chrono::floor<std::chrono::seconds>(timeOf(c, r));
        if ((!first || at >= *first) && (!last || at <= *last))
            body.push_back(lineOf(name, r));
    }
    return withBody(101, "Begin", body);
}

std::optional<AnswerLines> MonitorLogStore::answer(const std::string& command, const std::string& line)
{
    const std::vector<std::string> w = words(command);
    // The word counts checked here make w[1], and w[2] for the monitor commands, good to read
    // below.
    const bool log = w.size() >= 2 && w[0] == "log";
    const bool monitorLog = w.size() >= 3 && w[0] == "monitor" && (w[1] == "log" || w[1] == "alarm");
    if (!log && !monitorLog)
        return std::nullopt;
    std::lock_guard lock(mutex_);
    // Comes before any command is looked at, so a test can also fail log commands that would be
    // passed on further down.
    if (const auto code = failing(command))
        return singleLine(200, *code, "Failed");
    if (command == "log property") {
        return withBody(101, "Begin",
                        resultSection({{"State", logsKept_ ? "1" : "0"}, {"Syslog", "0"}, {"DiskSize", std::to_string(diskSize_)},
                                       {"DiskFree", "5200000"}, {"List", listed_}}));
    }
    if (w[0] == "log" && w[1] == "info") {
        const std::string name = w.size() > 2 ? w[2] : std::string();
        if (!categories_.count(name))
            return singleLine(200, kCodeNoLog, "Log not available");
        const Category& c = category(name);
        // Without a size set by setSpace, a line counts as 200 bytes: 120 lines give Size=24000.
        std::vector<std::string> body{"[LogInfo]", "Line=" + std::to_string(c.last()),
                                      "Size=" + std::to_string(c.size ? *c.size : uint64_t(c.last()) * 200), "MaxSize=" + std::to_string(c.maxSize)};
        // An empty log has no first or last line.
        if (c.last() > 0)
            body.insert(body.end(), {"Start=" + textOf(timeOf(c, 1)), "End=" + textOf(timeOf(c, c.last()))});
        return withBody(101, "Begin", body);
    }
    if (w[0] == "log" && w[1] == "download")
        return download(line);
    if (log)
        return std::nullopt;
    // "monitor alarm get ..." reads the alarm category; "monitor log <category> ...".
    const bool alarm = w[1] == "alarm";
    if (alarm && w[2] != "get")
        return std::nullopt;
    // In both forms the argument is the fourth word: "monitor alarm get 118" and "monitor log web
    // 118".
    const std::string name = alarm ? "alarm" : w[2];
    const std::string argument = w.size() > 3 ? w[3] : std::string();
    // Other logs (VPN, system) are not kept here.
    if (!categories_.count(name))
        return std::nullopt;
    if (argument == "lastid")
        return withBody(101, "Begin", resultSection({{"Rank", std::to_string(category(name).last())}}));
    if (argument == "all" || argument.empty())
        return linesFrom(name, 0, true);
    // atoi gives 0 for a word that is no number, and linesFrom then starts at rank 1, as for
    // "all".
    return linesFrom(name, std::atoi(argument.c_str()), false);
}

} // namespace appliance

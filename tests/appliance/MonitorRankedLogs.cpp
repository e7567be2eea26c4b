/*
 * Makes up numbered log lines on demand instead of storing them: a line's text depends only on the
 * log's name and its rank, so the same rank reads the same in any query. The state is just the
 * newest rank of each log, kept in last_ under the mutex. answer() splits the command into words,
 * raises that rank when lines are asked for, and renders the wanted range with lineOf().
 */
#include "tests/appliance/MonitorRankedLogs.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <sstream>
#include <vector>

namespace appliance {

namespace {

constexpr int NewLinesPerQuery = 3;
constexpr int FirstLines = 30;

// Line r is r minutes after the first.
std::string timeOf(int rank)
{
    const std::time_t when = std::time_t(1767225600) + std::time_t(rank) * 60;   // 2026-01-01 00:00 UTC
    std::tm parts{};
    gmtime_r(&when, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &parts);
    return text;
}

std::vector<std::string> words(const std::string& command)
{
    std::istringstream in(command);
    std::vector<std::string> all;
    for (std::string word; in >> word;)
        all.push_back(word);
    return all;
}

} // namespace

MonitorRankedLogs::MonitorRankedLogs()
    : last_{{"vpn", FirstLines}, {"system", FirstLines}}
{
}

std::string MonitorRankedLogs::lineOf(const std::string& name, int rank)
{
    const std::string common = "time=\"" + timeOf(rank) + "\" rank=" + std::to_string(rank);
    // Ranks 5, 10, 15 and so on carry only the time, the rank and the date change, in both logs,
    // so a reader must cope with lines that lack the usual fields.
    if (rank % 5 == 0)
        return common + " datechange=1";
    if (name == "vpn")
        return common + " error=" + std::to_string(rank % 3) + " phase=" + std::to_string(1 + rank % 2)
            + " src=192.0.2." + std::to_string(rank % 250) + " srcname=peer" + std::to_string(rank % 7)
            + " dst=198.51.100.1 msg=\"tunnel " + std::to_string(rank) + " established\" user=peer@example.test"
            + " spi_in=0x" + std::to_string(1000 + rank) + " spi_out=0x" + std::to_string(2000 + rank)
            + " cookie_i=ab" + std::to_string(rank) + " cookie_r=cd" + std::to_string(rank)
            + " side=initiator localnet=10.0.0.0/24 remotenet=10.1.0.0/24";
    return "id=firewall " + common + " service=" + (rank % 2 ? "sshd" : "ntpd") + " msg=\"event "
        + std::to_string(rank) + "\"";
}

std::optional<AnswerLines> MonitorRankedLogs::answer(const std::string& command)
{
    const std::vector<std::string> w = words(command);
    std::lock_guard lock(mutex_);
    if (w.size() == 4 && w[0] == "log" && w[1] == "downlimit") {
        // Without a "=" find() gives npos, and npos + 1 wraps to 0, so the whole word is taken;
        // the prefix test below then turns the command down.
        const std::string name = w[2].substr(w[2].find('=') + 1);
        if (w[2].rfind("name=", 0) != 0 || !last_.count(name) || w[3].rfind("number=", 0) != 0)
            return std::nullopt;
        const int number = std::atoi(w[3].c_str() + 7);
        int& last = last_[name];
        last += NewLinesPerQuery;
        std::vector<std::string> body{"File=" + name};
        // The new lines are counted first: with 30 lines and number=10, last becomes 33 and ranks
        // 24 to 33 are sent. The lower bound of 1 holds when more lines are asked for than exist.
        for (int rank = std::max(1, last - number + 1); rank <= last; ++rank)
            body.push_back(lineOf(name, rank));
        return withBody(101, "Log", body);
    }
    if (w.size() != 4 || w[0] != "monitor" || w[1] != "log" || !last_.count(w[2]))
        return std::nullopt;
    int& last = last_[w[2]];
    // Returns before the increment, so asking for the last rank adds no line.
    if (w[3] == "lastid")
        return withBody(101, "Begin", resultSection({{"Rank", std::to_string(last)}}));
    last += NewLinesPerQuery;
    // Normally the asked rank is the last one the client has: after 30, ranks 31 to 33 follow, or
    // 30 to 33 when the asked rank is repeated.
    const int from = std::atoi(w[3].c_str()) + (repeatsAskedRank_ ? 0 : 1);
    std::vector<std::string> body;
    // A longer range is cut after the oldest MaxBlock lines, so the client gets the rest by asking
    // again from the last rank it received.
    for (int rank = std::max(from, 1); rank <= last && int(body.size()) < MaxBlock; ++rank)
        body.push_back(lineOf(w[2], rank));
    return withBody(101, "Begin", body);
}

int MonitorRankedLogs::lastRank(const std::string& name) const
{
    std::lock_guard lock(mutex_);
    // at() throws for a name that is not in the map, whereas setLastRank() adds it.
    return last_.at(name);
}

void MonitorRankedLogs::setLastRank(const std::string& name, int rank)
{
    std::lock_guard lock(mutex_);
    last_[name] = rank;
}

void MonitorRankedLogs::setRepeatsAskedRank(bool repeats)
{
    std::lock_guard lock(mutex_);
    repeatsAskedRank_ = repeats;
}

void MonitorRankedLogs::restart(int lines)
{
    std::lock_guard lock(mutex_);
    for (auto& [name, last] : last_)
        last = lines;
}

} // namespace appliance

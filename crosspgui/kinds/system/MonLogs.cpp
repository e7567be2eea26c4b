/*
 * Collects the decoded lines of an appliance in arrival order and tracks the highest rank per
 * category, so that a later fetch can ask for newer lines only. An answer passes from decode to
 * parse, which drops lines at or below the rank floor, raises the rank and appends the rest. A
 * floor must be set before the answer it is meant for, as parse uses it up.
 */
#include "crosspgui/kinds/system/MonLogs.h"

#include "crosspgui/data/DataSourceDirectory.h"
#include "crosspgui/data/MonitoringParams.h"

#include <algorithm>
#include <utility>

namespace {

// The categories whose ranks tell whether a fetch can resume; SSL VPN lines
// are fetched whole and are not among them.
constexpr int RankedCategories[] = { LogAlarm, LogConnection, LogPlugin, LogWeb, LogSmtp,
                                     LogFtp, LogPop3, LogFilter, LogSsl, LogAuth };

} // namespace

void MonLogs::decode(int id)
{
    // An id of 0x30002 gives category 2, LogAlarm.
    const int category = id & 0xFFFF;
    parse(text(), category);
    // Stable, so entries with the same time keep their order of arrival.
    if (category == sortCategory)
        std::stable_sort(begin(), end());
}

void MonLogs::parse(const QString& text, int category)
{
    QStringList lines = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (!lines.isEmpty() && lines.first().startsWith(QLatin1String("File=")))
        lines.removeFirst();
    // Taken and reset in one step, so the floor holds for this answer alone, even if it has no
    // lines.
    const int floor = std::exchange(rankFloor, -1);
    for (const QString& line : std::as_const(lines)) {
        MonLog entry(line.trimmed(), category);
        // With a floor of 41, ranks 40 and 41 are skipped and 42 is taken; a line without rank
        // (-1) is always taken.
        if (floor >= 0 && entry.rank() >= 0 && entry.rank() <= floor)
            continue;
        const auto known = ranks.constFind(category);
        // The maximum keeps a lower rank arriving late from moving the resume point back. Lines
        // without rank store -1, which still counts as unset.
        ranks.insert(category, known == ranks.cend() ? entry.rank() : std::max(*known, entry.rank()));
        append(std::move(entry));
    }
}

int MonLogs::lastRank(int category) const
{
    return ranks.value(category, -1);
}

void MonLogs::setLastRank(int category, int rank)
{
    ranks.insert(category, rank);
}

void MonLogs::clearRanks()
{
    ranks.clear();
}

bool MonLogs::hasUnsetRank() const
{
    return firstUnsetRankCategory() != 0;
}

int MonLogs::firstUnsetRankCategory() const
{
    for (int category : RankedCategories) {
        if (lastRank(category) == -1)
            return category;
    }
    return 0;
}

void MonLogs::takeAllFrom(MonLogs& other)
{
    if (&other == this)
        return;
    append(std::move(static_cast<QList<MonLog>&>(other)));
    other.clear();
    // Replaced, not merged: ranks known only to this list are lost.
    ranks = other.ranks;
}

void MonLogs::trimToDisplayLimit()
{
    const int limit = DataSourceDirectory::params().memoryLimits.maxDisplayedMonLog;
    // With a limit of 1000 and 1200 entries the first 200 go; a negative limit is treated as 0 and
    // empties the list.
    if (size() > limit)
        remove(0, size() - std::max(limit, 0));
}

int MonLogs::countMatching(int kindMask, const QDateTime& since, int priority, int maximum) const
{
    int count = 0;
    for (auto entry = crbegin(); entry != crend(); ++entry) {
        // Counting runs one past the maximum, so with 99 a result of 100 tells the caller that
        // there are more.
        if (maximum != -1 && count > maximum)
            break;
        const int category = entry->category();
        // With mask 6, category 4 matches because 4 & ~6 is 0, while category 8 leaves a bit over.
        const bool matches = category == 0 ? kindMask == 0 : (category & ~kindMask) == 0;
        if (!matches)
            continue;
        if (priority != -1 && entry->priority() != priority)
            continue;
        // Only an entry that passed the kind and priority tests can end the walk here.
        if (since.isValid() && entry->time() < since)
            break;
        ++count;
    }
    return count;
}

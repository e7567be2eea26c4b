#pragma once

#include "crosspgui/data/DataSourceDirectory.h"
#include "crosspgui/data/MonObjectList.h"
#include "crosspgui/data/MonitoringParams.h"
#include "crosspgui/data/ThreadDecoderObject.h"

#include <algorithm>
#include <utility>

// The lines of a ranked appliance log (T has a time, a rank and an order by
// time), with the highest rank seen: where the next fetch resumes.
template <typename T>
class MonRankedLogs : public MonObjectList<T>, public ThreadDecoderObject
{
public:
    // 7: the answers start with a header line (command sets up to 7); 8:
    // they are ranked lines only.
    explicit MonRankedLogs(int commandVersion = 7)
        : commandVersion(commandVersion)
    {
    }

    // The kept answer: its lines sorted by time, less the header line of
    // the older command sets and the lines at or below the rank floor.
    void decode(int) override
    {
        MonObjectList<T>::decode(text(), true);
        if (!this->isEmpty() && commandVersion <= 7)
            this->removeFirst();
        const int floor = std::exchange(rankFloor, -1);
        if (floor >= 0)
            this->removeIf([floor](const T& line) { return line.rank >= 0 && line.rank <= floor; });
        std::stable_sort(this->begin(), this->end());
        for (const T& line : std::as_const(*this))
            lastRank = std::max(lastRank, line.rank);
    }

    // Drops the oldest lines beyond the display limit of the settings.
    void trimToDisplayLimit()
    {
        const qsizetype limit = std::max(DataSourceDirectory::params().memoryLimits.maxDisplayedMonLog, 0);
        if (this->size() > limit)
            this->remove(0, this->size() - limit);
    }

    // The lines of the next decoded answer whose rank is this one or lower
    // are left out, whether or not the appliance repeats the line it was
    // asked to resume from; -1: every line is taken.
    void setRankFloor(int rank) { rankFloor = rank; }

    int lastRank = -1;
    int commandVersion;

private:
    int rankFloor = -1;
};

// Moves the lines of source, front first, to the end of destination.
template <typename T>
void moveLogLines(MonRankedLogs<T>& destination, MonRankedLogs<T>& source)
{
    destination.append(std::move(static_cast<QList<T>&>(source)));
    source.clear();
}

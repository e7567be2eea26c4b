#pragma once

#include "crosspgui/data/ThreadDecoderObject.h"
#include "crosspgui/kinds/system/MonLog.h"

#include <QDateTime>
#include <QHash>
#include <QList>

// The alarm and log entries of one appliance, with the highest line rank
// seen per log category (where the next fetch resumes).
class MonLogs : public ThreadDecoderObject, public QList<MonLog>
{
public:
    // The kept answer: the low 16 bits of id are the category of its lines.
    // A block of the sort category leaves the whole list sorted by log time.
    void decode(int id) override;
    // Appends the lines of an answer (a downloaded file's "File=" header
    // line first is dropped) and raises the category's rank.
    void parse(const QString& text, int category);

    // -1 when the category has no rank yet.
    int lastRank(int category) const;
    void setLastRank(int category, int rank);
    void clearRanks();
    // Whether one of the categories alarm to auth has no rank yet.
    bool hasUnsetRank() const;
    // The lowest of them without rank; 0 when each has one.
    int firstUnsetRankCategory() const;
    void setSortCategory(int category) { sortCategory = category; }
    // The lines of the next parsed answer whose rank is this one or lower
    // are left out, whether or not the appliance repeats the line it was
    // asked to resume from; -1: every line is taken.
    void setRankFloor(int rank) { rankFloor = rank; }

    // Moves the other list's entries, front first, to the end of this one,
    // and takes over its ranks.
    void takeAllFrom(MonLogs& other);
    // Drops the oldest arrivals beyond the display limit of the settings.
    void trimToDisplayLimit();
    // From the newest entry back: the entries whose category bits all lie in
    // kindMask (category 0 only for mask 0), of that priority unless it is -1,
    // stopping at the first one older than a valid since, or once the count
    // exceeds maximum (-1: no maximum). The result may be maximum + 1.
    int countMatching(int kindMask, const QDateTime& since, int priority, int maximum) const;

private:
    QHash<int, int> ranks;
    int sortCategory = 0;
    int rankFloor = -1;
};

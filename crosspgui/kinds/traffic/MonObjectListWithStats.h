#pragma once

#include "crosspgui/data/DataSourceDirectory.h"
#include "crosspgui/data/MonObjectList.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <utility>

// A record list with a short, time-stamped history of each record's
// counters, for the charts. T is a record with a value record T::values
// (of type V, all counters 0 when default-constructed) and a key
// T::historyKey() (empty: the record gets no history).
//
// The decoder thread decodes the records of an answer into a list of its
// own; the user-interface thread takes them over with takeDecoded, which
// also samples the histories, so a reader never sees a list being written.
template <typename T, typename V>
class MonObjectListWithStats : public MonObjectList<T>
{
public:
    struct Sample {
        QDateTime time;
        V values;
    };
    using History = QList<Sample>;
    using Histories = QHash<QString, History>;

    // Every key with the samples taken from <= t <= to, in the order taken
    // (an empty list for a key without sample there).
    Histories statsBetween(const QDateTime& from, const QDateTime& to) const
    {
        Histories window;
        for (auto it = stats.cbegin(); it != stats.cend(); ++it) {
            History& samples = window[it.key()];
            for (const Sample& sample : it.value()) {
                if (from <= sample.time && sample.time <= to)
                    samples.append(sample);
            }
        }
        return window;
    }

    // The time of the samples; the local time unless set (tests).
    void setClock(std::function<QDateTime()> clock) { this->clock = std::move(clock); }

protected:
    // The records of decoded replace this list's (decoded gets the old
    // ones); then each record with a key is sampled.
    void takeRecords(MonObjectListWithStats& decoded)
    {
        this->swap(decoded);
        for (const T& record : std::as_const(*this)) {
            const QString key = record.historyKey();
            if (!key.isEmpty())
                sample(key, record.values);
        }
    }

private:
    // A key seen for the first time starts with an all-zero sample; samples
    // older than the chart duration and 30 seconds are dropped.
    void sample(const QString& key, const V& values)
    {
        auto found = stats.find(key);
        if (found == stats.end())
            found = stats.insert(key, History{Sample{clock(), V()}});
        const QDateTime now = clock();
        found->append(Sample{now, values});
        const QDateTime cutoff = now.addSecs(-qint64(DataSourceDirectory::params().memoryLimits.graphicDuration) - 30);
        for (qsizetype i = found->size() - 1; i >= 0; --i) {
            if (found->at(i).time < cutoff)
                found->removeAt(i);
        }
    }

    Histories stats;
    std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); };
};

#pragma once

#include <QDateTime>
#include <QList>

// The samples of a history (oldest first, each with a time) that lie inside
// a time window, both ends included. The history grows at its end and
// forgets at its start; a window that moves forward keeps the samples still
// inside, drops those it left behind and copies only the newer ones from
// the history. Any other move copies the window afresh.
template <typename Sample>
class SampleWindow
{
public:
    const QDateTime& start() const { return m_start; }
    const QDateTime& end() const { return m_end; }
    const QList<Sample>& samples() const { return kept; }

    // False when the window already is that one.
    bool setWindow(const QDateTime& start, const QDateTime& end)
    {
        if (start == m_start && end == m_end)
            return false;
        m_start = start;
        m_end = end;
        return true;
    }
    // The next follow copies the window afresh (another history).
    void forget()
    {
        kept.clear();
        keptStart = keptEnd = QDateTime();
    }
    // Brings the kept samples in line with the history and the window.
    void follow(const QList<Sample>& history)
    {
        if (!slide(history))
            copy(history);
        keptStart = m_start;
        keptEnd = m_end;
    }

private:
    bool inside(const Sample& sample) const { return m_start <= sample.time && sample.time <= m_end; }

    void copy(const QList<Sample>& history)
    {
        kept.clear();
        for (const Sample& sample : history) {
            if (inside(sample))
                kept.append(sample);
        }
    }

    // False when the kept samples cannot simply be moved along.
    bool slide(const QList<Sample>& history)
    {
        if (kept.isEmpty() || history.isEmpty() || m_start < keptStart || m_end < keptEnd
            || history.last().time < kept.last().time)
            return false;
        while (!kept.isEmpty() && kept.first().time < m_start)
            kept.removeFirst();
        if (kept.isEmpty())
            return false;
        // The history's samples after the last kept one: those of its time
        // that are kept already are skipped.
        const QDateTime last = kept.last().time;
        qsizetype sameTime = 0;
        for (qsizetype i = kept.size() - 1; i >= 0 && kept.at(i).time == last; --i)
            ++sameTime;
        qsizetype next = history.size();
        while (next > 0 && history.at(next - 1).time >= last)
            --next;
        for (; next < history.size() && history.at(next).time == last && sameTime > 0; ++next)
            --sameTime;
        for (; next < history.size(); ++next) {
            if (inside(history.at(next)))
                kept.append(history.at(next));
        }
        return true;
    }

    QDateTime m_start;
    QDateTime m_end;
    QDateTime keptStart;
    QDateTime keptEnd;
    QList<Sample> kept;
};

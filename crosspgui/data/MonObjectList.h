#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The records of an answer, one per line, by value in answer order. T is a
// record (a MonObject) constructed from one trimmed line.
template <typename T>
class MonObjectList : public QList<T>
{
public:
    virtual ~MonObjectList() = default;

    // With clear set the records are dropped first; then every non-empty
    // line of text, trimmed, appends one record (a line of blanks too, with
    // the record's defaults).
    virtual void decode(const QString& text, bool clear)
    {
        if (clear)
            this->clear();
        const QStringList lines = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        for (const QString& line : lines)
            this->append(T(line.trimmed()));
    }
};

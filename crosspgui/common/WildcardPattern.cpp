#include "crosspgui/common/WildcardPattern.h"

#include <QRegularExpression>

namespace {

// The set starting at wildcard[open] ("["), written as a character class, or
// an empty text when no "]" closes it. next is set past the closing "]".
QString characterClass(const QString &wildcard, qsizetype open, qsizetype &next)
{
    qsizetype i = open + 1;
    QString set = QStringLiteral("[");
    if (i < wildcard.size() && (wildcard.at(i) == QLatin1Char('^') || wildcard.at(i) == QLatin1Char('!'))) {
        set += QLatin1Char('^');
        ++i;
    }
    // A "]" right at the start of the set is one of its characters.
    if (i < wildcard.size() && wildcard.at(i) == QLatin1Char(']')) {
        set += QStringLiteral("\\]");
        ++i;
    }
    for (; i < wildcard.size(); ++i) {
        const QChar c = wildcard.at(i);
        if (c == QLatin1Char(']')) {
            next = i + 1;
            return set + QLatin1Char(']');
        }
        if (c == QLatin1Char('\\') || c == QLatin1Char('['))
            set += QLatin1Char('\\');
        set += c;
    }
    return QString();
}

} // namespace

QString wildcardPattern(const QString &wildcard)
{
    QString pattern;
    pattern.reserve(wildcard.size() * 2);
    qsizetype literalStart = 0;   // start of the run of plain characters not written yet
    const auto flushLiteral = [&](qsizetype end) {
        if (end > literalStart)
            pattern += QRegularExpression::escape(QStringView(wildcard).mid(literalStart, end - literalStart));
    };
    qsizetype i = 0;
    while (i < wildcard.size()) {
        const QChar c = wildcard.at(i);
        QString special;
        qsizetype next = i + 1;
        if (c == QLatin1Char('*'))
            special = QStringLiteral(".*");
        else if (c == QLatin1Char('?'))
            special = QStringLiteral(".");
        else if (c == QLatin1Char('['))
            special = characterClass(wildcard, i, next);   // empty when no "]" closes it
        if (special.isEmpty()) {
            ++i;
            continue;
        }
        flushLiteral(i);
        pattern += special;
        i = next;
        literalStart = i;
    }
    flushLiteral(wildcard.size());
    return pattern;
}

/*
 * Orders texts that hold numbers and checks dotted IPv4 addresses. Both naturalCompare overloads
 * feed one template, compareNatural, which walks two texts in step, hands digit runs to one of two
 * run comparers and takes other characters from two callbacks. The address check splits at the
 * dots and tests part by part, while compareAddresses turns whole texts into integers. Nothing is
 * kept between calls.
 */
#include "crosspgui/common/Comparisons.h"

#include "crosspgui/common/Formatters.h"

#include <QStringList>

#include <arpa/inet.h>

namespace {

// A null character stands for anything past the end. It is no digit, so the run comparers stop at
// the end of a text without a bounds check of their own.
QChar charAt(const QString& text, qsizetype index)
{
    return index < text.size() ? text.at(index) : QChar();
}

bool isDigit(QChar c)
{
    return !c.isNull() && c.isNumber();
}

int sign(int value)
{
    return (value > 0) - (value < 0);
}

// Digit runs starting at i and j compared as fractions: digit by digit, a run
// that ends first is smaller. length receives the run length when equal.
int compareLeftAligned(const QString& a, qsizetype i, const QString& b, qsizetype j, qsizetype& length)
{
    for (length = 0;; ++length) {
        const bool moreA = isDigit(charAt(a, i + length));
        const bool moreB = isDigit(charAt(b, j + length));
        if (!moreA && !moreB)
            return 0;
        if (!moreA)
            return -1;
        if (!moreB)
            return 1;
        const int diff = sign(charAt(a, i + length).unicode() - charAt(b, j + length).unicode());
        if (diff != 0)
            return diff;
    }
}

// Digit runs compared as whole numbers: the longer run is greater, runs of
// one length by their first different digit.
int compareRightAligned(const QString& a, qsizetype i, const QString& b, qsizetype j, qsizetype& length)
{
    // The first difference is only remembered, because a longer run still wins: 12 against 9 sets
    // bias to -1 at the first digit, then returns 1 when the 9 runs out; 123 against 129 returns
    // the stored -1.
    int bias = 0;
    for (length = 0;; ++length) {
        const bool moreA = isDigit(charAt(a, i + length));
        const bool moreB = isDigit(charAt(b, j + length));
        if (!moreA && !moreB)
            return bias;
        if (!moreA)
            return -1;
        if (!moreB)
            return 1;
        if (bias == 0)
            bias = sign(charAt(a, i + length).unicode() - charAt(b, j + length).unicode());
    }
}

// The natural comparison, the letters of a and b (not their digits and
// blanks) compared as letterA(i) and letterB(j) give them.
template <typename LetterA, typename LetterB>
int compareNatural(const QString& a, const QString& b, LetterA letterA, LetterB letterB)
{
    qsizetype i = 0;
    qsizetype j = 0;
    for (;;) {
        while (i < a.size() && a.at(i).isSpace())
            ++i;
        while (j < b.size() && b.at(j).isSpace())
            ++j;
        const QChar ca = charAt(a, i);
        const QChar cb = charAt(b, j);
        if (isDigit(ca) && isDigit(cb)) {
            qsizetype length = 0;
            // A leading zero on either side is enough to choose the fraction rule, so 05 sorts
            // before 5 and 1.05 before 1.5.
            const bool fractional = ca == QLatin1Char('0') || cb == QLatin1Char('0');
            const int result = fractional ? compareLeftAligned(a, i, b, j, length)
                                          : compareRightAligned(a, i, b, j, length);
            if (result != 0)
                return result;
            i += length;
            j += length;
        }
        // These end tests come after the digit step because equal runs may have used up either
        // text, and the callbacks need valid positions.
        if (i >= a.size())
            return j >= b.size() ? 0 : -1;
        if (j >= b.size())
            return 1;
        const char16_t la = letterA(i);
        const char16_t lb = letterB(j);
        if (la != lb)
            return la < lb ? -1 : 1;
        ++i;
        ++j;
    }
}

// Converts one character at a time so that the result keeps the length of text: compareNatural
// finds positions in the text and uses them in the upper-case copy.
QString upperLetters(const QString& text)
{
    QString upper = text;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i).toUpper();
        if (c != text.at(i))
            upper[i] = c;
    }
    return upper;
}

} // namespace

int naturalCompare(const QString& a, const QString& b, bool caseSensitive)
{
    if (caseSensitive)
        return compareNatural(a, b, [&a](qsizetype i) { return a.at(i).unicode(); },
                              [&b](qsizetype j) { return b.at(j).unicode(); });
    return compareNatural(a, b, [&a](qsizetype i) { return a.at(i).toUpper().unicode(); },
                          [&b](qsizetype j) { return b.at(j).toUpper().unicode(); });
}

NaturalKey::NaturalKey(const QString& text)
    : text(text), upper(upperLetters(text))
{
}

int naturalCompare(const NaturalKey& a, const NaturalKey& b)
{
    return compareNatural(a.text, b.text, [&a](qsizetype i) { return a.upper.at(i).unicode(); },
                          [&b](qsizetype j) { return b.upper.at(j).unicode(); });
}

bool isValidAddressPart(const QString& part, bool removeBlanks, QString* normalised)
{
    QString text = part;
    if (removeBlanks) {
        text = removeSpaces(part);
        if (text.isEmpty()) {
            if (normalised)
                *normalised = QStringLiteral("0");
            return true;
        }
    }
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    if (!ok || value < 0 || value > 255)
        return false;
    // The text is passed on as written, not rebuilt from the number: 007 stays 007.
    if (normalised)
        *normalised = text;
    return true;
}

bool isValidAddress(const QString& text, bool removeBlanks, QString* normalised)
{
    // One to four parts pass, so 10.1 is accepted; with removeBlanks, 1..3 becomes 1.0.3.
    // normalised is written only after every part has passed.
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.size() > 4)
        return false;
    QStringList normalisedParts;
    for (const QString& part : parts) {
        QString normalisedPart;
        if (!isValidAddressPart(part, removeBlanks, &normalisedPart))
            return false;
        normalisedParts << normalisedPart;
    }
    if (normalised)
        *normalised = normalisedParts.join(QLatin1Char('.'));
    return true;
}

int compareAddresses(const QString& a, const QString& b)
{
    const quint32 first = ntohl(inet_addr(a.toLatin1().constData()));
    const quint32 second = ntohl(inet_addr(b.toLatin1().constData()));
    // A caller has to test for -2 before it reads a negative result as "less".
    if (first == 0 || second == 0)
        return -2;
    return first < second ? -1 : (first > second ? 1 : 0);
}

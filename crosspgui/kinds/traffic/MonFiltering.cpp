/*
 * Sorts the rule lines of an answer into one list per group and converts between a group with a
 * row and the index that runs across all groups. Decoding fills the lists, and the other methods
 * read them. No offsets are stored: the conversions add up the list sizes on each call, so an
 * index holds only until the next decode.
 */
#include "crosspgui/kinds/traffic/MonFiltering.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace {

QString tr(const char* text, int n = -1)
{
    // With n left at -1 there is no count; from 0 on, Qt puts the number in place of %n and picks
    // the plural form.
    return QCoreApplication::translate("FilteringPriority", text, nullptr, n);
}

const QStringList& noRules()
{
    // rules() returns a reference, so the empty list must outlive the call.
    static const QStringList none;
    return none;
}

} // namespace

void MonFiltering::decode(const QString& text)
{
    for (QStringList& group : m_rules)
        group.clear();
    const QStringList lines = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString& part : lines) {
        const QString line = part.trimmed();
        qsizetype digits = 0;
        // isDigit also accepts digits of other scripts; the bound of 128 leaves only 0 to 9.
        while (digits < line.size() && line.at(digits).isDigit() && line.at(digits).unicode() < 128)
            ++digits;
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        if (digits == 0 || colon < 0)
            continue;
        // The text is cut at the first colon, so the rule keeps its own: "2:15: pass" stores "15:
        // pass" in group 2. A run of digits too long for an int fails the conversion and the line
        // is dropped.
        bool ok = false;
        const int group = line.left(digits).toInt(&ok);
        if (ok && validPriority(group) >= 0)
            m_rules[size_t(group)].append(line.mid(colon + 1));
    }
}

void MonFiltering::decode(int)
{
    decode(text());
}

QString MonFiltering::priorityName(int group)
{
    // Indexed by the group number, so the order must match FilteringPriority. The names are only
    // marked here and translated on each call.
    static const char* const names[GroupCount] = {
        QT_TRANSLATE_NOOP("FilteringPriority", "Implicit filtering"),
        QT_TRANSLATE_NOOP("FilteringPriority", "Global filtering"),
        QT_TRANSLATE_NOOP("FilteringPriority", "Local filtering"),
        QT_TRANSLATE_NOOP("FilteringPriority", "Implicit nat"),
        QT_TRANSLATE_NOOP("FilteringPriority", "Global nat"),
        QT_TRANSLATE_NOOP("FilteringPriority", "Local nat"),
    };
    return validPriority(group) < 0 ? tr("Unknown") : tr(names[group]);
}

int MonFiltering::validPriority(int group)
{
    return group >= 0 && group < GroupCount ? group : -1;
}

QString MonFiltering::ruleIdOf(const QString& ruleLine)
{
    static const QRegularExpression ruleId(QStringLiteral("^(\\d+)\\s*:"));
    const QRegularExpressionMatch match = ruleId.match(ruleLine);
    return match.hasMatch() ? match.captured(1) : QString();
}

const QStringList& MonFiltering::rules(int group) const
{
    return validPriority(group) < 0 ? noRules() : m_rules[size_t(group)];
}

int MonFiltering::globalIndex(int group, int row) const
{
    if (validPriority(group) < 0)
        return -1;
    // With lists of 3, 0 and 4 rules, row 1 of group 2 has index 3 + 0 + 1 = 4. The row itself is
    // not checked.
    int index = row;
    for (int g = 0; g < group; ++g)
        index += int(m_rules[size_t(g)].size());
    return index;
}

int MonFiltering::groupOfIndex(int index) const
{
    int first = 0;
    // first is the index just past group g. For sizes 3, 0 and 4, index 3 is not below 3 in groups
    // 0 and 1 but is below 7 in group 2, so empty groups are passed over. An index past the end
    // lands in the last group, and ruleText checks the row for that.
    for (int g = 0; g < GroupCount - 1; ++g) {
        first += int(m_rules[size_t(g)].size());
        if (index < first)
            return g;
    }
    return GroupCount - 1;
}

int MonFiltering::rowOfIndex(int index) const
{
    return index - globalIndex(groupOfIndex(index), 0);
}

QString MonFiltering::ruleText(int index) const
{
    // A negative index would come out as a negative row, which the size check below would let
    // through.
    if (index < 0)
        return QString();
    const QStringList& group = m_rules[size_t(groupOfIndex(index))];
    const int row = rowOfIndex(index);
    return row < group.size() ? group.at(row) : QString();
}

int MonFiltering::groupCount() const
{
    int count = 0;
    for (const QStringList& group : m_rules)
        count += group.isEmpty() ? 0 : 1;
    return count;
}

int MonFiltering::groupNumber(int groupRow, bool skipEmpty) const
{
    if (!skipEmpty)
        return groupRow >= 0 && groupRow < GroupCount - 1 ? groupRow : GroupCount - 1;
    int seen = 0;
    for (int g = 0; g < GroupCount; ++g) {
        if (m_rules[size_t(g)].isEmpty())
            continue;
        // Compared before counting up: with only groups 0 and 2 filled, row 1 gives group 2.
        if (seen++ == groupRow)
            return g;
    }
    return -1;
}

int MonFiltering::groupRuleCount(int groupRow, bool skipEmpty) const
{
    // A group number of -1 reaches the empty list in rules(), so the count is 0.
    return int(rules(groupNumber(groupRow, skipEmpty)).size());
}

QStringList MonFiltering::rulesOf(int group, int ruleId) const
{
    if (validPriority(group) < 0)
        return {};
    const QString prefix = QString::number(ruleId);
    QStringList found;
    // The loop runs on past the limit to count the rest: 17 matching lines give 15 lines and a
    // last one for 2 more.
    int more = 0;
    for (const QString& line : m_rules[size_t(group)]) {
        if (ruleIdOf(line) != prefix)
            continue;
        if (found.size() < MaxRuleLines)
            found.append(line);
        else
            ++more;
    }
    if (more > 0)
        found.append(tr("And %n rule(s) more...", more));
    return found;
}

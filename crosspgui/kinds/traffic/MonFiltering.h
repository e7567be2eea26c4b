#pragma once

#include "crosspgui/data/ThreadDecoderObject.h"

#include <QStringList>

#include <array>

// The filter and address-translation rules in force on an appliance, from
// the answer to "monitor filter": six lists of rule lines, one per rule
// group, in answer order. A rule line is the text after the group number
// and its colon; it normally starts with the rule id and a colon. Rules
// are also numbered across the groups, group 0 first (the rule index).
class MonFiltering : public ThreadDecoderObject
{
public:
    enum FilteringPriority {
        ImplicitFiltering = 0,
        GlobalFiltering = 1,
        LocalFiltering = 2,
        ImplicitNat = 3,
        GlobalNat = 4,
        LocalNat = 5,
    };
    static constexpr int GroupCount = 6;
    // rulesOf gives at most this many rule lines, then a line telling how
    // many more there are.
    static constexpr int MaxRuleLines = 15;

    // Lines "<group>:<rule line>"; lines without leading digits, without a
    // colon or of a group outside 0 to 5 are dropped.
    void decode(const QString& text);
    void decode(int id) override;

    // "Implicit filtering" ... "Local nat", translated; "Unknown" outside 0 to 5.
    static QString priorityName(int group);
    // The number for 0 to 5, -1 otherwise.
    static int validPriority(int group);
    // The digits in front of the first colon ("12 : ..." gives "12"); empty
    // when the line does not start so.
    static QString ruleIdOf(const QString& ruleLine);

    const QStringList& rules(int group) const;
    // The rule index of a row of a group; -1 for a group outside 0 to 5.
    int globalIndex(int group, int row) const;
    // The group holding a rule index (5 from the first rule of group 5 on).
    int groupOfIndex(int index) const;
    int rowOfIndex(int index) const;
    // Empty for an index outside the rules.
    QString ruleText(int index) const;
    // The groups that have rules.
    int groupCount() const;
    // With skipEmpty, the group of the row-th group that has rules (-1
    // past them); without, the row itself for rows 0 to 4 and 5 beyond.
    int groupNumber(int groupRow, bool skipEmpty) const;
    int groupRuleCount(int groupRow, bool skipEmpty) const;
    // The rule lines of the group whose rule id is ruleId: at most
    // MaxRuleLines, then "And %n rule(s) more..." when there were more.
    QStringList rulesOf(int group, int ruleId) const;

private:
    std::array<QStringList, GroupCount> m_rules;
};

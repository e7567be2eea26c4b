/*
 * Checks the URL rules of a slot in two passes. The first numbers the rules, reports unknown
 * sources and groups, and collects the enabled rules with their address ranges; the second
 * compares each collected rule with those after it and warns of rules already covered. Sources
 * must be resolved before either pass, because coverage relies on the resolved objects and ranges.
 */
#include "firewall/modules/Url/src/UrlChecks.h"

#include "firewall/modules/Url/src/FrUrlFilterRulesEdition.h"
#include "firewall/modules/src/model/OFWObjectCmd.h"
#include "firewall/modules/src/model/OFWObjectV2List.h"
#include "firewall/modules/src/rules/OUrl.h"

#include "commonlib/Format.h"
#include "commonlib/MessageTable.h"
#include "commonlib/ZelString.h"

#include <vector>

namespace {

using F = TfrmUrlFilterRulesEdition;

// What the pair loop compares of a rule, read once.
struct TCheckedRule {
    // Points into the checked rule list, which must not change while the pairs are compared.
    const TUrlRule* Rule;
    int Number;
    rangealgebra::TRanges Ranges;
};

// Tries the cheap proofs first: any source, the same object, membership of the earlier rule's
// group. Only then are ranges compared, and an empty range list on either side proves nothing, so
// such a rule is not reported.
bool SourceCovers(const TCheckedRule& p, const TCheckedRule& q)
{
    const TUrlRule& earlier = *p.Rule;
    const TUrlRule& later = *q.Rule;
    if (IsAnyWord(earlier.Source))
        return true;
    if (earlier.SourceObject && earlier.SourceObject == later.SourceObject)
        return true;
    if (earlier.SourceObject && earlier.SourceObject->Kind == fwoGROUP
        && static_cast<TFWGroupV2*>(earlier.SourceObject)->HasMember(later.Source))
        return true;
    return !q.Ranges.empty() && !p.Ranges.empty() && rangealgebra::IsIncludedSorted(q.Ranges, p.Ranges);
}

// The earlier rule p takes every request of the later rule q.
bool Covers(const TCheckedRule& p, const TCheckedRule& q)
{
    const TUrlRule& earlier = *p.Rule;
    const TUrlRule& later = *q.Rule;
    // An earlier rule for "work" does not cover a later one for any group, whereas the reverse
    // holds.
    if (!IsAnyWord(earlier.UrlGroup) && !SameText(earlier.UrlGroup, later.UrlGroup))
        return false;
    // A rule without a user is wider than one that names a user, even "any", so it is covered only
    // by an earlier rule that has no user either.
    if (later.User.empty() && !earlier.User.empty())
        return false;
    if (!later.User.empty() && !earlier.User.empty() && !SameText(later.User, earlier.User)
        && !IsAnyWord(earlier.User))
        return false;
    return SourceCovers(p, q);
}

// Accepts the any words, the name of the "any" object, an existing host, range, network or group,
// or a plain IPv4 address. An object of another kind, such as a service, does not count.
bool IsKnownSource(TFWObjectV2List& objects, const std::string& source)
{
    uint32_t address = 0;
    return IsAnyWord(source) || SameText(source, ObjectAny().GetName())
        || objects.FindObjectOfKinds(source, KindSet({ fwoHOST, fwoRANGE, fwoNETWORK, fwoGROUP }))
        || ParseIPv4(source, address);
}

} // namespace

TUrlFindings CheckUrlRules(TUrlConfig& rules, TFWObjectV2List& objects, const TUrlGroupConfig& groups)
{
    rules.ResolveObjects(objects);
    TUrlFindings findings;
    std::vector<TCheckedRule> enabled;
    int number = 0;
    for (int i = 0; i < rules.Count(); ++i) {
        const TUrlRule& rule = *rules.GetRule(i);
        if (rule.Separator)
            continue;
        // Counted before unread rules are skipped, so that the numbers still match the grid.
        ++number;
        if (rule.IsUnread())
            continue;
        if (!IsKnownSource(objects, rule.Source))
            findings.Errors.push_back({ Format(Message(1971), { rule.Source }), number, F::colSource });
        if (!IsAnyWord(rule.UrlGroup) && !groups.FindGroup(rule.UrlGroup))
            findings.Errors.push_back({ Format(Message(1972), { rule.UrlGroup }), number, F::colGroup });
        // Disabled rules are checked for errors but neither cover others nor get a coverage
        // warning.
        if (rule.Enabled)
            enabled.push_back({ &rule, number, rule.Ranges.Values() });
    }
    std::vector<bool> reported(enabled.size(), false);
    for (size_t p = 0; p < enabled.size(); ++p)
        for (size_t q = p + 1; q < enabled.size(); ++q)
            if (!reported[q] && Covers(enabled[p], enabled[q])) {
                // One warning per later rule, naming the first rule that covers it: if rules 1 and
                // 2 both cover rule 3, only the pair 3 and 1 is reported.
                reported[q] = true;
                // Column -1 because the warning concerns the whole rule and not one cell.
                findings.Warnings.push_back(
                    { Format(Message(1990), { enabled[q].Number, enabled[p].Number }), enabled[q].Number, -1 });
            }
    return findings;
}

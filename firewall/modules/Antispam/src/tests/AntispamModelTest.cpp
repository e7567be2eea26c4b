// The antispam model: changes count only when they differ from the reference,
// the zone list's equality and difference, generated zone names and the spam
// level captions.

#include "firewall/modules/Antispam/src/DefAntiSpam.h"
#include "firewall/modules/Antispam/src/OAntiSpam.h"
#include "firewall/modules/Antispam/src/OAntiSpamDiff.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

// Keeps the order of the zones, so comparing with a list of names also checks the order in which
// the difference reports them.
Names NamesOf(const std::vector<TDnsBlZone*>& zones)
{
    Names names;
    for (const TDnsBlZone* zone : zones)
        names.push_back(zone->Name());
    return names;
}

// Zone a gets the target a.dnsbl.example. The case that changes only the letter case of a target
// relies on this form.
void AddZones(TDnsBlZoneList& list, const Names& names)
{
    for (const std::string& name : names)
        list.AddZone(name, kZoneUser)->SetTextProperty(zpDnsTarget, name + ".dnsbl.example");
}

// Two things are checked apart: a setter marks its kind when it changes a value, and IsChanged
// then compares the marked part with the reference.
TEST(AntispamModelTest, OnlyRealDifferencesFromTheReferenceCount)
{
    struct Case {
        const char* what;
        std::function<void(TAntiSpamConfig&)> edit;
        // 0 stands for an edit that must leave no mark at all.
        uint8_t kind;
        bool changed;
    };
    // Setting the header tag and taking it back leaves the ckGeneral mark, yet the configuration
    // is unchanged. Letter case counts for the prefix and the trusted server but not for a zone's
    // target. The white list starts with one entry, so the added b.example has index 1 and
    // Delete(1) restores the reference.
    const Case cases[] = {
        { "nothing", [](TAntiSpamConfig&) {}, 0, false },
        { "a value set to itself", [](TAntiSpamConfig& c) { c.SetSubjectPrefix("(SPAM *) "); }, 0, false },
        { "changed and back", [](TAntiSpamConfig& c) { c.SetHeaderTag(true); c.SetHeaderTag(false); }, ckGeneral, false },
        { "the prefix's case", [](TAntiSpamConfig& c) { c.SetSubjectPrefix("(spam *) "); }, ckGeneral, true },
        { "the trusted server's case", [](TAntiSpamConfig& c) { c.DnsBl.SetTrustedServer("MX.example.net"); }, ckDnsBl,
            true },
        { "a zone target's case", [](TAntiSpamConfig& c) { c.DnsBl.Zones.Zones(0)->SetTextProperty(zpDnsTarget, "A.DNSBL.EXAMPLE"); },
            ckZones, false },
        { "a domain added and removed", [](TAntiSpamConfig& c) { c.Whitelist.Add("b.example"); c.Whitelist.Delete(1); },
            ckWhitelist, false },
        { "two domains swapped", [](TAntiSpamConfig& c) { c.Whitelist.Add("b.example"); c.Whitelist.Set(0, "b.example"); c.Whitelist.Set(1, "a.example"); },
            ckWhitelist, true },
        { "a zone activated", [](TAntiSpamConfig& c) { c.DnsBl.Zones.Zones(1)->SetActive(true); }, ckZones, true },
        { "the threshold", [](TAntiSpamConfig& c) { c.VadeRetro.SetThreshold(250); }, ckVadeRetro, true },
        { "the delete threshold", [](TAntiSpamConfig& c) { c.SetDeleteThreshold(3); }, ckDeleteThreshold, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TAntiSpamConfig config;
        EXPECT_FALSE(config.IsChanged()) << "a new configuration";
        config.SetSubjectPrefix("(SPAM *) ");
        config.Whitelist.Add("a.example");
        config.DnsBl.SetTrustedServer("mx.example.net");
        AddZones(config.DnsBl.Zones, { "a", "b" });
        // Without this the setup values above would themselves count as changes in every case.
        config.SaveState();
        c.edit(config);
        EXPECT_EQ(config.IsChanged(), c.changed);
        // The mark is expected even where changed is false, as with a value changed and put back.
        if (c.kind)
            EXPECT_TRUE(config.IsMarked(c.kind));
        else
            EXPECT_EQ(config.ChangedKinds, 0);
    }
}

// Zones are matched by name, so a rename shows as one zone added and one removed. A changed active
// state sets dfActive and does not list the zone as modified.
TEST(AntispamModelTest, TheZoneDifferenceNamesAddedRemovedAndModifiedZones)
{
    struct Case {
        const char* what;
        Names before;
        std::function<void(TDnsBlZoneList&)> edit;
        Names added, removed, modified;
        uint8_t flags;
    };
    // Added and removed zones are reported from the end of the list: adding a, b, c gives c, b, a.
    const Case cases[] = {
        { "all new", {}, [](TDnsBlZoneList& l) { AddZones(l, { "a", "b", "c" }); }, { "c", "b", "a" }, {}, {}, dfZones },
        { "all gone", { "a", "b" }, [](TDnsBlZoneList& l) { l.Clear(); }, {}, { "b", "a" }, {}, dfZones },
        { "one out, one in", { "a", "b" }, [](TDnsBlZoneList& l) { l.Delete(0); AddZones(l, { "c" }); }, { "c" }, { "a" },
            {}, dfZones },
        { "a level changed", { "a", "b" }, [](TDnsBlZoneList& l) { l.Zones(1)->SetSpamLevel(3); }, {}, {}, { "b" },
            dfZones },
        { "a rename", { "a", "b" }, [](TDnsBlZoneList& l) { l.Zones(0)->SetTextProperty(zpName, "z"); }, { "z" }, { "a" },
            {}, dfZones },
        { "only activated", { "a", "b" }, [](TDnsBlZoneList& l) { l.Zones(0)->SetActive(true); }, {}, {}, {}, dfActive },
        { "added and activated", { "a" }, [](TDnsBlZoneList& l) { AddZones(l, { "b" }); l.Zones(1)->SetActive(true); },
            { "b" }, {}, {}, dfZones | dfActive },
        { "a description set to what it is", { "a" }, [](TDnsBlZoneList& l) { l.Zones(0)->SetTextProperty(zpDescription, ""); }, {},
            {}, {}, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TDnsBlZoneList before(nullptr), after(nullptr);
        AddZones(before, c.before);
        // The edit works on a copy, so the list before it stays as the other side of the
        // comparison.
        after.AssignList(before);
        c.edit(after);
        const TDnsBlZoneListDiff diff(before, after);
        EXPECT_EQ(NamesOf(diff.Added), c.added);
        EXPECT_EQ(NamesOf(diff.Removed), c.removed);
        EXPECT_EQ(NamesOf(diff.Modified), c.modified);
        EXPECT_EQ(diff.Flags, c.flags);
        // SameAs must agree with the difference: the lists are the same exactly when no flag is
        // set.
        EXPECT_EQ(after.SameAs(before), c.flags == 0);
    }
    TDnsBlZoneList list(nullptr);
    // Comparing a list with itself is refused with an exception.
    EXPECT_THROW(TDnsBlZoneListDiff(list, list), EAntiSpamModel);
}

// The character check and the length check complement each other: an empty name passes the first
// and fails only the second, so a caller needs both. A length of 128 is accepted and 129 is not.
TEST(AntispamModelTest, ZoneNamesAreGeneratedAndChecked)
{
    TDnsBlZoneList list(nullptr);
    EXPECT_EQ(list.NextCustomName(), "custom_00");
    EXPECT_EQ(list.NextCustomName(), "custom_01");
    list.Clear();
    EXPECT_EQ(list.NextCustomName(), "custom_00") << "the counter starts again after clearing";
    EXPECT_TRUE(TDnsBlZone::IsValidNameChars("zen.spam-list_1"));
    EXPECT_TRUE(TDnsBlZone::IsValidNameChars(""));
    EXPECT_FALSE(TDnsBlZone::IsValidNameChars("a b"));
    EXPECT_FALSE(TDnsBlZone::IsValidNameChars("a\"b"));
    EXPECT_FALSE(TDnsBlZone::IsValidNameLength(""));
    EXPECT_TRUE(TDnsBlZone::IsValidNameLength(std::string(128, 'a')));
    EXPECT_FALSE(TDnsBlZone::IsValidNameLength(std::string(129, 'a')));
}

// With its second argument true the caption goes on after the number, and only the start "3 - " is
// compared, so the wording behind it is free to change.
TEST(AntispamModelTest, SpamLevelCaptions)
{
    EXPECT_EQ(SpamLevelCaption(3, false), "3");
    EXPECT_EQ(SpamLevelCaption(3, true).rfind("3 - ", 0), 0u);
    TStringList levels;
    FillSpamLevels(levels, false);
    EXPECT_EQ(levels.Lines(), (std::vector<std::string> { "1", "2", "3" }));
    // 0 lies just below the offered levels 1 to 3.
    EXPECT_FALSE(IsValidSpamLevel(0));
    EXPECT_TRUE(IsValidSpamLevel(2));
}

} // namespace

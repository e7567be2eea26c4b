// The model of the vulnerability-management settings: new entries, copies,
// what counts as a difference, and the numbered lines.

#include "firewall/modules/PVM/src/ORvaContainers.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;

// The number is taken from the count after adding, so lines run from 1 in the order of the calls.
// The returned line still belongs to the profile.
TRvaProfileInformation* AddLine(TRvaProfile& profile, int32_t family, std::vector<int32_t> vulns = {})
{
    TRvaProfileInformation* line = profile.Add();
    line->LineId = profile.Count();
    line->FamilyId = family;
    for (int32_t id : vulns)
        line->VulnList.Add()->Id = id;
    return line;
}

// Besides collecting the families in order, this checks the numbering of each line: index 0 must
// carry LineId 1, and so on. Tests that use it thereby verify both at once.
std::vector<int32_t> Families(const TRvaProfile& profile)
{
    std::vector<int32_t> families;
    for (int i = 0; i < profile.Count(); ++i) {
        EXPECT_EQ(profile.GetItem(i)->LineId, i + 1) << "numbered by position";
        families.push_back(profile.GetItem(i)->FamilyId);
    }
    return families;
}

// -1 stands for "no restriction" in the family and severity, as the any values do for place and
// target. In the configuration a timeout of -1 marks one that has not been set.
TEST(RvaContainers, ANewRuleMatchesEverythingAndLogsNothing)
{
    const TRvaProfileInformation line;
    EXPECT_TRUE(line.State);
    EXPECT_EQ(line.FamilyId, -1);
    EXPECT_EQ(line.Where, rwAny);
    EXPECT_EQ(line.Target, rtAny);
    EXPECT_EQ(line.SeverityId, -1);
    EXPECT_EQ(line.Level, rlIgnore);
    EXPECT_TRUE(line.Mail1.empty() && line.Mail2.empty());
    EXPECT_FALSE(line.Custom);
    const TRvaConfigutation config;
    EXPECT_EQ(config.Timeout, -1);
    EXPECT_FALSE(config.State);
}

TEST(RvaContainers, VulnerabilityListsAreSetsOfIds)
{
    TRvaProfileVulnList a, b;
    for (int32_t id : {3, 5})
        a.Add()->Id = id;
    // Another order and a repeated 3 must make no difference, in either direction of the
    // comparison.
    for (int32_t id : {5, 3, 3})
        b.Add()->Id = id;
    EXPECT_FALSE(a.Differs(&b));
    EXPECT_FALSE(b.Differs(&a));
    b.Add()->Id = 9;
    EXPECT_TRUE(a.Differs(&b));
    // Missing gives what the other list has and this one lacks, Extra the reverse. With a = {3, 5}
    // and b = {5, 3, 3, 9}, Missing is {9} and Extra is empty.
    ASSERT_EQ(a.Missing(&b)->Count(), 1);
    EXPECT_EQ(a.Missing(&b)->GetItem(0)->Id, 9);
    EXPECT_EQ(a.Extra(&b)->Count(), 0);
    EXPECT_EQ(a.Extra(nullptr)->Count(), 2) << "against nothing, everything is extra";
    EXPECT_EQ(a.Missing(nullptr)->Count(), 0);
}

// Profiles are paired by name, so their order is free. Rules are paired by LineId, so their order
// is part of the settings.
TEST(RvaContainers, ListsCompareByKeyNotByOrder)
{
    TRvaProfileList one, two;
    for (TRvaProfileList* list : {&one, &two})
        for (const char* name : {"servers", "desktops"}) {
            TRvaProfile* profile = list->Add();
            profile->Name = name;
            AddLine(*profile, 1);
            AddLine(*profile, 2);
        }
    // The same profiles in another order.
    TRvaProfileList swapped;
    swapped.Add()->Assign(*two.GetItem(1));
    swapped.Add()->Assign(*two.GetItem(0));
    EXPECT_FALSE(one.Differs(&swapped));
    // Rules moved: their LineId pairing changes.
    TRvaProfile* moved = swapped.FindByName("servers");
    moved->SwapLines(*moved->GetItem(0), *moved->GetItem(1));
    EXPECT_THAT(Families(*moved), ElementsAre(2, 1));
    EXPECT_TRUE(one.Differs(&swapped));

    TRvaFamilyList families, renamed;
    for (TRvaFamilyList* list : {&families, &renamed}) {
        TRvaFamilyInfo* family = list->Add();
        family->Id = 4;
        family->Name = "Web servers";
    }
    renamed.GetItem(0)->DisplayName = "Serveurs web";
    EXPECT_FALSE(families.Differs(&renamed)) << "the display name is no difference";
    // The search also finds a family by its display name, although its Name is still "Web
    // servers".
    EXPECT_EQ(renamed.FindByName("Serveurs web"), renamed.GetItem(0));
    renamed.GetItem(0)->Name = "Web server";
    EXPECT_TRUE(families.Differs(&renamed));
}

TEST(RvaContainers, DeletingALineRenumbersTheFollowingOnes)
{
    TRvaProfile profile;
    for (int32_t family : {10, 20, 30, 40})
        AddLine(profile, family);
    profile.DeleteLine(profile.GetItem(1));
    EXPECT_THAT(Families(profile), ElementsAre(10, 30, 40));
    EXPECT_EQ(profile.FindLine(3)->FamilyId, 40);
    // A line really carries -1 here, and the search must still return nothing.
    profile.GetItem(0)->LineId = -1;
    EXPECT_EQ(profile.FindLine(-1), nullptr) << "-1 names no line";

    TRvaHostListIncluded hosts;
    for (const char* host : {"web", "mail", "dns"}) {
        TRvaHostIncludedInformation* line = hosts.Add();
        line->LineId = hosts.Count();
        line->Host = host;
    }
    // Host lists renumber in the same way: mail goes from 2 to 1 and dns from 3 to 2.
    hosts.DeleteLine(hosts.GetItem(0));
    EXPECT_EQ(hosts.FindByHost("mail")->LineId, 1);
    EXPECT_EQ(hosts.FindByHost("dns")->LineId, 2);
}

TEST(RvaContainers, CopiesAreDeepAndNothingClears)
{
    TRvaConfigutation config;
    config.State = true;
    config.Timeout = 7;
    TRvaProfile* profile = config.Profiles.Add();
    profile->Name = "servers";
    AddLine(*profile, -1, {12, 40})->Custom = true;
    config.ExcludedHosts.Add()->Host = "printer";
    config.Vulnerabilities.Add()->Id = 12;
    TRvaConfigutation copy;
    copy.Assign(&config);
    EXPECT_FALSE(copy.Differs(&config));
    // Changes the source at its deepest level, a vulnerability inside a rule inside a profile. A
    // copy that shared any of these levels would show 13 as well.
    config.Profiles.GetItem(0)->GetItem(0)->VulnList.GetItem(0)->Id = 13;
    EXPECT_EQ(copy.Profiles.GetItem(0)->GetItem(0)->VulnList.GetItem(0)->Id, 12) << "its own list";
    EXPECT_TRUE(copy.Differs(&config));
    copy.Assign(nullptr);
    EXPECT_EQ(copy.Timeout, -1);
    EXPECT_EQ(copy.Profiles.Count(), 0);
    EXPECT_EQ(copy.Vulnerabilities.Count(), 0);
    // Even a cleared configuration differs from none at all.
    EXPECT_TRUE(copy.Differs(nullptr));

    // A catalogue that differs is no edit.
    TRvaConfigutation other;
    other.Assign(&config);
    // The vulnerabilities are reference data, not something the user edits. Differs compares them,
    // EditsDiffer leaves them out.
    other.Vulnerabilities.Clear();
    EXPECT_TRUE(other.Differs(&config));
    EXPECT_FALSE(other.EditsDiffer(config));
}

} // namespace

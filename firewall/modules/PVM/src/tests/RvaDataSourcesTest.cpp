// The grid sources of the vulnerability-management window over a model:
// what each cell shows and what an edit writes back.

#include "firewall/modules/PVM/src/ODataSourceExcludedHost.h"
#include "firewall/modules/PVM/src/ODataSourceIncludedHosts.h"
#include "firewall/modules/PVM/src/ODataSourceProfiles.h"
#include "firewall/modules/PVM/src/ODataSourceProfilesVulns.h"
#include "firewall/modules/PVM/src/ODataSourceVulneratilities.h"

#include "compo/tests/TestApp.h"
#include "tests/support/DebugLog.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class RvaDataSourcesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { TestApp(); }
    void SetUp() override
    {
        for (auto [id, name, family, where, target, severity] :
             {std::tuple{12, "Buffer overflow", 3, rwRemote, rtServer, 4}, std::tuple{40, "Weak cookie", 4, rwLocal, rtAny, 2},
              std::tuple{41, "Escalation", 9, rwLocal, rtClient, 8}}) {
            TRvaVulnInfo* vuln = config.Vulnerabilities.Add();
            vuln->Id = id;
            vuln->Name = name;
            vuln->FamilyId = family;
            vuln->Where = where;
            vuln->Target = target;
            vuln->SeverityId = severity;
            vuln->Date = "2026-10-01";
        }
        for (auto [id, name, display] : {std::tuple{3, "Mail servers", "Mail servers"}, std::tuple{4, "Browsers", "Web browsers"}}) {
            TRvaFamilyInfo* family = config.Families.Add();
            family->Id = id;
            family->Name = name;
            family->DisplayName = display;
        }
        for (auto [id, name] : {std::pair{2, "Medium"}, std::pair{4, "Critic"}}) {
            TRvaSeverityInfo* severity = config.Severities.Add();
            severity->Id = id;
            severity->Name = name;
        }
        TRvaProfile* servers = config.Profiles.Add();
        servers->Name = "servers";
        TRvaProfileInformation* criteria = servers->Add();
        criteria->LineId = 1;
        criteria->FamilyId = 3;
        criteria->Where = rwRemote;
        criteria->SeverityId = 4;
        criteria->Level = rlMajor;
        criteria->Mail1 = "soc";
        TRvaProfileInformation* custom = servers->Add();
        custom->LineId = 2;
        custom->Custom = true;
        custom->State = false;
        custom->Where = rwLocal;
        custom->FamilyId = 4;
        for (int32_t id : {12, 40, 41, 77})
            custom->VulnList.Add()->Id = id;
    }
    static std::vector<std::string> Row(const TRvaDataSource& source, int row)
    {
        std::vector<std::string> cells;
        for (int column = 0; column < source.columnCount(); ++column)
            cells.push_back(source.index(row, column).data().toString().toStdString());
        return cells;
    }

    TRvaConfigutation config;
};

TEST_F(RvaDataSourcesTest, RulesShowTheirCriteriaOrTheirNumberOfVulnerabilities)
{
    TProfilesDataSource rules(config);
    EXPECT_EQ(rules.rowCount(), 0) << "no profile shown";
    rules.ProfileIndex = 0;
    rules.Refresh();
    ASSERT_EQ(rules.rowCount(), 2);
    EXPECT_THAT(Row(rules, 0), ElementsAre("1", "Predefined", "On", "Mail servers", "From remote", "Any", "Critic",
                                           "Major", "soc", "none", ""));
    EXPECT_THAT(Row(rules, 1), ElementsAre("2", "Custom", "Off", "(4)", "", "", "", "Ignore", "none", "none", ""));
    EXPECT_FALSE(rules.GetDetailHasChildren(0));
    EXPECT_TRUE(rules.GetDetailHasChildren(1));
}

TEST_F(RvaDataSourcesTest, EditedRuleCellsGoBackIntoTheRule)
{
    TProfilesDataSource rules(config);
    rules.ProfileIndex = 0;
    const auto set = [&](int row, int column, const QVariant& value) {
        EXPECT_TRUE(rules.setData(rules.index(row, column), value, Qt::EditRole));
    };
    TRvaProfileInformation& criteria = *config.Profiles.GetItem(0)->GetItem(0);
    set(0, TProfilesDataSource::GridProfilesColFamily, "Web browsers"); // the display name finds it
    EXPECT_EQ(criteria.FamilyId, 4);
    set(0, TProfilesDataSource::GridProfilesColFamily, "Unknown");
    EXPECT_EQ(criteria.FamilyId, -1);
    set(0, TProfilesDataSource::GridProfilesColRemote, "From local");
    set(0, TProfilesDataSource::GridProfilesColClientServer, "Client");
    set(0, TProfilesDataSource::GridProfilesColSeverity, "Medium");
    set(0, TProfilesDataSource::GridProfilesColNotification, "Minor");
    set(0, TProfilesDataSource::GridProfilesColState, "Off");
    set(0, TProfilesDataSource::GridProfilesColMail1, "none");
    set(0, TProfilesDataSource::GridProfilesColMail2, "admins");
    EXPECT_EQ(criteria.Where, rwLocal);
    EXPECT_EQ(criteria.Target, rtClient);
    EXPECT_EQ(criteria.SeverityId, 2);
    EXPECT_EQ(criteria.Level, rlMinor);
    EXPECT_FALSE(criteria.State);
    EXPECT_EQ(criteria.Mail1, "") << "none is no group";
    EXPECT_EQ(rules.index(0, TProfilesDataSource::GridProfilesColMail1).data().toString(), "none");
    EXPECT_EQ(criteria.Mail2, "admins");
    EXPECT_FALSE(rules.setData(rules.index(0, TProfilesDataSource::GridProfilesColLineID), 9, Qt::EditRole));
    EXPECT_EQ(criteria.LineId, 1);

    // Back to criteria: the list goes, the criteria stay as they were.
    TRvaProfileInformation& custom = *config.Profiles.GetItem(0)->GetItem(1);
    set(1, TProfilesDataSource::GridProfilesColAdvanced, "Predefined");
    EXPECT_FALSE(custom.Custom);
    EXPECT_EQ(custom.VulnList.Count(), 0);
    EXPECT_EQ(custom.FamilyId, 4);
    EXPECT_EQ(custom.Where, rwLocal);
}

TEST_F(RvaDataSourcesTest, ARulesVulnerabilitiesComeFromTheCatalogue)
{
    TProfilesVulnsDataSource details(config);
    EXPECT_EQ(details.rowCount(), 0);
    details.ProfileIndex = 0;
    details.MasterIndex = 1;
    details.Refresh();
    ASSERT_EQ(details.rowCount(), 4);
    EXPECT_THAT(Row(details, 0), ElementsAre("12", "Buffer overflow", "Mail servers", "From remote", "Server", "Critic", ""));
    EXPECT_THAT(Row(details, 2), ElementsAre("41", "Escalation", "Any", "From local", "Client", "Any", ""))
        << "unknown family and severity";
    EXPECT_THAT(Row(details, 3), ElementsAre("", "", "", "", "", "", "")) << "77 is not in the catalogue";
    EXPECT_FALSE(details.setData(details.index(0, 1), "x", Qt::EditRole));
}

TEST_F(RvaDataSourcesTest, TheCheckColumnTogglesTheSelection)
{
    TVulnerabilitiesDataSource catalogue(config);
    TRvaProfileVulnList chosen;
    chosen.Add()->Id = 40;
    catalogue.SetSelection(&chosen);
    const QModelIndex first = catalogue.index(0, TVulnerabilitiesDataSource::GridVulnerabilitiesColChecked);
    const QModelIndex second = catalogue.index(1, TVulnerabilitiesDataSource::GridVulnerabilitiesColChecked);
    EXPECT_EQ(first.data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
    EXPECT_EQ(second.data(Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_TRUE(catalogue.flags(first) & Qt::ItemIsUserCheckable);
    EXPECT_THAT(Row(catalogue, 0),
                ElementsAre("", "12", "2026-10-01", "Buffer overflow", "Mail servers", "From remote", "Server",
                            "Critic", ""));
    catalogue.setData(second, true, Qt::EditRole); // whatever the value: a toggle
    catalogue.setData(first, false, Qt::EditRole);
    ASSERT_EQ(chosen.Count(), 1);
    EXPECT_EQ(chosen.GetItem(0)->Id, 12);
    EXPECT_FALSE(catalogue.setData(catalogue.index(0, TVulnerabilitiesDataSource::GridVulnerabilitiesColName), "x",
                                   Qt::EditRole));
    catalogue.SetSelection(nullptr);
    EXPECT_EQ(catalogue.Selection().Count(), 0) << "its own empty selection";
}

TEST_F(RvaDataSourcesTest, TheObjectGridsEditAndDeleteTheirLines)
{
    for (const char* host : {"dmz", "office", "lab"}) {
        TRvaHostIncludedInformation* line = config.IncludedHosts.Add();
        line->LineId = config.IncludedHosts.Count();
        line->Host = host;
        line->Profile = "servers";
    }
    TIncludedHostsDataSource included(config);
    EXPECT_THAT(Row(included, 1), ElementsAre("2", "office", "servers"));
    EXPECT_TRUE(included.setData(included.index(1, TIncludedHostsDataSource::GridIncludedColProfile), "desktops",
                                 Qt::EditRole));
    EXPECT_EQ(config.IncludedHosts.GetItem(1)->Profile, "desktops");
    EXPECT_TRUE(included.removeRows(0, 1));
    EXPECT_THAT(Row(included, 0), ElementsAre("1", "office", "desktops"));
    EXPECT_THAT(Row(included, 1), ElementsAre("2", "lab", "servers"));

    config.ExcludedHosts.Add()->Host = "printer";
    TExcludedHostsDataSource excluded(config);
    EXPECT_TRUE(excluded.setData(excluded.index(0, 0), "Global_printer", Qt::EditRole));
    EXPECT_EQ(config.ExcludedHosts.GetItem(0)->Host, "Global_printer");
    EXPECT_TRUE(excluded.removeRows(0, 1));
    EXPECT_EQ(config.ExcludedHosts.Count(), 0);
}

TEST_F(RvaDataSourcesTest, AFailingCellIsTracedAndTheGridGoesOn)
{
    TProfilesDataSource rules(config);
    rules.ProfileIndex = 0;
    const QModelIndex stale = rules.index(1, TProfilesDataSource::GridProfilesColComment);
    config.Profiles.GetItem(0)->Clear(); // the grid has not heard of it yet
    const std::string log = DebugLogOf("vulnmod_tests", [&] {
        EXPECT_FALSE(rules.data(stale, Qt::DisplayRole).isValid());
        EXPECT_FALSE(rules.setData(stale, "late", Qt::EditRole));
    });
    EXPECT_THAT(log, HasSubstr("TProfilesDataSource.GetValue exception("));
    EXPECT_THAT(log, HasSubstr("TProfilesDataSource.SetValue exception("));
}

} // namespace

// The vulnerability selection dialog over a catalogue: the count, the
// ticks, OK only with a choice, and the help pane of the focused entry.
// With PVM_PICTURES set the dialog is saved there (scripts/render.sh pvm-dialogs).

#include "firewall/modules/PVM/src/FSelectVulns.h"
#include "firewall/modules/PVM/src/FVulnerabilities.h"
#include "firewall/modules/PVM/src/ODataSourceVulneratilities.h"

#include "compo/tests/MessageBoxAnswers.h"
#include "compo/tests/TestApp.h"
#include "firewall/modules/src/tests/SessionHarness.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>

#include <gmock/gmock.h>

#include <cstdlib>

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class SelectVulnsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { TestApp(); }
    void SetUp() override
    {
        struct Entry {
            int32_t id;
            const char* name;
            int32_t family;
            uint8_t where, target;
            int32_t severity;
            const char* date;
        };
        const Entry entries[] = {
            {12, "Mail server buffer overflow in SMTP AUTH", 3, rwRemote, rtServer, 4, "2026-10-01"},
            {40, "Browser session cookie without Secure flag", 4, rwRemote, rtClient, 2, "2026-11-12"},
            {41, "Local privilege escalation in the print spooler", 5, rwLocal, rtAny, 3, "2026-09-30"},
            {57, "Directory traversal in the web administration", 6, rwRemote, rtServer, 3, "2026-12-02"},
            {63, "Weak TLS ciphers offered by the mail relay", 3, rwRemote, rtServer, 1, "2026-08-17"},
        };
        for (const Entry& e : entries) {
            TRvaVulnInfo* vuln = config.Vulnerabilities.Add();
            vuln->Id = e.id;
            vuln->Name = e.name;
            vuln->FamilyId = e.family;
            vuln->Where = e.where;
            vuln->Target = e.target;
            vuln->SeverityId = e.severity;
            vuln->Date = e.date;
        }
        for (auto [id, name] : {std::pair{3, "Mail servers"}, std::pair{4, "Web browsers"}, std::pair{5, "Print services"},
                                std::pair{6, "Web servers"}}) {
            TRvaFamilyInfo* family = config.Families.Add();
            family->Id = id;
            family->Name = family->DisplayName = name;
        }
        for (auto [id, name] : {std::pair{1, "Low"}, std::pair{2, "Medium"}, std::pair{3, "High"}, std::pair{4, "Critic"}}) {
            TRvaSeverityInfo* severity = config.Severities.Add();
            severity->Id = id;
            severity->Name = name;
        }
        chosen.Add()->Id = 40;
    }
    // Ticks the check box of the grid row that shows the vulnerability.
    static void Tick(TforSelectVulns& dialog, int32_t id)
    {
        QAbstractItemModel* grid = dialog.frVulnerabilities->GridVulnerabilitiesTableView->model();
        for (int row = 0; row < grid->rowCount(); ++row)
            if (grid->index(row, TVulnerabilitiesDataSource::GridVulnerabilitiesColID).data().toInt() == id)
                grid->setData(grid->index(row, TVulnerabilitiesDataSource::GridVulnerabilitiesColChecked), Qt::Checked,
                              Qt::CheckStateRole);
    }

    TRvaConfigutation config;
    TRvaProfileVulnList chosen;
};

TEST_F(SelectVulnsTest, TheCountFollowsTheTicksAndOkNeedsOne)
{
    TforSelectVulns dialog(config, chosen, nullptr);
    EXPECT_EQ(dialog.windowTitle(), "Vulnerability selection");
    EXPECT_EQ(dialog.lblNbVulns->text(), "1/5");
    QTableView* grid = dialog.frVulnerabilities->GridVulnerabilitiesTableView;
    EXPECT_FALSE(grid->isColumnHidden(TVulnerabilitiesDataSource::GridVulnerabilitiesColChecked));
    EXPECT_TRUE(grid->isColumnHidden(TVulnerabilitiesDataSource::GridVulnerabilitiesColHelp));
    EXPECT_EQ(grid->model()->index(0, TVulnerabilitiesDataSource::GridVulnerabilitiesColName).data().toString(),
              "Browser session cookie without Secure flag")
        << "sorted by name";
    Tick(dialog, 12);
    Tick(dialog, 57);
    EXPECT_EQ(dialog.lblNbVulns->text(), "3/5");
    if (const char* folder = std::getenv("PVM_PICTURES")) {
        dialog.show();
        grid->setCurrentIndex(grid->model()->index(1, TVulnerabilitiesDataSource::GridVulnerabilitiesColName));
        sessiontest::RunEvents(20);
        EXPECT_TRUE(dialog.grab().save(QDir(folder).filePath("pvm-select-vulns.png"), "PNG"));
    }
    Tick(dialog, 40);
    Tick(dialog, 12);
    Tick(dialog, 57);
    EXPECT_EQ(dialog.lblNbVulns->text(), "0/5");
    {
        TMessageBoxAnswers answers;
        dialog.bOK->click();
        ASSERT_EQ(answers.texts.size(), 1u);
        EXPECT_EQ(answers.texts[0], "You must select at least one Vulnerability");
    }
    EXPECT_EQ(dialog.result(), 0) << "still open";
    EXPECT_EQ(chosen.Count(), 1) << "the caller's list is untouched until OK";
}

TEST_F(SelectVulnsTest, OkHandsBackTheTicksAndCancelNothing)
{
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok);
        AnswerNextModal([ok](QWidget* modal) {
            auto* dialog = dynamic_cast<TforSelectVulns*>(modal);
            ASSERT_NE(dialog, nullptr);
            Tick(*dialog, 63);
            (ok ? dialog->bOK : dialog->bCancel)->click();
        });
        EXPECT_EQ(TforSelectVulns::SelectVulnerabilities(config, chosen, nullptr), ok);
    }
    ASSERT_EQ(chosen.Count(), 2);
    EXPECT_EQ(chosen.GetItem(1)->Id, 63);
}

TEST_F(SelectVulnsTest, TheFocusedEntryShowsItsHelpPage)
{
    TfrVulnerabilities frame;
    frame.Init(config, nullptr);
    std::vector<std::string> pages;
    frame.NavigateHelp = [&](const std::string& address) { pages.push_back(address); };
    frame.resize(700, 500);
    frame.show();
    EXPECT_TRUE(frame.GridVulnerabilitiesTableView->isColumnHidden(TVulnerabilitiesDataSource::GridVulnerabilitiesColChecked))
        << "no selection, no check boxes";
    EXPECT_FALSE(frame.panHelpDetail->isVisible());
    QTableView* grid = frame.GridVulnerabilitiesTableView;
    grid->setCurrentIndex(grid->model()->index(0, 0));
    EXPECT_TRUE(frame.panHelpDetail->isVisible());
    EXPECT_FALSE(frame.cxHelpSplitter->handle(1)->isVisible()) << "the first page comes without the splitter";
    grid->setCurrentIndex(grid->model()->index(1, 0));
    EXPECT_TRUE(frame.cxHelpSplitter->handle(1)->isVisible());
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_THAT(pages[0], HasSubstr("/us/"));
    EXPECT_THAT(pages[0], testing::EndsWith(".html"));
    EXPECT_NE(pages[0], pages[1]);
    EXPECT_EQ(frame.labHelpTitle->text(), "Show help");
    frame.labHelpTitleClick();
    EXPECT_FALSE(frame.HelpCollapsed());
    EXPECT_EQ(frame.labHelpTitle->text(), "Hide help");
}

} // namespace

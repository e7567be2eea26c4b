// The findings frame: placeholder rows, tab captions, picking a finding and
// the clipboard copies.

#include "firewall/modules/frames/src/FrRulesDiagnostic.h"

#include "compo/tests/TestApp.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QTabBar>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// Records picked findings in one list, errors by rule number and warnings by its negative, so the
// order and the kind can be checked together: -4 is a warning on rule 4.
class RulesDiagnosticTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApp();
        // The clipboard outlives a test, so it is emptied to keep earlier text from passing for a
        // copy.
        QApplication::clipboard()->clear();
        frame = std::make_unique<TfrmRulesDiagnostic>();
        // The focused finding is used without a null check, so the event must come only when a
        // real finding has the focus and never for the placeholder row.
        frame->OnErrorSelected = [this](QObject*) { picked.push_back(frame->GetFocusedError()->RuleNumber); };
        frame->OnWarningSelected = [this](QObject*) { picked.push_back(-frame->GetFocusedWarning()->RuleNumber); };
        frame->show();
    }
    QStringList Rows(QTreeWidget* tree) const
    {
        QStringList rows;
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            rows << tree->topLevelItem(i)->text(0);
        return rows;
    }
    std::unique_ptr<TfrmRulesDiagnostic> frame;
    std::vector<int> picked;
};

TEST_F(RulesDiagnosticTest, ListsHoldAPlaceholderUntilTheirFirstFinding)
{
    EXPECT_EQ(Rows(frame->TreeErrors), QStringList { "It's all right" });
    EXPECT_EQ(frame->TabCaption(0), "Errors");
    EXPECT_EQ(frame->TabCaption(1), "Warnings");
    // Making the placeholder current must raise no event, and no finding may be reported as
    // focused.
    frame->TreeErrors->setCurrentItem(frame->TreeErrors->topLevelItem(0));
    EXPECT_TRUE(picked.empty()) << "the placeholder is no finding";
    EXPECT_EQ(frame->GetFocusedError(), nullptr);

    // The findings are added between BeginRefill and EndRefill; afterwards the placeholder is
    // gone, each row begins with its rule number and the caption holds the count.
    frame->BeginRefill();
    frame->AddError("Invalid source", 3, 6);
    frame->AddError("Invalid route", 5, -1);
    frame->EndRefill();
    EXPECT_EQ(Rows(frame->TreeErrors), (QStringList { "[3] Invalid source", "[5] Invalid route" }));
    EXPECT_EQ(frame->TabCaption(0), "Errors (2)");
    EXPECT_EQ(frame->tsMain->tabText(0), "Errors (2)");
    frame->ClearErrors();
    EXPECT_EQ(Rows(frame->TreeErrors), QStringList { "It's all right" });
    EXPECT_EQ(frame->TabCaption(0), "Errors");
}

TEST_F(RulesDiagnosticTest, ShowPicksTheFirstFindingOnceAndOnlyWhenThereIsOne)
{
    // With no errors the tab is still brought to the front, but nothing is picked.
    frame->ShowErrors();
    EXPECT_TRUE(picked.empty());
    EXPECT_EQ(frame->tsMain->currentIndex(), 0);
    frame->AddWarning("Rule 4 is useless (inhibited by rule 1)", 4, -1);
    frame->AddWarning("Rule 6 is useless (inhibited by rule 2)", 6, -1);
    frame->ShowWarnings();
    EXPECT_EQ(frame->tsMain->currentIndex(), 1);
    // The first warning is picked exactly once: changing the current row and announcing it must
    // not add up to two events.
    EXPECT_EQ(picked, std::vector<int> { -4 });
    frame->ShowWarnings();
    EXPECT_EQ(picked, (std::vector<int> { -4, -4 })) << "already focused: told again";

    // The analysis only covers the caption and disables the list. The two warnings stay, so their
    // count returns when it ends.
    frame->BeginAnalysis();
    EXPECT_EQ(frame->TabCaption(1), "Analyzing...");
    EXPECT_FALSE(frame->TreeWarnings->isEnabled());
    frame->EndAnalysis();
    EXPECT_EQ(frame->TabCaption(1), "Warnings (2)");
    EXPECT_TRUE(frame->TreeWarnings->isEnabled());
}

TEST_F(RulesDiagnosticTest, CopiesTakeTheTextsWithoutRuleNumbers)
{
    frame->CopyAll();
    // The placeholders are not copied: empty lists give just their headings, with a blank line
    // between them.
    EXPECT_EQ(QApplication::clipboard()->text(), "# Errors\r\r# Warnings");
    frame->AddError("Invalid source", 3, 6);
    frame->AddError("Invalid route", 5, -1);
    frame->AddWarning("Rule 4 is useless (inhibited by rule 1)", 4, -1);
    frame->CopyAll();
    // The "[3] " shown in a row is not part of the copied text. The warning keeps its "Rule 4"
    // because that belongs to the message.
    EXPECT_EQ(QApplication::clipboard()->text(),
        "# Errors\rInvalid source\rInvalid route\r\r# Warnings\rRule 4 is useless (inhibited by rule 1)");

    frame->SelectErrorsTab();
    // Only the second error is selected, so the shortcut copies that one under its own heading and
    // leaves the warnings out.
    frame->TreeErrors->topLevelItem(1)->setSelected(true);
    QTest::keyClick(frame->TreeErrors, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "# Errors\rInvalid route");
    // Emptied first, so that the text of the last copy cannot hide what the next key press does:
    // with Shift added, the shortcut must copy nothing.
    QApplication::clipboard()->clear();
    QTest::keyClick(frame->TreeErrors, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "");
}

// Renders the frame for the eye into RULESDIAGNOSTIC_SCREENSHOT_DIR when it is set.
TEST_F(RulesDiagnosticTest, Screenshot)
{
    const QString folder = qEnvironmentVariable("RULESDIAGNOSTIC_SCREENSHOT_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "RULESDIAGNOSTIC_SCREENSHOT_DIR not set";
    frame->resize(420, 200);
    frame->AddError("The source object \"old-proxy\" does not exist", 3, 6);
    frame->AddError("The interface \"dmz2\" does not exist", 7, 2);
    for (int rule : { 5, 9, 12 })
        frame->AddWarning("Rule " + std::to_string(rule) + " is useless (inhibited by rule 2)", rule, -1);
    frame->ShowErrors();
    // Events are handled before the grab, so that the rows and the selection are drawn.
    QApplication::processEvents();
    ASSERT_TRUE(frame->grab().save(QDir(folder).filePath("rules-diagnostic.png")));
    // The second picture shows the warnings tab while the analysis runs, with its rows present but
    // disabled; EndAnalysis below closes the pair.
    frame->BeginAnalysis();
    frame->SelectWarningsTab();
    QApplication::processEvents();
    ASSERT_TRUE(frame->grab().save(QDir(folder).filePath("rules-diagnostic-analysing.png")));
    frame->EndAnalysis();
}

} // namespace

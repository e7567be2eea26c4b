// The SMTP filter rules window on the rules an emulated appliance holds: the
// address pattern check, the texts and pictures of the rule cells, refused
// and duplicate patterns leaving the rule as it was, the rule buttons, the
// profile switch keeping each profile's edits and Cancel handing nothing back.

#include "firewall/modules/Proxy/src/FSmtpRuleFilter.h"
#include "firewall/modules/Proxy/src/FraSMTPFilter.h"
#include "firewall/modules/Proxy/src/tests/ProxyWindowFixture.h"
#include "firewall/modules/frames/src/FrRulesControlPanel.h"

#include <QToolButton>
#include <QTreeWidget>

namespace {

using proxytest::Lines;

TEST(SmtpAddressPatternTest, BothPartsArePatternLabelsAndTheDomainAMailDomainWithoutWildcard)
{
    struct Case {
        const char* text;
        bool valid;
    };
    // An underscore passes before the @ but not after it, and an empty label is refused at the
    // start, in the middle and at the end. A domain without a dot passes only through a wildcard:
    // "john@localhost" fails where "john@*localhost" is accepted. Exactly one @ is allowed.
    const Case cases[] = {
        { "*@*", true },
        { "john.doe@example.com", true },
        { "*@*.example.com", true },
        { "jo?n@mail-?.example", true },
        { "sales@[192.0.2.1]", false },   // brackets are not pattern characters
        { "john@localhost", false },      // neither a dot nor a wildcard
        { "john@*localhost", true },
        { "john..doe@example.com", false },
        { ".john@example.com", false },
        { "john.@example.com", false },
        { "john@exa_mple.com", false },
        { "jo_hn@example.com", true },
        { "john@", false },
        { "@example.com", false },
        { "john", false },
        { "", false },
        { "jo hn@example.com", false },
        { "john@example.com.", false },
        { "john@a@b.com", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(IsValidAddressPattern(c.text), c.valid);
    }
}

// Opens the rules window on the first profile of freshly downloaded settings. The window edits its
// own working copy, while settings stays what the caller passed in, so a test can compare the two.
class ProxySmtpRulesWindowTest : public sessiontest::ApplianceSessionTest {
public:
    void SetUp() override
    {
        TestApp();
        StartApplianceWithAreas(7, { { "proxy.txt", proxytest::kProxy } });
        TZELProxyCmd command(session.get());
        // The profiles come first: settings is constructed on this list, and the window needs its
        // first entry.
        ASSERT_TRUE(command.LoadSmtpProfiles(profiles)) << Trace();
        ASSERT_TRUE(command.DownloadSMTPConfig(settings)) << Trace();
        form = std::make_unique<TforSMTPFilterRules>(session.get(), profiles, settings, profiles.GetItem(0));
        form->show();
        sessiontest::RunEvents(20);
    }
    void TearDown() override
    {
        // The window was given the raw session pointer, so it is destroyed before the base fixture
        // takes the session down.
        form.reset();
        ApplianceSessionTest::TearDown();
    }
    // Refers to the window's working copy, not to settings, so it shows edits that have not been
    // confirmed yet.
    TSmtpRuleList& Rules(int profile) { return form->Working().Items(profile)->Rules; }
    std::string Cell(int row, int column) const
    {
        return form->frmRules->TreeRules->topLevelItem(row)->text(column).toStdString();
    }
    // Applies the text to the cell; the message boxes shown.
    Lines Apply(int row, int column, const std::string& text)
    {
        // Has to exist before the text is applied, since it answers the message boxes and collects
        // their texts. An empty result means the text was taken without a complaint.
        TMessageBoxAnswers answers;
        form->frmRules->ApplyCellText(*Rules(0).Rule(row), column, text);
        Lines shown;
        for (const QString& box : answers.texts)
            shown.push_back(box.toStdString());
        return shown;
    }
    // Sets both the current row and the selection, because inserting goes by the focused rule and
    // other buttons may go by the selected ones. Clearing first keeps an earlier row from being
    // acted on as well.
    void Select(int row)
    {
        QTreeWidget* tree = form->frmRules->TreeRules;
        tree->clearSelection();
        tree->setCurrentItem(tree->topLevelItem(row));
        tree->topLevelItem(row)->setSelected(true);
    }

    TProfileList profiles;
    // Must stay below profiles: members are constructed in order of declaration, and this one
    // takes the list as its argument.
    TProxySMTPPropertyList settings { profiles };
    std::unique_ptr<TforSMTPFilterRules> form;
};

TEST_F(ProxySmtpRulesWindowTest, CellsShowTheActionSenderAndRecipient)
{
    using F = TfrmSMTPRulesEdition;
    EXPECT_EQ(form->frmRules->TreeRules->topLevelItemCount(), 3);
    EXPECT_EQ(Cell(0, F::colAction), "pass");
    EXPECT_EQ(Cell(0, F::colSource), "*@example.net");
    EXPECT_EQ(Cell(1, F::colAction), "block");
    // The rule stores the sender as "none", and the cell shows it in angle brackets.
    EXPECT_EQ(Cell(2, F::colSource), "<none>");
    EXPECT_EQ(Cell(2, F::colDestination), "boss@example.net");
    TIntegerList images;
    form->frmRules->GetCellImages(*Rules(0).Rule(1), F::colAction, images);
    EXPECT_EQ(images, TIntegerList { 10 });
    EXPECT_FALSE(form->frmControlPanel->panMode->isVisible());
    EXPECT_FALSE(form->frmControlPanel->panSeparator->isVisible());
    EXPECT_TRUE(form->frmControlPanel->bUp->isVisible());
    EXPECT_FALSE(form->fraProfiles->butProfileReset->isVisible());
    EXPECT_TRUE(form->bOK->isEnabled());
    // A picture is written only when the variable names a folder. A folder that cannot be written
    // to then fails the test.
    if (const char* folder = std::getenv("PROXY_PICTURES")) {
        ASSERT_TRUE(form->grab().save(QDir(folder).filePath("proxy-smtp-rules.png"), "PNG"));
    }
}

TEST_F(ProxySmtpRulesWindowTest, RefusedTextsLeaveTheRuleAsItWas)
{
    using F = TfrmSMTPRulesEdition;
    struct Case {
        const char* what;
        int row, column;
        const char* text;
        Lines shown;
        const char* from;
        const char* to;
    };
    // The cases share one window and build on each other, so their order matters. "spam@*" is a
    // duplicate only while rule 2 still has that sender, hence before "sender cleared" turns it
    // into "none". The duplicate check looks at the addresses alone: rule 1 passes and rule 2
    // blocks, yet the text is refused. An empty sender is stored as "none", but an empty recipient
    // is refused for the rule whose sender is already none. The last case shows blanks being
    // trimmed.
    const Case cases[] = {
        { "two dots in a row", 0, F::colSource, "a..b@example.net", { "Invalid format." }, "*@example.net", "*@*" },
        { "underscore in the domain", 0, F::colDestination, "*@ex_ample.net", { "Invalid format." }, "*@example.net",
            "*@*" },
        { "the addresses of rule 2", 0, F::colSource, "spam@*", { "This rule already exists." }, "*@example.net",
            "*@*" },
        { "recipient cleared", 2, F::colDestination, "", { "Invalid format." }, "none", "boss@example.net" },
        { "sender cleared", 1, F::colSource, "", {}, "none", "*@*" },
        { "a new sender", 0, F::colSource, " info@example.org ", {}, "info@example.org", "*@*" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Apply(c.row, c.column, c.text), c.shown);
        EXPECT_EQ(Rules(0).Rule(c.row)->From, c.from);
        EXPECT_EQ(Rules(0).Rule(c.row)->To, c.to);
    }
    // The action is read without regard to case. Unknown text is not refused like a bad address
    // but sets the action to block, which shows only because the rule was just set to pass.
    form->frmRules->ApplyCellText(*Rules(0).Rule(1), F::colAction, "PASS");
    EXPECT_EQ(Rules(0).Rule(1)->Action, kSmtpActionPass);
    form->frmRules->ApplyCellText(*Rules(0).Rule(1), F::colAction, "maybe");
    EXPECT_EQ(Rules(0).Rule(1)->Action, kSmtpActionBlock);
}

TEST_F(ProxySmtpRulesWindowTest, TheButtonsMoveInsertAndRemoveRules)
{
    Select(2);
    form->frmControlPanel->bUp->click();
    EXPECT_EQ(Rules(0).Rule(1)->To, "boss@example.net");
    // The moved rule keeps the focus at index 1, so the new rule lands at index 2.
    form->frmControlPanel->bInsertAfter->click();
    ASSERT_EQ(Rules(0).Count(), 4);
    EXPECT_TRUE(Rules(0).Rule(2)->IsDefault()) << "a new rule, after the focused one, blocks everything";
    Select(2);
    {
        // The block limits the automatic answer to this one deletion, which must ask exactly one
        // question.
        TMessageBoxAnswers yes;
        form->frmControlPanel->bDelete->click();
        EXPECT_EQ(yes.texts.size(), 1u);
    }
    EXPECT_EQ(Rules(0).Count(), 3);
    Select(0);
    form->frmControlPanel->bDown->click();
    EXPECT_EQ(Rules(0).Rule(1)->From, "*@example.net");
    EXPECT_EQ(settings.Items(0)->Rules.Rule(0)->From, "*@example.net") << "the caller's rules wait for OK";
}

TEST_F(ProxySmtpRulesWindowTest, SwitchingProfilesKeepsEachProfilesEdits)
{
    Apply(0, TfrmSMTPRulesEdition::colSource, "info@example.org");
    form->fraProfiles->cbProfiles->setCurrentIndex(1);
    sessiontest::RunEvents(5);
    // Taken while the second profile is on display, so that the tree and the working copy can both
    // be checked as empty.
    const int shown = form->frmRules->TreeRules->topLevelItemCount();
    EXPECT_EQ(Rules(1).Count(), 0) << "an empty list stays empty";
    EXPECT_EQ(shown, 0);
    form->fraProfiles->cbProfiles->setCurrentIndex(0);
    sessiontest::RunEvents(5);
    // Checks the cell as well as the rule: the edit must survive in the working copy and also be
    // drawn again on return.
    EXPECT_EQ(Cell(0, TfrmSMTPRulesEdition::colSource), "info@example.org");
    EXPECT_EQ(Rules(0).Rule(0)->From, "info@example.org");
}

TEST_F(ProxySmtpRulesWindowTest, OkHandsTheWorkingCopyBackAndCancelNothing)
{
    // Cancel runs first because its expected "*@*" is the recipient as downloaded; after the OK
    // pass the settings hold "*@example.com".
    for (bool ok : { false, true }) {
        SCOPED_TRACE(ok);
        // Registered before Execute, which does not return until the window is closed. The handler
        // edits the working copy of the window that Execute opens, not the one made in SetUp.
        AnswerNextModal([ok](QWidget* modal) {
            auto* rules = dynamic_cast<TforSMTPFilterRules*>(modal);
            ASSERT_NE(rules, nullptr);
            rules->frmRules->ApplyCellText(
                *rules->Working().Items(0)->Rules.Rule(0), TfrmSMTPRulesEdition::colDestination, "*@example.com");
            (ok ? rules->bOK : rules->bCancel)->click();
        });
        EXPECT_EQ(TforSMTPFilterRules::Execute(session.get(), profiles, settings, profiles.GetItem(0)), ok);
        EXPECT_EQ(settings.Items(0)->Rules.Rule(0)->To, ok ? "*@example.com" : "*@*");
    }
}

} // namespace

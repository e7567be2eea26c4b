// The FTP proxy window on an emulated appliance: the pages at command
// versions 6 and 7 with and without the modify right, a table of edits with
// the lines each sends and what a new download then shows, the modification
// commands following their group, extra commands refused unless one word,
// the white-list check across profiles, a refused line that cancels the
// activation and keeps the window open, and a reset answered No that keeps
// the edits. With PROXY_PICTURES set, the pages are saved there
// (scripts/render.sh proxy-ftp).

#include "firewall/modules/Proxy/src/fProxyFtp.h"
#include "firewall/modules/Proxy/src/tests/ProxyWindowFixture.h"

#include <QCheckBox>
#include <QTreeWidget>

#include <functional>

namespace {

using proxytest::kActivate;
using proxytest::Lines;

// Drives the real form and judges it from two sides: the lines the appliance received, and the
// settings that a separate download then returns.
class ProxyFtpWindowTest : public proxytest::ProxyWindowTest<TforProxyFtp> {
public:
    // Gives the names in list order, so a comparison checks the order as well as the content.
    std::vector<std::string> Rows(TProxyServerList* list) const
    {
        std::vector<std::string> rows;
        for (int i = 0; i < list->Count(); ++i)
            rows.push_back(list->ObjectAt(i)->GetDisplayName());
        return rows;
    }
    // Downloads into a new model, so a check sees what the appliance stored and not what the form
    // remembers. The mark then moves past these lines so that they are not counted as the next
    // edit's. The returned reference is valid until the next call of Read.
    TProxyFtpProperty& Read(int profile)
    {
        reread = std::make_unique<proxytest::TModel>();
        TZELProxyCmd command(session.get());
        EXPECT_TRUE(command.LoadFtpProfiles(reread->ftp));
        EXPECT_TRUE(command.DownloadFTPConfig(reread->ftpConfig));
        mark = Received().size();
        return *reread->ftpConfig.Items(profile);
    }
    // Owns the model that the reference from Read points into.
    std::unique_ptr<proxytest::TModel> reread;

protected:
    // Extra commands are taken from the test's typed list, so no prompt waits for a user.
    void Prepare(TforProxyFtp& window) override
    {
        window.ExtraCommands->AskExtraCommand = Typed();
    }
};

TEST_F(ProxyFtpWindowTest, OpensAtBothVersionsWithAndWithoutTheModifyRight)
{
    for (const proxytest::TOpening& c : proxytest::kOpenings) {
        // The trace number joins version and right: version 7 with the modify right shows as 71,
        // version 6 without it as 60.
        SCOPED_TRACE(c.version * 10 + c.modify);
        Start(c.version, c.rights);
        EXPECT_EQ(form->tvRubrik->topLevelItemCount(), 8);
        EXPECT_EQ(form->bOK->isEnabled(), c.modify);
        // The expected values come from the fixture's FTP section and its Files profile: state=on,
        // banner=off, MODIFY=Pass, the single extra command XDUP, one server on each list, and the
        // passive and active modes.
        EXPECT_TRUE(form->CbProxyState->isChecked());
        EXPECT_FALSE(form->cbProxyBannerState->isChecked());
        EXPECT_TRUE(form->gbeBlockModifiesCommands->CheckBox().Checked());
        EXPECT_TRUE(form->AntivirusPage->cbInfectedFileDetected->isEnabled()) << "whatever the version";
        EXPECT_EQ(form->ExtraCommands->tlExtraCmdList->topLevelItemCount(), 1);
        EXPECT_EQ(Rows(form->WhiteList), std::vector<std::string> { "ftp.example.net" });
        EXPECT_EQ(Rows(form->BypassList), std::vector<std::string> { "mirror.example.net" });
        EXPECT_EQ(form->cbTransfertModeClient->currentText(), "Passive");
        EXPECT_EQ(form->cbTransfertModeServer->currentText(), "Active");
    }
    // A fresh start makes the pictures independent of the last opening in the loop; 8 is the
    // number of rubrics checked above.
    Start(7);
    Pictures("proxy-ftp", 8);
}

TEST_F(ProxyFtpWindowTest, EachEditSendsItsLinesAndReadsBack)
{
    struct Case {
        const char* what;
        // The edit receives the test itself, so that it can prepare typed or choice before it
        // clicks.
        std::function<void(ProxyFtpWindowTest&)> edit;
        Lines sent;
        std::function<void(const TProxyFtpProperty&)> check;
    };
    // Two cases are less obvious. Changing only the server mode still sends both modes in one
    // line. Clearing the modification box sends MODIFY Block and reads back as CmdModify true, so
    // that field has the opposite sense of the box.
    const Case cases[] = {
        { "banner filtered", [](ProxyFtpWindowTest& t) { t.form->cbProxyBannerState->click(); },
            { "CONFIG PROXY FTP BANNER config=00 on" }, [](const TProxyFtpProperty& p) { EXPECT_TRUE(p.Banner); } },
        { "a generic command blocked", [](ProxyFtpWindowTest& t) { t.form->GenericCommands->SetAuthorization(0, 0); },
            { "CONFIG PROXY FTP CMD config=00 RETR block" },
            [](const TProxyFtpProperty& p) { EXPECT_EQ(p.Commands.Items[0].Action, kFtpActionBlock); } },
        { "an extra command added",
            [](ProxyFtpWindowTest& t) {
                // The answer has to be in place before the click, because the click asks for it.
                // XDUP is already stored, hence the count of 2 afterwards.
                t.typed = { "XCRC" };
                t.form->ExtraCommands->bAddExtra->click();
            },
            { "CONFIG PROXY FTP EXTRACMD ADD config=00 XCRC" },
            [](const TProxyFtpProperty& p) { EXPECT_EQ(p.ExtraCommands.Items.Count(), 2); } },
        { "an authorized server added",
            [](ProxyFtpWindowTest& t) {
                // Two hosts are chosen, but mirror.example.net is already on the bypass list: only
                // ftp2.example.net is sent, and the white list grows from 1 to 2.
                t.choice = { "ftp2.example.net", "mirror.example.net" };
                t.form->WhiteList->bAdd->click();
                // Cleared so that the cases after this one start without a prepared choice.
                t.choice.clear();
            },
            { "CONFIG PROXY FTP SERVER ADD config=00 ftp2.example.net" },
            [](const TProxyFtpProperty& p) { EXPECT_EQ(p.WhiteList.Items.Count(), 2); } },
        { "transfer modes", [](ProxyFtpWindowTest& t) { t.form->cbTransfertModeServer->setCurrentIndex(2); },
            { "CONFIG PROXY FTP MODE config=00 clientMode=passive serverMode=Any" },
            [](const TProxyFtpProperty& p) { EXPECT_EQ(p.ServerMode, kFtpModeAny); } },
        { "modification commands off",
            [](ProxyFtpWindowTest& t) { t.form->gbeBlockModifiesCommands->CheckBox().SetChecked(false); },
            { "CONFIG PROXY FTP CMD config=00 MODIFY Block" },
            [](const TProxyFtpProperty& p) { EXPECT_TRUE(p.CmdModify); } },
    };
    // The appliance starts once and keeps what earlier cases sent. Each case changes a different
    // setting, so the expected lines and counts still hold; a new case on an already changed
    // setting must allow for that.
    Start(7);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open();
        c.edit(*this);
        EXPECT_TRUE(PressOK().empty()) << "no question";
        EXPECT_EQ(form->result(), mrOk);
        // The FTP send always ends with the proxy's state.
        Lines expected = c.sent;
        expected.push_back("CONFIG PROXY FTP STATE on");
        expected.push_back(kActivate);
        // The comparison is exact, so a line sent for a setting that was not edited fails the case
        // too.
        EXPECT_EQ(Sent(), expected);
        c.check(Read(0));
    }
}

TEST_F(ProxyFtpWindowTest, ModificationCommandsFollowTheirGroup)
{
    Start(7);
    // Reads the grid again on each call, since the group box changes the action codes, held as the
    // second value of a row.
    const auto actions = [this] {
        std::vector<int> codes;
        for (const auto& row : form->ModificationCommands->Rows())
            codes.push_back(row.second);
        return codes;
    };
    // With an empty grid the loops below would check nothing and still pass.
    ASSERT_FALSE(actions().empty());
    form->gbeBlockModifiesCommands->CheckBox().SetChecked(false);
    for (int code : actions())
        EXPECT_EQ(code, kFtpActionBlock);
    // Ticking the box again puts every command on filter, not on the action it had before the box
    // was cleared.
    form->gbeBlockModifiesCommands->CheckBox().SetChecked(true);
    for (int code : actions())
        EXPECT_EQ(code, kFtpActionFilter);
}

TEST_F(ProxyFtpWindowTest, CommandsThatCanBypassTheAnalysisAreMarked)
{
    Start(7);
    struct Case {
        const char* command;
        bool warned;
    };
    // The lower-case "rest" checks that the match ignores case; RETR and STOR check that being a
    // transfer command is not enough for a mark.
    const Case cases[] = { { "APPE", true }, { "REST", true }, { "rest", true }, { "MODE", true }, { "RETR", false },
        { "STOR", false } };
    std::vector<TCommandGridRow> rows;
    for (const Case& c : cases)
        rows.push_back({ c.command, kFtpActionPass, "" });
    // Both grids get the same rows, so the mark must depend on the command and not on the grid
    // that shows it.
    for (TProxyCommandGrid* grid : { form->GenericCommands, form->ModificationCommands }) {
        grid->ShowRows(rows);
        for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
            SCOPED_TRACE(cases[row].command);
            EXPECT_EQ(grid->Warned(row), cases[row].warned);
        }
    }
    form->SelectRubric(2);
    Picture("proxy-ftp-warned.png");
}

TEST_F(ProxyFtpWindowTest, AnExtraCommandIsOneWordOfPrintableCharacters)
{
    struct Case {
        const char* typed;
        bool kept;
    };
    // " XCRC " is refused and not trimmed, unlike in the SMTP window, where SmtpExtraCommand would
    // turn it into XCRC.
    const Case cases[] = { { "XCRC", true }, { " XCRC ", false }, { "X Y", false }, { "", false },
        { "SITE\tEXEC", false }, { "XMD5", true } };
    Start(7);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Accepted words stay in the form from case to case, so the count is taken anew: it goes
        // from 1 to 2 with the first XCRC and to 3 with XMD5.
        const int before = form->ExtraCommands->tlExtraCmdList->topLevelItemCount();
        typed = { c.typed };
        TMessageBoxAnswers answers;
        form->ExtraCommands->Add();
        EXPECT_EQ(form->ExtraCommands->tlExtraCmdList->topLevelItemCount(), before + (c.kept ? 1 : 0));
        // A refused word must also raise a message, and an accepted one must raise none.
        EXPECT_EQ(answers.texts.empty(), c.kept);
    }
}

TEST_F(ProxyFtpWindowTest, AnEmptyWhiteListIsRefusedOnlyWhileTheProxyIsOn)
{
    Start(7);
    // Profile 1 has no server in the fixture. Going back to profile 0 before pressing OK shows
    // that the check covers profiles that are not on screen.
    ShowProfile(1);
    form->WhiteList->gbAcceptServerList->CheckBox().SetChecked(true);
    ShowProfile(0);
    EXPECT_EQ(PressOK(), std::vector<QString> { "You must select at least one host to activate the server whitelist" });
    EXPECT_TRUE(form->isVisible());
    // The refusal brings the user to the place to correct: the profile with the empty list, on its
    // servers page.
    EXPECT_EQ(form->fraProfiles->cbProfiles->currentIndex(), 1);
    EXPECT_EQ(form->pcDetails->currentWidget(), form->tsAuthorizedServer);
    EXPECT_TRUE(Sent().empty());
    // With the proxy off the same empty list is accepted, and its state is still sent as on for
    // config=01.
    form->CbProxyState->click();
    EXPECT_TRUE(PressOK().empty());
    EXPECT_EQ(form->result(), mrOk);
    EXPECT_EQ(Sent(), (Lines { "CONFIG PROXY FTP SERVER STATE config=01 on", "CONFIG PROXY FTP STATE off", kActivate }));
}

TEST_F(ProxyFtpWindowTest, ARefusedLineCancelsTheActivationAndKeepsTheWindowOpen)
{
    // The refusal is set on the extra command's line, which follows the banner's, so one line has
    // already been accepted when the send breaks off.
    Start(7, {}, true, "CONFIG PROXY FTP EXTRACMD ADD");
    form->cbProxyBannerState->click();
    typed = { "XCRC" };
    form->ExtraCommands->Add();
    PressOK();
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(form->cbProxyBannerState->isChecked());
    EXPECT_EQ(form->ExtraCommands->tlExtraCmdList->topLevelItemCount(), 2);
    // Sending stops at the refused line: no proxy state follows, and the cancel takes the place of
    // the activation.
    EXPECT_EQ(Sent(),
        (Lines { "CONFIG PROXY FTP BANNER config=00 on", "CONFIG PROXY FTP EXTRACMD ADD config=00 XCRC",
            "CONFIG PROXY ACTIVATE CANCEL" }));
}

TEST_F(ProxyFtpWindowTest, AResetAnsweredNoKeepsTheEdits)
{
    Start(7);
    form->cbProxyBannerState->click();
    {
        // The inner block ends the No answers before the object that answers Yes is created.
        TMessageBoxAnswers no(false);
        form->fraProfiles->butProfileReset->click();
        EXPECT_EQ(no.texts, std::vector<QString> { "Reset profile Files to default ?" });
    }
    EXPECT_TRUE(form->cbProxyBannerState->isChecked());
    EXPECT_TRUE(Sent().empty());
    TMessageBoxAnswers yes;
    form->fraProfiles->butProfileReset->click();
    const Lines sent = Sent();
    ASSERT_GE(sent.size(), 3u);
    // Only the start is compared: the reset, its activation and the first line of the new
    // download. How many lines the download then needs is left open.
    EXPECT_EQ(Lines(sent.begin(), sent.begin() + 3),
        (Lines { "CONFIG PROXY FTP DEFAULT config=00", kActivate, "CONFIG PROXY FTP SHOW config=00" }));
    // The box is compared with the downloaded settings and not with a fixed value, so the test
    // does not depend on what the appliance takes as default.
    EXPECT_EQ(form->cbProxyBannerState->isChecked(), form->Configuration().Items(0)->Banner) << "shown again";
}

} // namespace

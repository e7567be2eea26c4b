// The SMTP proxy window on an emulated appliance: the pages at command
// versions 6 and 7 with and without the modify right, the limits as shown, a
// table of edits with the lines each sends and what a new download then
// shows, the questions that ask for MAIL and RCPT to be filtered, extra
// commands made into command words, the filter rules window opened from its
// rubric and sent with the settings, and a refused send that keeps the
// window open. With PROXY_PICTURES set, the pages are saved there
// (scripts/render.sh proxy-smtp).

#include "firewall/modules/Proxy/src/FSmtpRuleFilter.h"
#include "firewall/modules/Proxy/src/FraSMTPFilter.h"
#include "firewall/modules/Proxy/src/fProxySmtp.h"
#include "firewall/modules/Proxy/src/tests/ProxyWindowFixture.h"
#include "firewall/modules/frames/src/FrRulesControlPanel.h"

#include "compo/TavrikEdit.h"

#include <QCheckBox>
#include <QSpinBox>
#include <QToolButton>
#include <QTreeWidget>

#include <functional>

namespace {

using proxytest::kActivate;
using proxytest::Lines;

// Converts to std::string so that the box texts can be compared with Lines.
Lines Plain(const std::vector<QString>& texts)
{
    Lines lines;
    for (const QString& text : texts)
        lines.push_back(text.toStdString());
    return lines;
}

// The first SMTP profile with every generic command listed and MAIL and
// RCPT filtered, so that sending asks nothing.
std::string FilteredArea()
{
    std::string area = proxytest::kProxy;
    // Must match the command lines of proxytest::kProxy exactly, odd blanks around the first
    // equals sign included, or the replace below throws std::out_of_range.
    const std::string from = "cmd=HELO = Pass\ncmd=VRFY=Block\ncmd=EXPN=Filter\n";
    std::string commands;
    // Takes the commands from the product's own table, so that none is left unlisted; a command
    // the list lacks would show as Block. VRFY and EXPN keep the words they have in the fixture's
    // area.
    for (const TProxyCommandRow& row : kSmtpCommands) {
        const std::string command = row.Command;
        const char* word = command == "VRFY" ? "Block"
            : command == "MAIL" || command == "RCPT" || command == "EXPN" ? "Filter" : "Pass";
        commands += "cmd=" + command + "=" + word + "\n";
    }
    area.replace(area.find(from), from.size(), commands);
    return area;
}

// By default the window opens on the area from FilteredArea, so OK asks only whether to send.
// Tests about the MAIL and RCPT questions, or about commands missing from the list, pass the plain
// area instead.
class ProxySmtpWindowTest : public proxytest::ProxyWindowTest<TforProxySMTP> {
public:
    void Start(int version = 7, std::vector<std::string> rights = {}, const std::string& refused = {},
        const std::string& area = FilteredArea())
    {
        ProxyWindowTest::Start(version, std::move(rights), true, refused, area);
    }
    // Downloads the profile again into a new model, to show what the appliance holds rather than
    // what the window does. The reference points into reread and is invalid after the next call.
    TProxySMTPProperty& Read(int profile)
    {
        reread = std::make_unique<proxytest::TModel>();
        TZELProxyCmd command(session.get());
        EXPECT_TRUE(command.LoadSmtpProfiles(reread->smtp));
        EXPECT_TRUE(command.DownloadSMTPConfig(reread->smtpList));
        // Moves the mark past the download's own lines, so that the next look at what was sent
        // starts after them.
        mark = Received().size();
        return *reread->smtpList.Items(profile);
    }
    std::vector<std::string> ExtraRows() const
    {
        std::vector<std::string> rows;
        for (const std::string& command : form->ExtraCommands->Stored())
            rows.push_back(command);
        return rows;
    }
    // Opens the filter rules window from its rubric; edit runs in it, then OK or Cancel.
    bool EditRules(const std::function<void(TforSMTPFilterRules&)>& edit, bool ok = true)
    {
        // Stays false when no rules window appears, so the caller's ASSERT_TRUE catches a rubric
        // that opens nothing.
        bool opened = false;
        // Set up before the rubric is selected, because selecting it opens the modal window and
        // the handler has to be waiting by then.
        AnswerNextModal([&](QWidget* modal) {
            auto* rules = dynamic_cast<TforSMTPFilterRules*>(modal);
            ASSERT_NE(rules, nullptr);
            opened = true;
            edit(*rules);
            (ok ? rules->bOK : rules->bCancel)->click();
        });
        form->SelectRubric(TforProxySMTP::kFiltersRubric);
        Settle();
        return opened;
    }
    std::unique_ptr<proxytest::TModel> reread;

protected:
    void Prepare(TforProxySMTP& window) override
    {
        // Replaces the prompt for an extra command, so that the Add and Modify buttons take their
        // text from the test's typed list instead of waiting for input.
        window.ExtraCommands->AskExtraCommand = Typed();
    }
};

TEST(SmtpExtraCommandTest, TypedTextBecomesACommandWord)
{
    struct Case {
        const char* typed;
        bool upperCase;
        const char* command;
    };
    // Letters, digits, hyphen and underscore stay, while blanks, tabs, other punctuation and the
    // byte 0xE9 are dropped. Letters are raised only when asked for, so "Xforward now" becomes
    // "Xforwardnow". Text with nothing usable gives an empty word.
    const Case cases[] = {
        { "  x!client ", true, "XCLIENT" },
        { "8bit-mime_2", true, "8BIT-MIME_2" },
        { "!?.;", true, "" },
        { "Xforward now", false, "Xforwardnow" },
        { "ATRN\t", false, "ATRN" },
        { "caf\xe9", true, "CAF" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(SmtpExtraCommand(c.typed, c.upperCase), c.command);
    }
}

TEST_F(ProxySmtpWindowTest, OpensAtBothVersionsWithAndWithoutTheModifyRight)
{
    for (const proxytest::TOpening& c : proxytest::kOpenings) {
        // Puts both values in one number: version 7 with the modify right traces as 71, version 6
        // without it as 60.
        SCOPED_TRACE(c.version * 10 + c.modify);
        // Uses the plain area, whose command list is incomplete, to see how a missing command is
        // shown.
        Start(c.version, c.rights, {}, proxytest::kProxy);
        EXPECT_EQ(form->tvRubrik->topLevelItemCount(), 8);
        EXPECT_EQ(form->bOK->isEnabled(), c.modify);
        EXPECT_EQ(form->fraProfiles->butProfileReset->isEnabled(), c.modify);
        EXPECT_TRUE(form->cbEnableSmtpProxy->isChecked());
        EXPECT_TRUE(form->CbDataSizeLimite->isChecked());
        EXPECT_EQ(form->edMaxData->value(), 10240);
        EXPECT_EQ(form->edMaxRecipent->value(), 50);
        EXPECT_EQ(form->Commands->dxtlGenericCommand->topLevelItemCount(), 20);
        // The authorizations are numbered 0 for Pass, 1 for Filter and 2 for Block.
        EXPECT_EQ(form->Commands->Authorization(0), 0) << "HELO";
        EXPECT_EQ(form->Commands->Authorization(3), 2) << "a command the list lacks shows Block";
        EXPECT_EQ(ExtraRows(), std::vector<std::string> { "XCLIENT" });
        EXPECT_EQ(form->Servers->Count(), 2);
        EXPECT_EQ(form->ExternalProxy->btExternalProxyObjectHost->Object(), Object("relay"));
        EXPECT_EQ(form->AntivirusPage->cbInfectedFileDetected->isEnabled(), c.version >= 7);
    }
    // Works on the window left by the last opening. With the limits off, the number boxes still
    // show 5120 and 10, so the check boxes tell whether a limit applies, not the numbers.
    ShowProfile(1);
    EXPECT_FALSE(form->CbDataSizeLimite->isChecked()) << "no limit";
    EXPECT_EQ(form->edMaxData->value(), 5120);
    EXPECT_FALSE(form->CbRecipientsNumberLimit->isChecked());
    EXPECT_EQ(form->edMaxRecipent->value(), 10);
    EXPECT_FALSE(form->edMaxRecipent->isEnabled());

    // Opened afresh so that the pictures show the first profile and not the one just switched to.
    Start(7);
    Pictures("proxy-smtp", 7);
}

TEST_F(ProxySmtpWindowTest, EachEditSendsItsLinesAndReadsBack)
{
    struct Case {
        const char* what;
        std::function<void(ProxySmtpWindowTest&)> edit;
        Lines sent;
        std::function<void(const TProxySMTPProperty&)> check;
    };
    // The cases run in order on one appliance, and each starts from what the one before it left.
    // That is why the bandwidth line still says CheckSpam=off from the first case, and why
    // modifying an extra command also removes and adds X-TRACE. Moving a case or dropping one
    // changes the lines expected of later ones.
    const Case cases[] = {
        { "spam check off",
            [](ProxySmtpWindowTest& t) { t.form->cbCheckSpam->click(); },
            { "CONFIG PROXY smtp ADVANCED config=00 qos=0 CheckSpam=off" },
            [](const TProxySMTPProperty& p) { EXPECT_FALSE(p.CheckSpam); } },
        { "no data size limit, 20 recipients",
            [](ProxySmtpWindowTest& t) {
                // The click clears the limit, which is sent as MaxData=0. Both limits share one
                // line, so changing either sends the two values together.
                t.form->CbDataSizeLimite->click();
                t.form->edMaxRecipent->setValue(20);
            },
            { "CONFIG PROXY SMTP LIMIT config=00  MaxRcpt=20 MaxData=0" },
            [](const TProxySMTPProperty& p) { EXPECT_TRUE(p.MaxDataSize == 0 && p.MaxRecipient == 20); } },
        { "VRFY passed",
            [](ProxySmtpWindowTest& t) { t.form->Commands->SetAuthorization(8, 0); },
            { "CONFIG PROXY smtp CMD config=00 VRFY Pass" },
            [](const TProxySMTPProperty& p) { EXPECT_NE(p.CmdList.IndexOf("VRFY=Pass"), -1); } },
        { "an extra command typed loosely",
            [](ProxySmtpWindowTest& t) {
                // The extra commands are sent as a whole: one REMOVE for each old entry, then one
                // ADD for each new one, so the unchanged XCLIENT appears in both. A new command is
                // also raised to upper case.
                t.typed = { " x-trace! " };
                t.form->ExtraCommands->bAddExtra->click();
            },
            { "CONFIG PROXY SMTP EXTRACMD REMOVE config=00 XCLIENT", "CONFIG PROXY SMTP EXTRACMD ADD config=00 XCLIENT",
                "CONFIG PROXY SMTP EXTRACMD ADD config=00 X-TRACE" },
            [](const TProxySMTPProperty& p) { EXPECT_EQ(p.ExtraCmdList.Count(), 2); } },
        { "the extra command modified keeps its case and loses the blank",
            [](ProxySmtpWindowTest& t) {
                // Modify works on the current row, here XCLIENT. The entry keeps its place, so
                // Xclientnow is added before X-TRACE and reads back at index 0.
                auto* list = t.form->ExtraCommands->tlExtraCmdList;
                list->setCurrentItem(list->topLevelItem(0));
                t.typed = { "Xclient now" };
                t.form->ExtraCommands->bModifyExtra->click();
            },
            { "CONFIG PROXY SMTP EXTRACMD REMOVE config=00 XCLIENT", "CONFIG PROXY SMTP EXTRACMD REMOVE config=00 X-TRACE",
                "CONFIG PROXY SMTP EXTRACMD ADD config=00 Xclientnow", "CONFIG PROXY SMTP EXTRACMD ADD config=00 X-TRACE" },
            [](const TProxySMTPProperty& p) { EXPECT_EQ(p.ExtraCmdList.IndexOf("Xclientnow"), 0); } },
        { "bandwidth 1500 Kbit/s",
            [](ProxySmtpWindowTest& t) {
                t.form->Qos->gbQos->CheckBox().SetChecked(true);
                // Index 0 selects Kbit/s, counted in thousands: 1500 becomes qos=1500000, and the
                // value reads back in bits.
                t.form->Qos->cbUnity->setCurrentIndex(0);
                t.form->Qos->ediQOS->setText("1500");
            },
            { "CONFIG PROXY smtp ADVANCED config=00 qos=1500000 CheckSpam=off" },
            [](const TProxySMTPProperty& p) { EXPECT_EQ(p.QoS, 1500000); } },
    };
    Start(7);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Opens a new window on the same appliance, so the settings sent by the previous case are
        // what this one edits.
        Open();
        c.edit(*this);
        const std::vector<QString> boxes = PressOK();
        // Must be the only question. Stopping here on any other box keeps a send that was not
        // confirmed from being compared line by line.
        ASSERT_EQ(Plain(boxes), Lines { "Send this configuration to the Firewall ?" });
        EXPECT_EQ(form->result(), mrOk);
        Lines expected = c.sent;
        // Every successful send is closed by a single activation, so the cases list only the lines
        // in front of it.
        expected.push_back(kActivate);
        EXPECT_EQ(Sent(), expected);
        // Comes after the check of the sent lines, because Read moves the mark past them.
        c.check(Read(0));
    }
}

TEST_F(ProxySmtpWindowTest, SendingAsksForMailAndRcptToBeFiltered)
{
    struct Case {
        const char* what;
        std::string area;
        bool recipientLimit;
        bool yes;
        Lines asked;
        int rcpt, mail;
    };
    const std::string rcpt = "If you want to control recipient, RCPT command must be set \"Filter\".\nDo you want it to be modified ?";
    const std::string mail = "If you want to control recipient, MAIL command must be set \"Filter\".\nDo you want it to be modified ?";
    const std::string send = "Send this configuration to the Firewall ?";
    // Puts a rule that blocks everything in first place. The rules then no longer call for MAIL
    // and RCPT to be filtered, and with no recipient limit either, nothing but the send question
    // is left.
    std::string defaultFirst = proxytest::kProxy;
    const std::string firstRule = "rule=status=on action=pass from=*@example.net to=*@*\n";
    defaultFirst.replace(defaultFirst.find(firstRule), firstRule.size(), "rule=status=on action=block from=*@* to=*@*\n");
    // In the plain area neither MAIL nor RCPT is listed, so both start as Block, 2. Yes turns them
    // into Filter, 1, and no leaves them at 2; the send question follows either way. When both are
    // filtered already, a recipient limit raises no question.
    const Case cases[] = {
        { "rules and a limit, yes", proxytest::kProxy, true, true, { rcpt, mail, send }, 1, 1 },
        { "rules without a limit, no", proxytest::kProxy, false, false, { rcpt, mail, send }, 2, 2 },
        { "the block-everything rule first, no limit", defaultFirst, false, true, { send }, 2, 2 },
        { "filtered already", FilteredArea(), true, true, { send }, 1, 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start(7, {}, {}, c.area);
        // The area sets a limit of 50 recipients, so the box starts checked and is clicked only
        // when the case wants it otherwise.
        if (form->CbRecipientsNumberLimit->isChecked() != c.recipientLimit)
            form->CbRecipientsNumberLimit->click();
        // Gives the window something to send: OK on unchanged settings asks nothing, and the
        // questions would never come up.
        form->cbWelcomeMsgFiltered->click();
        TMessageBoxAnswers answers(c.yes);
        form->bOK->click();
        Settle();
        // The order counts: RCPT is asked about before MAIL, and the send question comes last.
        EXPECT_EQ(Plain(answers.texts), c.asked);
        EXPECT_EQ(form->Commands->Authorization(TforProxySMTP::kRcptRow), c.rcpt);
        EXPECT_EQ(form->Commands->Authorization(TforProxySMTP::kMailRow), c.mail);
    }
}

TEST_F(ProxySmtpWindowTest, ANewExtraCommandAlreadyListedFocusesItsRow)
{
    Start(7);
    // One entry for each Add below. "xclient" is raised to XCLIENT and found in the list, so its
    // row gets the focus; "!!" leaves an empty word.
    typed = { "xclient", "!!" };
    form->ExtraCommands->Add();
    EXPECT_EQ(ExtraRows(), std::vector<std::string> { "XCLIENT" });
    EXPECT_EQ(form->ExtraCommands->tlExtraCmdList->currentItem()->text(0), "XCLIENT");
    form->ExtraCommands->Add();
    EXPECT_EQ(ExtraRows(), std::vector<std::string> { "XCLIENT" }) << "punctuation alone adds nothing";
}

TEST_F(ProxySmtpWindowTest, ConfirmedRulesAreSentWithTheSettings)
{
    Start(7);
    ASSERT_TRUE(EditRules([](TforSMTPFilterRules& rules) {
        EXPECT_EQ(rules.frmRules->TreeRules->topLevelItemCount(), 3);
        // Moves the blocking rule for spam@* to the top and then changes its sender there, so one
        // send has to carry both a new order and a new text.
        rules.frmRules->TreeRules->setCurrentItem(rules.frmRules->TreeRules->topLevelItem(1));
        rules.frmRules->TreeRules->topLevelItem(1)->setSelected(true);
        rules.frmControlPanel->bUp->click();
        rules.frmRules->ApplyCellText(*rules.Working().Items(0)->Rules.Rule(0), TfrmSMTPRulesEdition::colSource,
            "postmaster@example.com");
    }));
    EXPECT_EQ(form->tvRubrik->currentItem(), form->tvRubrik->topLevelItem(0)) << "the general page comes back";
    // The confirmed rules reach the window's settings at once, before anything has been sent.
    const TSmtpRuleList& rules = form->Settings().Items(0)->Rules;
    ASSERT_EQ(rules.Count(), 3);
    EXPECT_EQ(rules.Rule(0)->From, "postmaster@example.com");
    EXPECT_EQ(rules.Rule(1)->From, "*@example.net");

    EXPECT_EQ(Plain(PressOK()), Lines { "Send this configuration to the Firewall ?" });
    EXPECT_EQ(form->result(), mrOk);
    const Lines sent = Sent();
    ASSERT_FALSE(sent.empty());
    // Settings and rules go out as one change, so there must be exactly one activation, after all
    // the other lines.
    EXPECT_EQ(std::count(sent.begin(), sent.end(), kActivate), 1);
    EXPECT_EQ(sent.back(), kActivate);
    const TSmtpRuleList& back = Read(0).Rules;
    ASSERT_EQ(back.Count(), 3);
    EXPECT_EQ(back.Rule(0)->From, "postmaster@example.com");
    // The action still being block shows that the second rule was really moved, not just that the
    // first one got a new sender.
    EXPECT_EQ(back.Rule(0)->Action, kSmtpActionBlock);
    EXPECT_EQ(back.Rule(1)->From, "*@example.net");
    EXPECT_EQ(back.Rule(2)->To, "boss@example.net");
}

TEST_F(ProxySmtpWindowTest, ARuleListMayBeEmptyAndItsOnlyRuleGoesWithOneRemove)
{
    // Has to match the rules in the area exactly, since the replace further down finds them by
    // this text.
    const std::string rules = "rule=status=on action=pass from=*@example.net to=*@*\n"
                              "rule=status=on action=block from=spam@* to=*@*\n"
                              "rule=status=off action=pass from=none to=boss@example.net\n";
    struct Case {
        const char* what;
        const char* kept; // the rules the profile holds
        bool removeOne;
        Lines filterLines;
    };
    // An empty kept text leaves the profile with no rule at all. For the single rule one REMOVE of
    // ruleid=1 is enough, and no ADD may follow it.
    const Case cases[] = {
        { "an empty profile", "", false, {} },
        { "the only rule deleted", "rule=status=on action=block from=spam@* to=*@*\n", true,
            { "CONFIG PROXY SMTP FILTER REMOVE config=00 ruleid=1" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string area = FilteredArea();
        area.replace(area.find(rules), rules.size(), c.kept);
        Start(7, {}, {}, area);
        ASSERT_TRUE(EditRules([&](TforSMTPFilterRules& window) {
            QTreeWidget* tree = window.frmRules->TreeRules;
            ASSERT_EQ(tree->topLevelItemCount(), c.removeOne ? 1 : 0);
            if (c.removeOne) {
                tree->setCurrentItem(tree->topLevelItem(0));
                tree->topLevelItem(0)->setSelected(true);
                window.frmRules->DeleteSelection(false);
                EXPECT_EQ(tree->topLevelItemCount(), 0);
            }
            // Holds for both cases: neither opening an empty list nor deleting its last rule may
            // put a default rule in its place.
            EXPECT_EQ(window.Working().Items(0)->Rules.Count(), 0) << "no rule made up";
        }));
        PressOK();
        // Keeps only the FILTER lines, so the activation sent after a deletion does not count. The
        // empty profile must give none.
        Lines filter;
        for (const std::string& line : Sent())
            if (line.find(" FILTER ") != std::string::npos)
                filter.push_back(line);
        EXPECT_EQ(filter, c.filterLines);
        EXPECT_EQ(Read(0).Rules.Count(), 0);
        // Each case needs an appliance with its own rules, so this one is taken down before the
        // next Start.
        TearDown();
    }
}

TEST_F(ProxySmtpWindowTest, CancelledRulesChangeNothing)
{
    Start(7);
    ASSERT_TRUE(EditRules(
        [](TforSMTPFilterRules& rules) { rules.frmRules->DeleteSelection(false); }, false));
    EXPECT_EQ(form->Settings().Items(0)->Rules.Count(), 3);
    // Without a change OK asks nothing and sends nothing, and the result is mrAbort rather than
    // mrOk.
    EXPECT_TRUE(PressOK().empty()) << "nothing changed";
    EXPECT_EQ(form->result(), mrAbort);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(ProxySmtpWindowTest, ARefusedSendKeepsTheWindowOpen)
{
    Start(7, {}, "CONFIG PROXY smtp BANNER");
    form->cbWelcomeMsgFiltered->click();
    PressOK();
    EXPECT_TRUE(form->isVisible());
    // The user's edit stays in the window after the refusal, so it can be sent again without being
    // retyped.
    EXPECT_FALSE(form->cbWelcomeMsgFiltered->isChecked());
    // The very first line is refused, so no change is pending on the appliance and not even
    // ACTIVATE CANCEL follows. The cancel is sent when earlier lines had been accepted.
    EXPECT_EQ(Sent(), Lines { "CONFIG PROXY smtp BANNER config=00 off" }) << "nothing accepted, nothing activated";
}

} // namespace

// The POP3 proxy window on an emulated appliance: the pages at command
// versions 6 and 7 with and without the modify right, a table of edits with
// the lines each sends and what a new download then shows, the command
// grid's "Change all", the authorized server list's limit and questions, and
// a refused send that keeps the window open. With PROXY_PICTURES set, the
// pages are saved there (scripts/render.sh proxy-http renders them too).

#include "firewall/modules/Proxy/src/fProxyPop3.h"
#include "firewall/modules/Proxy/src/tests/ProxyWindowFixture.h"

#include "compo/TavrikEdit.h"

#include <QCheckBox>
#include <QTreeWidget>

#include <functional>

namespace {

using proxytest::kActivate;
using proxytest::Lines;

// The first POP3 profile with every generic command listed.
std::string Pop3Area()
{
    // Works on a copy of the shared configuration text, so other tests keep the original.
    std::string area = proxytest::kProxy;
    // This text must occur in the shared configuration exactly as written. If it does not, find
    // returns npos and replace throws std::out_of_range.
    const std::string from = "cmd=USER=Pass\ncmd=APOP=Block\n";
    std::string commands;
    // Each generic command gets its own line, all Pass but APOP. That gives the grid one row,
    // number 4, with a different word to check.
    for (const TProxyCommandRow& row : kPop3Commands)
        commands += std::string("cmd=") + row.Command + "=" + (std::string(row.Command) == "APOP" ? "Block" : "Pass")
            + "\n";
    area.replace(area.find(from), from.size(), commands + "serverstate=on\n");
    return area;
}

// Adds the POP3 configuration to the shared window fixture, along with a second download that
// bypasses the window, so a test can compare what the appliance holds with what was edited.
class ProxyPop3WindowTest : public proxytest::ProxyWindowTest<TforProxyPOP3> {
public:
    // A non-empty refused text names the command that the emulated appliance turns down.
    void Start(int version = 7, std::vector<std::string> rights = {}, const std::string& refused = {})
    {
        ProxyWindowTest::Start(version, std::move(rights), true, refused, Pop3Area());
    }
    std::vector<std::string> ServerRows() const
    {
        std::vector<std::string> rows;
        for (int i = 0; i < form->Servers->Count(); ++i)
            rows.push_back(form->Servers->ObjectAt(i)->GetDisplayName());
        return rows;
    }
    // Downloads the configuration again into a new model, so the checks look at what the appliance
    // stored and not at the window's own copy. The profiles are loaded first, then their settings.
    // The reference it returns is good until the next call.
    TProxyPop3Property& Read(int profile)
    {
        // Kept in a member because the returned property lives inside it; replacing it here ends
        // the earlier one.
        reread = std::make_unique<proxytest::TModel>();
        TZELProxyCmd command(session.get());
        EXPECT_TRUE(command.LoadPop3Profiles(reread->pop3));
        EXPECT_TRUE(command.DownloadPOP3Config(reread->pop3List));
        // Steps over the lines of this download, so they are not taken for part of a later send.
        mark = Received().size();
        return *reread->pop3List.Items(profile);
    }
    std::unique_ptr<proxytest::TModel> reread;
};

// The codes are 0 for Pass, 1 for Filter and 2 for Block. An unknown or empty word ends at 2, so
// "refuse" is read as 2 and written back as "Block".
TEST(ProxyAuthorizationTest, WordsReadWithoutCaseAndOtherWordsBlock)
{
    struct Case {
        const char* word;
        int code;
        const char* sent;
    };
    const Case cases[] = {
        { "Pass", 0, "Pass" }, { "filter", 1, "Filter" }, { "FILTER", 1, "Filter" }, { "Block", 2, "Block" },
        { "refuse", 2, "Block" }, { "", 2, "Block" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(AuthorizationCode(c.word), c.code);
        EXPECT_STREQ(AuthorizationWord(AuthorizationCode(c.word)), c.sent);
    }
}

TEST_F(ProxyPop3WindowTest, OpensAtBothVersionsWithAndWithoutTheModifyRight)
{
    for (const proxytest::TOpening& c : proxytest::kOpenings) {
        // The trace number joins both conditions: 71 is version 7 with the modify right, 60 is
        // version 6 without it.
        SCOPED_TRACE(c.version * 10 + c.modify);
        Start(c.version, c.rights);
        EXPECT_EQ(form->tvRubrik->topLevelItemCount(), 6);
        // Without the modify right the window still opens and shows everything, but OK and the
        // profile reset are disabled.
        EXPECT_EQ(form->bOK->isEnabled(), c.modify);
        EXPECT_EQ(form->fraProfiles->butProfileReset->isEnabled(), c.modify);
        EXPECT_FALSE(form->cbEnablePop3Proxy->isChecked());
        EXPECT_FALSE(form->gbMiscOptions->isEnabled()) << "the proxy is off";
        EXPECT_EQ(form->Commands->dxtlGenericCommand->topLevelItemCount(), 16);
        // Row 4 is APOP, the one command the test configuration blocks; column 1 holds its
        // authorization.
        EXPECT_EQ(form->Commands->dxtlGenericCommand->topLevelItem(4)->text(1), "Block");
        EXPECT_EQ(ServerRows(), std::vector<std::string> { "pop.example.net" });
        EXPECT_EQ(form->ExternalProxy->btExternalProxyObjectHost->Object(), Object("pop-relay"));
        EXPECT_EQ(form->AntivirusPage->labPostProcessing->text(), "25% for each mail");
    }
    Start(7);
    // The options are disabled while the proxy is off, so it is switched on before the six pages
    // are pictured.
    form->cbEnablePop3Proxy->click();
    Pictures("proxy-pop3", 6);
}

// The rows run one after another on the same appliance, and each builds on what the earlier ones
// stored. That is why the bandwidth row expects CheckSpam=on, which the first row set. Moving or
// removing a row changes the lines expected of later ones.
TEST_F(ProxyPop3WindowTest, EachEditSendsItsLinesAndReadsBack)
{
    struct Case {
        const char* what;
        std::function<void(ProxyPop3WindowTest&)> edit;
        Lines sent;
        std::function<void(const TProxyPop3Property&)> check;
    };
    const Case cases[] = {
        // The stored 100 bit/s cannot be shown in either unit: it goes back as read.
        { "banner hidden and spam checked",
            [](ProxyPop3WindowTest& t) {
                // The two boxes belong to different commands, so one visit to the window sends two
                // lines.
                t.form->cbWelcomeMsgFiltered->click();
                t.form->cbCheckSpam->click();
            },
            { "CONFIG PROXY pop3 BANNER config=00 on", "CONFIG PROXY pop3 ADVANCED config=00 qos=100 CheckSpam=on" },
            [](const TProxyPop3Property& p) { EXPECT_TRUE(p.WelcomeMsgFiltering && p.CheckSpam); } },
        { "bandwidth 2 Mbit/s",
            [](ProxyPop3WindowTest& t) {
                // The rate is typed in Mbit/s and sent in bit/s: 2 becomes 2000000.
                t.form->Qos->gbQos->CheckBox().SetChecked(true);
                t.form->Qos->ediQOS->setText("2");
            },
            { "CONFIG PROXY pop3 ADVANCED config=00 qos=2000000 CheckSpam=on" },
            [](const TProxyPop3Property& p) { EXPECT_EQ(p.QoS, 2000000); } },
        { "one command filtered",
            [](ProxyPop3WindowTest& t) { t.form->Commands->SetAuthorization(9, 1); },
            { "CONFIG PROXY pop3 CMD config=00 RETR Filter" },
            [](const TProxyPop3Property& p) { EXPECT_NE(p.CmdList.IndexOf("RETR=Filter"), -1); } },
        { "external proxy's service",
            [](ProxyPop3WindowTest& t) { t.Choose(t.form->ExternalProxy->btExternalProxyObjectService, "http"); },
            { "CONFIG PROXY pop3 EXTERNAL config=00 host=pop-relay port=http" },
            [](const TProxyPop3Property& p) { EXPECT_EQ(p.ProxyPort, "http"); } },
        { "a server added",
            [](ProxyPop3WindowTest& t) {
                // The object chooser answers with this name, and it is cleared afterwards so that
                // no later chooser gets it. The list is sent whole, so one new server makes three
                // lines: the old entry removed, then added again, then the new one.
                t.choice = { "mail.example.org" };
                t.form->Servers->bAdd->click();
                t.choice.clear();
            },
            { "CONFIG PROXY pop3 SERVER REMOVE config=00 pop.example.net",
                "CONFIG PROXY pop3 SERVER ADD config=00 pop.example.net",
                "CONFIG PROXY pop3 SERVER ADD config=00 mail.example.org" },
            [](const TProxyPop3Property& p) { EXPECT_EQ(p.AuthorizedServerList.Count(), 2); } },
        { "virus check off",
            [](ProxyPop3WindowTest& t) { t.form->AntivirusPage->cbCheckForVirus->click(); },
            { "CONFIG PROXY pop3 ANTIVIRUS config=00 checkvirus=off OnFailedPolicy=Block OnInfectedPolicy=Block" },
            [](const TProxyPop3Property& p) { EXPECT_FALSE(p.CheckVirus); } },
    };
    Start(7);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open();
        // The proxy starts off and its options cannot be edited until it is on. Where this row has
        // to switch it on, a STATE line is expected ahead of the row's own lines.
        const bool wasOff = !form->cbEnablePop3Proxy->isChecked();
        if (wasOff)
            form->cbEnablePop3Proxy->click();
        c.edit(*this);
        const std::vector<QString> boxes = PressOK();
        // Stops here if no question was asked, since back() on an empty vector is undefined.
        ASSERT_FALSE(boxes.empty());
        EXPECT_EQ(boxes.back(), "Send this configuration to the Firewall ?");
        EXPECT_EQ(form->result(), mrOk);
        Lines expected;
        if (wasOff)
            expected.push_back("CONFIG PROXY pop3 STATE on");
        expected.insert(expected.end(), c.sent.begin(), c.sent.end());
        expected.push_back(kActivate);
        EXPECT_EQ(Sent(), expected);
        // Reads the settings back from the appliance, which shows that the lines were stored as
        // well as sent.
        c.check(Read(0));
    }
}

TEST_F(ProxyPop3WindowTest, ChangeAllAsksFirst)
{
    Start(7);
    form->cbEnablePop3Proxy->click();
    {
        // Answers No to each question while it is in scope. The block ends it before the Yes
        // answers begin below.
        TMessageBoxAnswers no(false);
        form->Commands->ChangeAll(2);
        EXPECT_EQ(no.texts, std::vector<QString> { "Apply Authorization to all commands ?" });
    }
    EXPECT_EQ(form->Commands->Authorization(0), 0) << "No leaves every row";
    TMessageBoxAnswers yes;
    form->Commands->ChangeAll(1);
    // Sixteen rows, including APOP, which was on Block before.
    for (int row = 0; row < 16; ++row)
        EXPECT_EQ(form->Commands->Authorization(row), 1);
}

TEST_F(ProxyPop3WindowTest, TheServerListStopsAtFiftyAndAsksBeforeRemoving)
{
    Start(7);
    form->cbEnablePop3Proxy->click();
    // One server is already listed and the limit is 50, so the chooser may return 49 more. The
    // sixty names are all alike, which also shows that repeated entries are not dropped: 1 + 49
    // makes 50.
    std::vector<std::string> many;
    for (int i = 0; i < 60; ++i)
        many.push_back("pop.example.net");
    choice = many;
    form->Servers->Add();
    choice.clear();
    EXPECT_EQ(requests.back().MaxCount, 49);
    EXPECT_EQ(requests.back().ObjectKinds, kHostChoice);
    EXPECT_EQ(form->Servers->Count(), 50);
    EXPECT_FALSE(form->Servers->bAdd->isEnabled());
    // Calls Add directly, past the disabled button, to show that the method checks the limit
    // itself and opens no chooser.
    const size_t asked = requests.size();
    form->Servers->Add();
    EXPECT_EQ(requests.size(), asked) << "a full list asks nothing";

    // The deletion works on the current row, so one has to be selected first.
    form->Servers->tlAuthorizedServerList->setCurrentItem(form->Servers->tlAuthorizedServerList->topLevelItem(0));
    {
        TMessageBoxAnswers no(false);
        form->Servers->bDelete->click();
        EXPECT_EQ(no.texts, std::vector<QString> { "Remove pop.example.net host ?" });
    }
    EXPECT_EQ(form->Servers->Count(), 50);
    TMessageBoxAnswers yes;
    form->Servers->bEmpty->click();
    EXPECT_EQ(yes.texts, std::vector<QString> { "Do you want to empty the list ?" });
    EXPECT_EQ(form->Servers->Count(), 0);
}

// The refusal does not stop the send halfway: the activation still follows the refused banner
// line. The window then stays open with the edit in place, so the user can try again.
TEST_F(ProxyPop3WindowTest, ARefusedSendKeepsTheWindowOpen)
{
    Start(7, {}, "CONFIG PROXY pop3 BANNER");
    form->cbEnablePop3Proxy->click();
    form->cbWelcomeMsgFiltered->click();
    PressOK();
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(form->cbWelcomeMsgFiltered->isChecked());
    // The extra parentheses keep the commas inside the braces from being read as separate macro
    // arguments.
    EXPECT_EQ(Sent(), (Lines { "CONFIG PROXY pop3 STATE on", "CONFIG PROXY pop3 BANNER config=00 on", kActivate }));
}

// OK with no edits asks no question, sends nothing and ends with mrAbort instead of mrOk, so a
// caller can tell that nothing was applied.
TEST_F(ProxyPop3WindowTest, NothingChangedClosesWithoutSending)
{
    Start(7);
    EXPECT_TRUE(PressOK().empty());
    EXPECT_EQ(form->result(), mrAbort);
    EXPECT_TRUE(Sent().empty());
}

} // namespace

// The general proxy window on an emulated appliance: the redirected ports at
// command versions 6 and 7 with and without the rights, the protocols and
// buttons each version offers, a table of edits with the lines each sends
// and what a new download then shows, the checks of a row's cells (port
// numbers, typed keys, the explicit HTTP port), the rows' check before
// sending, the DNS warning, a refused send that keeps the window open, and
// a protocol window's renamed profile shown at once. With PROXY_PICTURES set,
// the window is saved there (scripts/render.sh proxy-general).

#include "firewall/modules/Proxy/src/FProxyGeneral.h"
#include "firewall/modules/Proxy/src/tests/ProxyFixture.h"

#include "compo/tests/MessageBoxAnswers.h"
#include "firewall/modules/src/model/ODNS.h"
#include "firewall/modules/src/network/ONetwork.h"

#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <functional>

namespace {

using Lines = std::vector<std::string>;
using G = TforGeneralProxy;

// Drives the general proxy window against an emulated appliance and compares what the grid shows
// with the lines the appliance receives. Start builds appliance, session, interfaces and window,
// and Open puts a new window on the same session. A test edits cells through Apply, presses OK
// through PressOK, which answers the message boxes and returns their texts, and takes the new
// lines with Sent. The member mark separates lines already dealt with from new ones; Open, Sent
// and Read move it forward.
constexpr const char* kDnsServers = "[server dns1]\n";

// The window works on a bare pointer to the base class's session, so it has to be gone before the
// session is; Start and TearDown keep to that order.
class ProxyGeneralWindowTest : public sessiontest::ApplianceSessionTest {
public:
    // Can be called again within a test, since it first drops what the last call made. Empty
    // rights leave the configured users alone; otherwise admin is the one user, with just those
    // rights. The words in refused name a command the appliance turns down.
    void Start(int version = 7, std::vector<std::string> rights = {}, bool dns = true, const std::string& refused = {})
    {
        TestApp();
        form.reset();
        session.reset();
        list.reset();
        emulator.reset();
        // The text sits in a member, so the pointer from c_str() stays valid after Start returns,
        // until the next call assigns it.
        proxy = std::string(proxytest::kProxy) + (refused.empty() ? "" : "[refuse]\nwords=" + refused + "\n");
        StartApplianceWithAreas(version, { { "proxy.txt", proxy.c_str() }, { "dns.txt", dns ? kDnsServers : "" } },
            [&](appliance::Config& c) {
                if (!rights.empty())
                    c.users = { appliance::User("admin", "admin", rights) };
            });
        // A login that asks for the rights of the protocol windows as well.
        session.reset();
        session = NewSession("admin", "admin");
        session->RequestedLevel = 0x603;
        ASSERT_TRUE(session->Connect()) << Trace();
        TInterfaces& interfaces = session->GetNetworkConfig().Interfaces();
        interfaces.AddEthernet("Ethernet0")->Name = "out";
        interfaces.AddEthernet("Ethernet1")->Name = "in";
        TEthernet* dmz = interfaces.AddEthernet("Ethernet2");
        dmz->Name = "dmz";
        // Row 1 of the grid is bound to dmz. While that is hidden the interface cell shows empty,
        // and the row fails CheckRows until a test picks another interface.
        dmz->Hidden = true;
        interfaces.AddBridge("bridge0")->Name = "lan";
        Open();
    }
    // Replaces the window but not the appliance, so the new window loads the table sent before.
    // The mark is set after the loading, which keeps those requests out of Sent.
    void Open()
    {
        form = std::make_unique<TforGeneralProxy>();
        ASSERT_TRUE(form->Initialize(session.get())) << Trace();
        form->show();
        sessiontest::RunEvents(20);
        mark = Received().size();
    }
    void TearDown() override
    {
        form.reset();
        ApplianceSessionTest::TearDown();
    }
    std::vector<std::string> Row(int row) const
    {
        std::vector<std::string> cells;
        for (int c = G::colProtocol; c <= G::colComment; ++c)
            cells.push_back(form->tlPort->topLevelItem(row)->text(c).toStdString());
        return cells;
    }
    bool Apply(int row, int column, const char* text)
    {
        // Hands the text straight to the grid's delegate, without an editor or keys, and returns
        // whether it was taken.
        auto* delegate = static_cast<TRedirectedPortDelegate*>(form->tlPort->itemDelegate());
        return delegate->ApplyText(row, column, text);
    }
    // Moves the mark, so a second call without new traffic gives an empty list. The prefix takes
    // in ADD, REMOVE and LIST alike, which is why the edit test picks out the ADD lines.
    Lines Sent()
    {
        Lines lines;
        for (const std::string& line : ReceivedSince(mark))
            if (line.rfind("CONFIG PROXY REDIRECT", 0) == 0 || line.rfind("CONFIG PROXY ACTIVATE", 0) == 0)
                lines.push_back(line);
        mark = Received().size();
        return lines;
    }
    Lines PressOK(bool yes = true)
    {
        // Has to exist before the click, because the boxes come up while the click is handled.
        // Answering No to the closing question means nothing is sent.
        TMessageBoxAnswers answers(yes);
        form->bOK->click();
        sessiontest::RunEvents(20);
        Lines texts;
        for (const QString& text : answers.texts)
            texts.push_back(text.toStdString());
        return texts;
    }
    // Downloads into a model of its own, so the result is what the appliance holds and not what
    // the window believes. The mark moves past the download.
    TRedirectedPortList Read()
    {
        proxytest::TModel model;
        TZELProxyCmd command(session.get());
        EXPECT_TRUE(command.DownloadGlobalConfig(model.http, model.smtp, model.pop3, model.ftp, model.global));
        mark = Received().size();
        TRedirectedPortList read = model.global->RedirectedPortListOld;
        for (TRedirectedPort& port : read)
            port.Profile = nullptr;   // of the model's lists, gone with it
        return read;
    }
    // The editor open on the focused cell, if any.
    QLineEdit* OpenLineEditor(int row, int column)
    {
        QTreeWidgetItem* item = form->tlPort->topLevelItem(row);
        form->tlPort->setCurrentItem(item, column);
        form->tlPort->editItem(item, column);
        sessiontest::RunEvents(5);
        return form->tlPort->findChild<QLineEdit*>(column == G::colPort ? "PortEditor" : "CommentEditor");
    }

    std::string proxy;
    std::unique_ptr<TforGeneralProxy> form;
    size_t mark = 0;
};

const std::string kReplaced = "CONFIG PROXY REDIRECT REMOVE";
// Compared whole with the box's text, so the blank at the end counts.
const std::string kQuestion
    = "Be careful : the rules of filtering URL will be applied, or the access to Web will be blocked if there is no rule. ";

// At version 6 FTP is not offered and its button is off, yet an FTP row already in the table still
// shows. The rights base and url leave the HTTP button usable and OK disabled; modify and other
// enable OK and the mail and FTP buttons, but not HTTP.
TEST_F(ProxyGeneralWindowTest, OpensAtBothVersionsWithTheirProtocolsAndRights)
{
    struct Case {
        int version;
        std::vector<std::string> rights;
        bool ok, http, mail, ftp;
        size_t protocols;
    };
    const Case cases[] = {
        { 7, {}, true, true, true, true, 5 },
        { 6, {}, true, true, true, false, 3 },
        { 7, { "base", "url" }, false, true, false, false, 5 },
        { 7, { "modify", "other" }, true, false, true, true, 5 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version * 10 + c.rights.size());
        Start(c.version, c.rights);
        ASSERT_EQ(form->tlPort->topLevelItemCount(), 4);
        EXPECT_EQ(Row(0), (std::vector<std::string> { "Transparent HTTP", "8080", "in", "01: Staff", "first" }));
        EXPECT_EQ(Row(1), (std::vector<std::string> { "Explicit HTTP", "3128", "", "00: Default", "" }))
            << "a hidden interface shows empty";
        EXPECT_EQ(Row(3), (std::vector<std::string> { "FTP", "21", "in", "01: Uploads", "files#old" }));
        EXPECT_EQ(form->bOK->isEnabled(), c.ok);
        EXPECT_EQ(form->butHTTPProxy->isEnabled(), c.http);
        EXPECT_EQ(form->butSNMPProxy->isEnabled(), c.mail);
        EXPECT_EQ(form->butPOP3Proxy->isEnabled(), c.mail);
        EXPECT_EQ(form->butFtpProxy->isEnabled(), c.ftp);
        EXPECT_EQ(form->OfferedProtocols().size(), c.protocols);
        EXPECT_EQ(form->Dns().Servers, std::vector<std::string> { "dns1" });
        // Changes row 2 from SMTP to FTP where that is offered, so it has to follow the checks of
        // the rows.
        EXPECT_EQ(Apply(2, G::colProtocol, "FTP"), c.version >= 7);
    }
    // The bridge comes before the Ethernet interfaces, and the hidden dmz is left out.
    EXPECT_EQ(form->InterfaceNames(), (std::vector<std::string> { "lan", "out", "in", "IPSec" }));
}

// An edit of one cell sends the entire table again, untouched rows included. The cases depend on
// their order: the second expects port 2525 and the interface of row 1 as the first sent them.
TEST_F(ProxyGeneralWindowTest, EachEditSendsTheTableAndReadsBack)
{
    struct Case {
        const char* what;
        std::function<void(ProxyGeneralWindowTest&)> edit;
        Lines added;
        std::vector<int> readPorts;
    };
    const Case cases[] = {
        { "a port changed",
            [](ProxyGeneralWindowTest& t) {
                EXPECT_TRUE(t.Apply(2, G::colPort, "2525"));
                // Row 1 shows no interface because dmz is hidden, and OK stops at such a row, so
                // the case fills it too.
                EXPECT_TRUE(t.Apply(1, G::colInterface, "in"));
            },
            { "CONFIG PROXY REDIRECT ADD config=01 proto=\"http\" port=\"8080\" ifname=\"in\" comment=\"first\"",
                "CONFIG PROXY REDIRECT ADD config=00 proto=\"http_explicit\" port=\"3128\" ifname=\"in\"",
                "CONFIG PROXY REDIRECT ADD config=00 proto=\"smtp\" port=\"2525\" ifname=\"out\"",
                "CONFIG PROXY REDIRECT ADD config=01 proto=\"ftp\" port=\"21\" ifname=\"in\" comment=\"files#old\"" },
            { 8080, 3128, 2525, 21 } },
        { "a POP3 row added, the first removed",
            [](ProxyGeneralWindowTest& t) {
                // Removal works on the current row. Three rows are left, so the row added next is
                // at index 3.
                t.form->tlPort->setCurrentItem(t.form->tlPort->topLevelItem(0));
                t.form->bRemove->click();
                t.form->AddRow();
                const int row = t.form->tlPort->topLevelItemCount() - 1;
                EXPECT_FALSE(t.Apply(row, G::colPort, "110")) << "no protocol yet";
                EXPECT_TRUE(t.Apply(row, G::colProtocol, "POP3"));
                EXPECT_TRUE(t.Apply(row, G::colPort, "110"));
                EXPECT_TRUE(t.Apply(row, G::colInterface, "lan"));
                EXPECT_TRUE(t.Apply(row, G::colProfile, "01: Guests"));
                EXPECT_TRUE(t.Apply(row, G::colComment, "mail boxes"));
            },
            { "CONFIG PROXY REDIRECT ADD config=00 proto=\"http_explicit\" port=\"3128\" ifname=\"in\"",
                "CONFIG PROXY REDIRECT ADD config=00 proto=\"smtp\" port=\"2525\" ifname=\"out\"",
                "CONFIG PROXY REDIRECT ADD config=01 proto=\"ftp\" port=\"21\" ifname=\"in\" comment=\"files#old\"",
                "CONFIG PROXY REDIRECT ADD config=01 proto=\"pop3\" port=\"110\" ifname=\"lan\" comment=\"mail boxes\"" },
            { 3128, 2525, 21, 110 } },
    };
    Start(7);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open();
        c.edit(*this);
        // The exact comparison also proves that the DNS warning did not come up, as this appliance
        // has a DNS server.
        EXPECT_EQ(PressOK(), Lines { kQuestion });
        EXPECT_EQ(form->result(), mrOk);
        const Lines sent = Sent();
        ASSERT_FALSE(sent.empty());
        EXPECT_EQ(sent.back(), "CONFIG PROXY ACTIVATE");
        Lines added;
        for (const std::string& line : sent)
            if (line.rfind("CONFIG PROXY REDIRECT ADD", 0) == 0)
                added.push_back(line);
        EXPECT_EQ(added, c.added);
        std::vector<int> ports;
        for (const TRedirectedPort& port : Read())
            ports.push_back(port.Port);
        EXPECT_EQ(ports, c.readPorts);
    }
}

// The cases run in order on one window, so a text that was taken stays for the later ones, such as
// 587 and mail relay in row 2. A refused text leaves the cell as it was.
TEST_F(ProxyGeneralWindowTest, CellsTakeOnlyWhatTheirColumnAllows)
{
    Start(7);
    struct Case {
        const char* what;
        int row, column;
        const char* text;
        bool taken;
        const char* shown;
    };
    const Case cases[] = {
        { "a port above 65535", 2, G::colPort, "70000", false, "25" },
        { "a port of 0", 2, G::colPort, "0", false, "25" },
        { "a pasted port with letters", 2, G::colPort, "25a", false, "25" },
        { "a port", 2, G::colPort, " 587 ", true, "587" },
        { "the explicit HTTP port", 1, G::colPort, "3129", false, "3128" },
        { "a comment with a forbidden character", 2, G::colComment, "mail;relay", false, "" },
        { "a comment", 2, G::colComment, "mail relay", true, "mail relay" },
        { "a profile of another list", 2, G::colProfile, "07: Nobody", false, "00: Mail in" },
        { "a protocol never offered", 2, G::colProtocol, "HTTP_explicit", false, "SMTP" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Apply(c.row, c.column, c.text), c.taken);
        EXPECT_EQ(form->tlPort->topLevelItem(c.row)->text(c.column).toStdString(), c.shown);
    }
    // The change of protocol replaces port 587 with 8080 and empties the profile, while the
    // interface and the comment stay.
    EXPECT_TRUE(Apply(2, G::colProtocol, "Explicit HTTP"));
    EXPECT_EQ(Row(2), (std::vector<std::string> { "Explicit HTTP", "8080", "out", "", "mail relay" }))
        << "explicit HTTP takes port 8080; the SMTP profile is not an HTTP one";
    EXPECT_EQ(form->tlPort->itemDelegate()->createEditor(form->tlPort, {}, form->tlPort->model()->index(2, G::colPort)),
        nullptr);

    QLineEdit* port = OpenLineEditor(0, G::colPort);
    ASSERT_NE(port, nullptr);
    port->clear();
    // Keys arrive one at a time and are refused singly, so 8, 0, 8 and 1 remain of the seven.
    QTest::keyClicks(port, "8a0-8!1");
    EXPECT_EQ(port->text(), "8081") << "only digits can be typed";
    QLineEdit* comment = OpenLineEditor(0, G::colComment);
    ASSERT_NE(comment, nullptr);
    comment->clear();
    QTest::keyClicks(comment, "a(b) c|d");
    EXPECT_EQ(comment->text(), "ab cd");
}

TEST_F(ProxyGeneralWindowTest, UnchangedRowsCloseAndIncompleteRowsAreOpenedOnTheirFirstMissingCell)
{
    Start(7);
    {
        TMessageBoxAnswers answers;
        form->bCancel->click();
        EXPECT_TRUE(answers.texts.empty()) << "an interface shown empty is no change";
    }
    EXPECT_EQ(form->result(), mrCancel);
    TInterface* dmz = session->GetNetworkConfig().Interfaces().FindByName("dmz");
    // With dmz shown again row 1 is complete, so OK gets past the rows' check and finds nothing to
    // send.
    dmz->Hidden = false;
    Open();
    EXPECT_TRUE(PressOK().empty());
    EXPECT_EQ(form->result(), mrCancel) << "nothing changed";
    EXPECT_TRUE(Sent().empty());

    dmz->Hidden = true;
    Open();
    EXPECT_FALSE(form->CheckRows()) << "row 1 has no interface";
    EXPECT_EQ(form->tlPort->currentItem(), form->tlPort->topLevelItem(1));
    EXPECT_EQ(form->tlPort->currentColumn(), G::colInterface);
    form->AddRow();
    EXPECT_FALSE(form->CheckRows());
    // Row 1 still lacks its interface, yet the cursor goes to row 4: a missing protocol further
    // down wins over a missing interface higher up.
    EXPECT_EQ(form->tlPort->currentItem(), form->tlPort->topLevelItem(4)) << "the missing protocol comes first";
    EXPECT_EQ(form->tlPort->currentColumn(), G::colProtocol);
    EXPECT_TRUE(PressOK().empty());
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(Sent().empty());
}

// Row 1 gets an interface first, since the rows' check comes before the boxes. The DNS warning
// does not end the attempt even when answered No; the question still follows, and the No there
// stops the send.
TEST_F(ProxyGeneralWindowTest, ExplicitHttpWithoutDnsServersWarns)
{
    Start(7, {}, false);
    Apply(1, G::colInterface, "in");
    EXPECT_EQ(PressOK(false), (Lines { "You must configure your DNS when using the Proxy explicite", kQuestion }));
    EXPECT_TRUE(form->isVisible()) << "No keeps the window open";
    EXPECT_TRUE(Sent().empty());
}

// The window reads the redirections again after the refusal, yet keeps the edited interface of row
// 1. Both sends are compared with all their lines, so a row doubled by that reading would show up
// as an extra ADD.
TEST_F(ProxyGeneralWindowTest, ARefusedSendKeepsTheWindowOpenAndTheNextSendsTheSame)
{
    Start(7, {}, true, "CONFIG PROXY REDIRECT ADD");
    Apply(1, G::colInterface, "in");
    PressOK();
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(form->panAdvancedProxies->isEnabled()) << "the protocol windows stay usable";
    EXPECT_EQ(Row(1), (std::vector<std::string> { "Explicit HTTP", "3128", "in", "00: Default", "" }));
    const Lines first = ReceivedSince(mark);
    mark = Received().size();
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first.back(), "CONFIG PROXY REDIRECT LIST") << "the redirections are read again";
    PressOK();
    EXPECT_EQ(ReceivedSince(mark), first) << "the second send replaces the rows read again, each once";
}

// Puts a function in place of the SMTP window; it renames profile 0, which row 2 uses, and reports
// success. The button butSNMPProxy starts the entry stored under kRedirectSmtp.
TEST_F(ProxyGeneralWindowTest, AProtocolWindowsRenamedProfileShowsAtOnce)
{
    Start(7);
    form->Launch[kRedirectSmtp] = [](TFirewallSession*, TProfileList* profiles) {
        profiles->GetItem(0)->Name = "Inbound";
        return true;
    };
    form->butSNMPProxy->click();
    EXPECT_EQ(Row(2)[G::colProfile], "00: Inbound");
    EXPECT_TRUE(form->panAdvancedProxies->isEnabled());
    if (const char* folder = std::getenv("PROXY_PICTURES")) {
        ASSERT_TRUE(form->grab().save(QDir(folder).filePath("proxy-general.png"), "PNG"));
    }
}

} // namespace

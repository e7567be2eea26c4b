// The DHCP configuration window on an emulated appliance: the settings and
// the three tables shown, an unchanged window that sends nothing, the checks
// before sending row by row, the table edits (hosts chosen through the host
// filter, ranges refused when they meet another or span two networks,
// network rows pruned and their gateway flowing to their ranges), what a
// send then carries, and a window whose settings could not be read. With
// DHCP_PICTURES set, pages are saved there as pictures
// (scripts/render.sh dhcp).

#include "firewall/modules/dhcp/src/FDHCPConfiguration.h"
#include "firewall/modules/dhcp/src/tests/DhcpFixture.h"

#include "compo/ZELDuration.h"
#include "compo/ZELObjectBtn.h"
#include "compo/tests/MessageBoxAnswers.h"
#include "compo/tests/TestApp.h"
#include "firewall/modules/src/model/OFWObjectV2List.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

#include <cstdlib>
#include <functional>

namespace {

const TFWObjectTypes kKinds = KindSet({fwoHOST, fwoRANGE, fwoNETWORK, fwoGROUP});

class DhcpWindowTest : public dhcptest::DhcpTest {
protected:
    void Open(int version, const std::string& refused = {}, const std::vector<std::string>& rights = {},
              const char* dhcp = dhcptest::kDhcp)
    {
        TestApp();
        StartDhcpAppliance(version, refused, rights, dhcp);
        ASSERT_TRUE(session->GetObjectList().LoadAll(true));
        form = std::make_unique<TforDHCPConfiguration>(session.get());
        form->SelectObjects = [this](TFWObjectV2Select& request, const TObjectFilterEvent& filter) {
            offered.clear();
            for (const std::string& name : candidates) {
                bool show = !filter;
                if (filter)
                    filter(*Object(name), show);
                if (show)
                    offered.push_back(name);
            }
            request.Objects.clear();
            for (const std::string& name : choice)
                request.Objects.push_back(Object(name));
            return !choice.empty();
        };
        loaded = form->Init();
        form->show();
        Settle();
        mark = Received().size();
    }
    void TearDown() override
    {
        form.reset();
        DhcpTest::TearDown();
    }
    TFWObjectV2* Object(const std::string& name) const
    {
        return session->GetObjectList().FindObjectOfKinds(name, kKinds);
    }
    static void Settle() { sessiontest::RunEvents(30); }
    void Picture(const char* name)
    {
        if (const char* folder = std::getenv("DHCP_PICTURES")) {
            Settle();
            ASSERT_TRUE(form->grab().save(QDir(folder).filePath(name), "PNG"));
        }
    }
    static std::vector<std::vector<std::string>> Rows(const QTreeWidget* table)
    {
        std::vector<std::vector<std::string>> rows;
        for (int i = 0; i < table->topLevelItemCount(); ++i) {
            rows.emplace_back();
            for (int c = 0; c < table->columnCount(); ++c)
                rows.back().push_back(table->topLevelItem(i)->text(c).toStdString());
        }
        return rows;
    }
    QTreeWidgetItem* Row(const QTreeWidget* table, const char* text) const
    {
        const QList<QTreeWidgetItem*> found = table->findItems(text, Qt::MatchExactly);
        return found.isEmpty() ? nullptr : found.front();
    }
    // Chooses objects in the next selection (none: cancelled).
    void Choose(std::vector<std::string> names, std::vector<std::string> offer = {})
    {
        choice = std::move(names);
        candidates = offer.empty() ? choice : std::move(offer);
    }
    // Presses "&Send", answering every box; the boxes' texts.
    std::vector<QString> Send(bool yes = true)
    {
        TMessageBoxAnswers answers(yes);
        form->bOK->click();
        Settle();
        return answers.texts;
    }

    std::unique_ptr<TforDHCPConfiguration> form;
    std::vector<std::string> candidates, choice, offered;
    bool loaded = false;
};

TEST_F(DhcpWindowTest, ShowsTheSettings)
{
    Open(7);
    ASSERT_TRUE(loaded) << Trace();
    EXPECT_EQ(form->bOK->text(), "&Send");
    EXPECT_TRUE(form->bOK->isEnabled());
    EXPECT_TRUE(form->cbEnableDHCP->isChecked());
    EXPECT_EQ(form->ediDomainName->text(), "corp.example");
    EXPECT_EQ(form->ediDefaultLT->GetValueInMilliSecond(), 43200000);
    EXPECT_EQ(form->ediMinLT->GetValueInMilliSecond(), 600000);
    EXPECT_EQ(form->ediMaxLT->GetValueInMilliSecond(), 86400000);
    EXPECT_EQ(form->butDefaultGateway->Object(), Object("lan_router"));
    EXPECT_EQ(form->butDNS1->Object(), Object("lan_router"));
    EXPECT_EQ(form->butWINS->Object(), nullptr);
    Picture("dhcp-global.png");
    EXPECT_EQ(Rows(form->tlDHCPHost), (std::vector<std::vector<std::string>>{
                                          {"pc1", "00:11:22:33:44:01", "none"},
                                          {"pc2", "00:11:22:33:44:02", "none"},
                                          {"pc3", "00:11:22:33:44:03", "lan_router"}}));
    form->SelectRubric(TforDHCPConfiguration::rbHost);
    Picture("dhcp-hosts.png");
    EXPECT_EQ(Rows(form->tlRange), (std::vector<std::vector<std::string>>{
                                       {"lan_pool", "192.168.1.100", "192.168.1.150", "lan_router"}}));
    EXPECT_EQ(Rows(form->tlGateway),
              (std::vector<std::vector<std::string>>{{"192.168.1.1", "255.255.255.0", "lan_router"}}));
    form->SelectRubric(TforDHCPConfiguration::rbGateway);
    Picture("dhcp-gateways.png");
    bool modified = true;
    form->IsModified(modified);
    EXPECT_FALSE(modified);
}

TEST_F(DhcpWindowTest, TheWpadPageNeedsCommandSetSeven)
{
    for (int version : {6, 7}) {
        SCOPED_TRACE(version);
        Open(version);
        EXPECT_EQ(form->cbEnableWPAD->isEnabled(), version > 6);
        form->cbEnableDHCP->click();
        EXPECT_FALSE(form->tlRange->isEnabled());
        EXPECT_FALSE(form->ediDomainName->isEnabled());
        EXPECT_TRUE(form->cbEnableDHCP->isEnabled());
        TearDown();
    }
}

TEST_F(DhcpWindowTest, AnUnchangedWindowSendsNothing)
{
    Open(7);
    EXPECT_TRUE(Send().empty());
    EXPECT_EQ(form->result(), mrCancel);
    EXPECT_TRUE(ReceivedSince(mark).empty());
}

TEST_F(DhcpWindowTest, AHostWhoseObjectIsGoneIsRemovedAtTheNextSend)
{
    Open(7, {}, {}, "[dhcp]\nstate=on\n[host ghost]\ngate=auto\n[host pc1]\ngate=auto\n");
    EXPECT_EQ(Rows(form->tlDHCPHost),
              (std::vector<std::vector<std::string>>{{"Object not found: ghost", "", "none"},
                                                     {"pc1", "00:11:22:33:44:01", "none"}}));
    // Nothing edited, yet the send goes out.
    EXPECT_EQ(Send(), (std::vector<QString>{"Send this configuration to the Firewall ?"}));
    EXPECT_EQ(ReceivedSince(mark),
              (std::vector<std::string>{"CONFIG DHCP HOST REMOVE name=ghost", "CONFIG DHCP HOST REMOVE name=pc1",
                                        "CONFIG DHCP HOST ADD name=pc1", "CONFIG DHCP ACTIVATE"}));
}

TEST_F(DhcpWindowTest, ChecksBeforeSending)
{
    const struct Case {
        const char* name;
        std::function<void(TforDHCPConfiguration&)> change;
        std::string message;
        int rubric;
        std::function<QWidget*(TforDHCPConfiguration&)> focused;
    } cases[] = {
        {"no host and no range",
         [](TforDHCPConfiguration& f) {
             f.tlDHCPHost->clear();
             f.tlRange->clear();
         },
         "Could not activate DHCP without selected host or range !!!", TforDHCPConfiguration::rbRange,
         [](TforDHCPConfiguration& f) { return f.tlRange; }},
        {"minimum above maximum",
         [](TforDHCPConfiguration& f) {
             f.ediMinLT->SetDurationStyle(adDay);
             f.ediMinLT->SetValue(2);
         },
         "Minimum lease time could not be greater than maximum lease time !!!", TforDHCPConfiguration::rbGlobal,
         [](TforDHCPConfiguration& f) { return f.ediMinLT; }},
        {"default below minimum",
         [](TforDHCPConfiguration& f) {
             f.ediMinLT->SetDurationStyle(adHour);
             f.ediMinLT->SetValue(13);
         },
         "Default lease time could not be lower than minimum lease time !!!", TforDHCPConfiguration::rbGlobal,
         [](TforDHCPConfiguration& f) { return f.ediDefaultLT; }},
        {"default above maximum",
         [](TforDHCPConfiguration& f) {
             f.ediDefaultLT->SetDurationStyle(adDay);
             f.ediDefaultLT->SetValue(2);
         },
         "Default lease time could not be greater than maximum lease time !!!", TforDHCPConfiguration::rbGlobal,
         [](TforDHCPConfiguration& f) { return f.ediDefaultLT; }},
        {"a network's gateway in another network",
         [this](TforDHCPConfiguration& f) {
             // The gateway filter offers no host of another network: set it as a stale row would hold it.
             f.SelectObjects = [this](TFWObjectV2Select& request, const TObjectFilterEvent&) {
                 request.Objects = {Object("dmz_gw")};
                 return true;
             };
             f.ChooseGateway(f.tlGateway->topLevelItem(0));
         },
         "Invalid gateway 10.0.0.254 (dmz_gw) for 192.168.1.1/255.255.255.0 network!!!",
         TforDHCPConfiguration::rbGateway, [](TforDHCPConfiguration& f) { return f.tlGateway; }},
        {"an empty WINS group", [this](TforDHCPConfiguration& f) { f.butWINS->SetObject(Object("wins_group")); },
         "You can not select an empty group", TforDHCPConfiguration::rbWins,
         [](TforDHCPConfiguration& f) { return f.butWINS; }},
        {"an empty NTP group", [this](TforDHCPConfiguration& f) { f.butNTP->SetObject(Object("wins_group")); },
         "You can not select an empty group", TforDHCPConfiguration::rbTime,
         [](TforDHCPConfiguration& f) { return f.butNTP; }},
        {"a pasted domain name with a blank",
         [](TforDHCPConfiguration& f) { f.ediDomainName->setText("corp example"); }, "Invalid domain name !!!",
         TforDHCPConfiguration::rbGlobal, [](TforDHCPConfiguration& f) { return f.ediDomainName; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open(7);
        c.change(*form);
        EXPECT_EQ(Send(), (std::vector<QString>{QString::fromStdString(c.message)}));
        EXPECT_EQ(form->pcDetails->currentIndex(), c.rubric);
        QWidget* focused = c.focused(*form);
        EXPECT_TRUE(form->focusWidget() == focused || focused->isAncestorOf(form->focusWidget()));
        EXPECT_TRUE(form->isVisible());
        EXPECT_TRUE(ReceivedSince(mark).empty());
        TearDown();
    }
    // With DHCP off the same lease times are sent.
    Open(7);
    form->ediMinLT->SetDurationStyle(adDay);
    form->ediMinLT->SetValue(2);
    form->cbEnableDHCP->click();
    EXPECT_EQ(Send(), (std::vector<QString>{"Send this configuration to the Firewall ?"}));
    // min-ltime was read as the appliance's own default (600): it is not removed first.
    EXPECT_EQ(ReceivedSince(mark), (std::vector<std::string>{"CONFIG DHCP PARAMETERS ADD min-ltime=172800",
                                                             "CONFIG DHCP STATE off", "CONFIG DHCP ACTIVATE"}));
}

TEST_F(DhcpWindowTest, HostsComeThroughTheHostFilter)
{
    Open(7);
    Choose({"pc4"}, {"pc1", "pc4", "pc5", "srv1", "remote1", "nomac", "outside"});
    form->AddHosts();
    // Listed hosts, hosts without a MAC address, outside every network or inside a range are not offered.
    EXPECT_EQ(offered, (std::vector<std::string>{"pc4", "srv1", "remote1"}));
    EXPECT_EQ(Rows(form->tlDHCPHost).size(), 4u);
    ASSERT_NE(Row(form->tlDHCPHost, "pc4"), nullptr);
    // On the global default gateway's network, the new rows take it.
    EXPECT_EQ(Row(form->tlDHCPHost, "pc4")->text(TforDHCPConfiguration::colHostGateway), "lan_router");
    // Cancelling the choice opened on an existing row keeps the row.
    Choose({});
    EXPECT_FALSE(form->SelectHostRows(Row(form->tlDHCPHost, "pc1"), false));
    EXPECT_NE(Row(form->tlDHCPHost, "pc1"), nullptr);
    // ... while an "&Add" that is cancelled leaves no row.
    form->AddHosts();
    EXPECT_EQ(Rows(form->tlDHCPHost).size(), 4u);
    // A host on a network without a row adds the row, with a message.
    {
        TMessageBoxAnswers answers;
        Choose({"srv1"});
        form->AddHosts();
        EXPECT_EQ(answers.texts,
                  (std::vector<QString>{"New network added (10.0.0.1)!!! You can set a specific gateway."}));
    }
    EXPECT_NE(Row(form->tlGateway, "10.0.0.1"), nullptr);
    // All hosts are sent again (the MAC addresses come from the objects).
    EXPECT_EQ(Send(), (std::vector<QString>{"Send this configuration to the Firewall ?"}));
    EXPECT_EQ(form->result(), QDialog::Accepted);
    const std::vector<std::string> sent = ReceivedSince(mark);
    EXPECT_EQ(sent, (std::vector<std::string>{
                        "CONFIG DHCP HOST REMOVE name=pc1", "CONFIG DHCP HOST REMOVE name=pc2",
                        "CONFIG DHCP HOST REMOVE name=pc3", "CONFIG DHCP RANGE REMOVE name=lan_pool",
                        "CONFIG DHCP HOST ADD name=pc1", "CONFIG DHCP HOST ADD name=pc2",
                        "CONFIG DHCP HOST ADD name=pc3 gate=lan_router", "CONFIG DHCP HOST ADD name=pc4 gate=lan_router",
                        "CONFIG DHCP HOST ADD name=srv1",
                        "CONFIG DHCP RANGE ADD name=lan_pool gate=lan_router", "CONFIG DHCP ACTIVATE"}));
}

TEST_F(DhcpWindowTest, RangesAreCheckedAgainstTheTableAndTheNetworks)
{
    Open(7);
    const struct Case {
        const char* range;
        std::vector<QString> boxes;
        bool added;
    } cases[] = {
        // Encloses lan_pool without either bound inside it.
        {"lan_big", {"Range intersect with existing one."}, false},
        {"split", {"There is no network for those ip address"}, false},
        {"lan_low", {}, true},
        {"dmz_pool", {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.range);
        TMessageBoxAnswers answers;
        // The filter would not offer the first two: chosen as a stale choice would come.
        form->SelectObjects = [&](TFWObjectV2Select& request, const TObjectFilterEvent&) {
            request.Objects = {Object(c.range)};
            return true;
        };
        form->AddRange();
        EXPECT_EQ(answers.texts, c.boxes);
        EXPECT_EQ(Row(form->tlRange, c.range) != nullptr, c.added);
    }
    // The range filter.
    TearDown();
    Open(7);
    Choose({}, {"lan_pool", "lan_big", "lan_low", "split", "dmz_pool"});
    form->AddRange();
    // Each bound in some network: "split" is offered, and refused when chosen.
    EXPECT_EQ(offered, (std::vector<std::string>{"lan_low", "split", "dmz_pool"}));
    // A range on a network without a row: the gateway of its interface, and the row added silently.
    Choose({"dmz_pool"});
    {
        TMessageBoxAnswers answers;
        form->AddRange();
        EXPECT_TRUE(answers.texts.empty());
    }
    ASSERT_NE(Row(form->tlGateway, "10.0.0.1"), nullptr);
    EXPECT_EQ(Row(form->tlGateway, "10.0.0.1")->text(TforDHCPConfiguration::colNetworkGateway), "none");
}

TEST_F(DhcpWindowTest, NetworkRowsFollowTheirRangesAndHosts)
{
    Open(7);
    // A new gateway of the LAN flows to its range and to the hosts that had the old one.
    Choose({"pc4"}, {"lan_router", "pc4", "dmz_gw"});
    form->ChooseGateway(Row(form->tlGateway, "192.168.1.1"));
    EXPECT_EQ(offered, (std::vector<std::string>{"lan_router", "pc4"}));
    EXPECT_EQ(Row(form->tlGateway, "192.168.1.1")->text(TforDHCPConfiguration::colNetworkGateway), "pc4");
    EXPECT_EQ(Row(form->tlRange, "lan_pool")->text(TforDHCPConfiguration::colRangeGateway), "pc4");
    EXPECT_EQ(Row(form->tlDHCPHost, "pc3")->text(TforDHCPConfiguration::colHostGateway), "pc4");
    // Delete in the gateway column clears it and the range's.
    form->tlGateway->setCurrentItem(Row(form->tlGateway, "192.168.1.1"), TforDHCPConfiguration::colNetworkGateway);
    form->tlGateway->setFocus();
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(form->tlGateway, &del);
    EXPECT_EQ(Row(form->tlGateway, "192.168.1.1")->text(TforDHCPConfiguration::colNetworkGateway), "none");
    EXPECT_EQ(Row(form->tlRange, "lan_pool")->text(TforDHCPConfiguration::colRangeGateway), "");
    // Removing the last range and the last host of the LAN prunes its row.
    TMessageBoxAnswers answers;
    form->tlRange->setCurrentItem(form->tlRange->topLevelItem(0));
    form->RemoveRange();
    EXPECT_NE(Row(form->tlGateway, "192.168.1.1"), nullptr);
    form->tlDHCPHost->selectAll();
    form->RemoveHosts();
    EXPECT_EQ(answers.texts, (std::vector<QString>{"Remove this range 192.168.1.100 <-> 192.168.1.150 ?",
                                                   "Remove selected Item(s)?"}));
    EXPECT_EQ(form->tlGateway->topLevelItemCount(), 0);
}

TEST_F(DhcpWindowTest, ARefusedSendIsCancelledAndKeepsTheWindowOpen)
{
    // The appliance refuses the first server change.
    Open(7, "CONFIG DHCP SERVER REMOVE dns1");
    form->butWINS->SetObject(Object("lan_pool"));
    form->butDNS1->SetObject(Object("dmz_gw"));
    Send();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(ReceivedSince(mark),
              (std::vector<std::string>{"CONFIG DHCP SERVER REMOVE dns1", "CONFIG DHCP ACTIVATE CANCEL"}));
    // A second send compares against what the first left: the same change again.
    Send();
    EXPECT_EQ(ReceivedSince(mark),
              (std::vector<std::string>{"CONFIG DHCP SERVER REMOVE dns1", "CONFIG DHCP ACTIVATE CANCEL"}));
}

TEST_F(DhcpWindowTest, SettingsThatCannotBeReadAreNeverSent)
{
    Open(7, "CONFIG DHCP RANGE LIST");
    EXPECT_FALSE(loaded);
    EXPECT_EQ(form->tlDHCPHost->topLevelItemCount(), 0);
    EXPECT_FALSE(form->bOK->isEnabled());
}

TEST_F(DhcpWindowTest, WithoutTheModifyRightNothingCanBeSent)
{
    Open(7, {}, {"base"});
    ASSERT_TRUE(loaded) << Trace();
    EXPECT_EQ(form->tlDHCPHost->topLevelItemCount(), 3);
    EXPECT_FALSE(form->bOK->isEnabled());
}

} // namespace

// The DNS configuration window on an emulated appliance: the settings shown,
// a cache size change sent on the ADVANCED line, reordered servers sent
// again, the checks while the proxy runs, names that match no object, and
// the group checks of Add. With DNS_PICTURES set, the pages are saved there
// as pictures (scripts/render.sh dns).

#include "firewall/modules/dns/src/fDNSConfiguration.h"

#include "compo/tests/MessageBoxAnswers.h"
#include "firewall/modules/src/model/OFWObjectV2List.h"
#include "firewall/modules/src/model/OFWObjectV2Select.h"
#include "firewall/modules/src/tests/DnsSettings.h"
#include "firewall/modules/src/tests/SessionHarness.h"

#include <QCheckBox>
#include <QDir>
#include <QPushButton>
#include <QSpinBox>
#include <QTextEdit>
#include <QTreeWidget>

#include <cstdlib>

namespace {

// A client whose name matches no object besides.
const std::string kDns = std::string(dnstest::kDns) + "[client old-dmz]\n";

// A name of a "global" section reaches the window with the prefix Global_, as "resolver" becomes
// "Global_resolver" in the tests. ws1 and ws2 exist both alone and as members of workstations, and
// the group empty has no member, which gives the group checks of Add something to meet.
constexpr const char* kObjects = R"(
[host dns1]
ip=192.168.10.53
comment=resolver of the head office
[global host resolver]
ip=10.20.0.53
[host dns2]
ip=192.168.10.54
[network lan]
ip=192.168.10.0
mask=255.255.255.0
[global network branches]
ip=10.30.0.0
mask=255.255.0.0
[host ws1]
ip=192.168.10.21
[host ws2]
ip=192.168.10.22
[group workstations]
member=ws1
member=ws2
[group empty]
)";

// Each test gets a freshly opened and shown window on its own emulated appliance. Tests act on the
// window's public controls, then compare the message boxes shown and the commands received after
// mark.
class DnsWindowTest : public sessiontest::ApplianceSessionTest {
protected:
    void SetUp() override
    {
        TestApp();
        StartApplianceWithAreas(9, {{"dns.txt", kDns.c_str()}, {"objects.txt", kObjects}});
        // The object base is loaded before Open, which turns the configured names into objects.
        // Without it every name would be a placeholder, not just old-dmz.
        ASSERT_TRUE(session->GetObjectList().LoadAll(true));
        form = std::make_unique<TforDNSConfiguration>(session.get());
        ASSERT_TRUE(form->Open()) << Trace();
        form->show();
        Settle();
        // Taken last, so that the commands of the login, the object base and the window's own
        // reading stay out of what the tests compare.
        mark = Received().size();
    }
    void TearDown() override
    {
        // The window keeps a raw pointer to the session, so it must go before the base class takes
        // the session down.
        form.reset();
        ApplianceSessionTest::TearDown();
    }
    static void Settle() { sessiontest::RunEvents(30); }
    void Picture(const char* name)
    {
        // Without the environment variable this does nothing, so the tests give the same result
        // with or without pictures.
        if (const char* folder = std::getenv("DNS_PICTURES")) {
            Settle();
            ASSERT_TRUE(form->grab().save(QDir(folder).filePath(name), "PNG"));
        }
    }
    TFWObjectV2* Object(const char* name) const { return session->GetObjectList().FindObjectAnyKind(name); }
    // Clicks OK with each message box answered by the given choice, and returns the texts of the
    // boxes in the order they came up. An empty result means that OK asked and refused nothing.
    std::vector<QString> PressOK(bool yes = true)
    {
        TMessageBoxAnswers answers(yes);
        form->bOK->click();
        Settle();
        return answers.texts;
    }
    std::vector<std::string> Names(TDnsObjectTable* table) const { return table->Names(); }

    std::unique_ptr<TforDNSConfiguration> form;
    size_t mark = 0;
};

TEST_F(DnsWindowTest, ShowsTheSettingsAndTheObjects)
{
    EXPECT_TRUE(form->cbActivate->isChecked());
    EXPECT_EQ(form->edCacheSize->value(), 1024);
    EXPECT_EQ(form->edCacheSize->maximum(), 65536);
    EXPECT_EQ(Names(form->Servers), (std::vector<std::string>{"dns1", "Global_resolver"}));
    EXPECT_EQ(form->Clients->PlaceholderNames(), (std::vector<std::string>{"old-dmz"}));
    Picture("dns-servers.png");
    form->SelectRubric(2);
    Picture("dns-options.png");
    form->SelectRubric(3);
    Picture("dns-clients.png");
}

TEST_F(DnsWindowTest, OKSendsTheChangesAndActivates)
{
    // With the placeholder left in, OK would ask about the missing object instead of asking to
    // send. Its removal is still a change to the client list, hence the REMOVE line expected
    // below.
    form->Clients->RemovePlaceholders();
    form->edCacheSize->setValue(2048);
    form->Servers->grid->setCurrentItem(form->Servers->grid->topLevelItem(1));
    form->Servers->bUp->click();
    EXPECT_EQ(Names(form->Servers), (std::vector<std::string>{"Global_resolver", "dns1"}));
    const std::vector<QString> boxes = PressOK();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "Send this configuration to the Firewall ?");
    EXPECT_EQ(form->result(), mrOk);
    // The control counts in units of 1024 bytes: 2048 goes out as 2048 * 1024 = 2097152. A new
    // server order is sent by removing both servers in their old order and adding them in the new
    // one, and the activation comes last.
    EXPECT_EQ(ReceivedSince(mark),
              (std::vector<std::string>{"CONFIG DNS ADVANCED  cacheSize=2097152", "CONFIG DNS CLIENT REMOVE old-dmz",
                                        "CONFIG DNS SERVER REMOVE dns1", "CONFIG DNS SERVER REMOVE Global_resolver",
                                        "CONFIG DNS SERVER ADD Global_resolver", "CONFIG DNS SERVER ADD dns1",
                                        "CONFIG DNS ACTIVATE"}));
}

TEST_F(DnsWindowTest, NamesWithoutObjectAreAskedAboutEvenWithoutChange)
{
    const std::vector<QString> boxes = PressOK();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].startsWith("Current configuration use objects missing from the objects database"));
    EXPECT_TRUE(boxes[0].contains("clients list:\nold-dmz") || boxes[0].contains("old-dmz")) << boxes[0].toStdString();
    EXPECT_EQ(form->result(), mrOk);
    // Accepting the question drops old-dmz from the client list. The cache size and the servers
    // are unchanged, so no line is sent for them.
    EXPECT_EQ(ReceivedSince(mark),
              (std::vector<std::string>{"CONFIG DNS CLIENT REMOVE old-dmz", "CONFIG DNS ACTIVATE"}));
}

TEST_F(DnsWindowTest, TheProxyNeedsServersAndClientsOnlyWhileItRuns)
{
    form->Clients->RemovePlaceholders();
    // Clearing the grid empties the table without going through its buttons. The proxy is still
    // running here, so OK must refuse, stay open and bring the servers page forward.
    form->Servers->grid->clear();
    EXPECT_EQ(PressOK(), std::vector<QString>{"Could not activate DNS without server !!!"});
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->pcDetails->currentWidget(), form->tsServers);
    // With the proxy off, the clients page is disabled and two empty lists are accepted, leaving
    // just the usual question before sending.
    form->cbActivate->click();
    EXPECT_FALSE(form->tsClients->isEnabled());
    form->Clients->grid->clear();
    const std::vector<QString> boxes = PressOK();
    EXPECT_EQ(boxes, std::vector<QString>{"Send this configuration to the Firewall ?"});
    EXPECT_EQ(form->result(), mrOk);
}

TEST_F(DnsWindowTest, AddChecksGroupsAgainstTheRows)
{
    form->Clients->RemovePlaceholders();
    std::vector<TFWObjectV2*> hidden;
    // The hook stands in for the selection dialog: it records what the table asked to hide, fills
    // in the chosen objects and returns true as an accepted choice. The order matters, as ws1 must
    // already be a row when workstations is checked.
    form->Clients->SelectObjects = [&](TFWObjectV2Select& request) {
        hidden = request.HiddenObjects;
        request.Objects = {Object("ws1"), Object("empty"), Object("workstations")};
        return true;
    };
    // ws1 goes in, the empty group is refused, the group holding ws1 asks to take ws1 out.
    {
        TMessageBoxAnswers answers;
        form->Clients->Add();
        Settle();
        ASSERT_EQ(answers.texts.size(), 2u);
        EXPECT_EQ(answers.texts[0], "You can not select an empty group");
        EXPECT_EQ(answers.texts[1], "The ws1 object was founded the selected workstations group !!!\nRemove ws1 ?");
    }
    // Answering yes took ws1 out and let the group in, so the group is the last row and its member
    // is no longer listed beside it.
    EXPECT_EQ(Names(form->Clients), (std::vector<std::string>{"lan", "Global_branches", "workstations"}));

    // A member of a listed group is refused.
    form->Clients->SelectObjects = [&](TFWObjectV2Select& request) {
        hidden = request.HiddenObjects;
        // ws2 has no row of its own, so the refusal can come from its membership of workstations
        // alone.
        request.Objects = {Object("ws2")};
        return true;
    };
    TMessageBoxAnswers answers;
    form->Clients->Add();
    Settle();
    EXPECT_EQ(answers.texts, std::vector<QString>{"The ws2 selected object is in the workstations group !!!"});
    EXPECT_EQ(hidden.size(), 5u); // three rows and the group's two members
}

} // namespace

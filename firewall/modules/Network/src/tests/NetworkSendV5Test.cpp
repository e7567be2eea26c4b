// Sending the older-firmware network configuration against the emulator
// keeping the network file: what a change sends after the upload (only the
// activations it needs, or the restart), renames carried into the routes
// and the automatic objects (and their reactivation offered), the MSS limit
// and load balancing that active dial-ups need, and the failures that stop
// the sequence.

#include "firewall/modules/Network/src/ONetworkCmdV5.h"
#include "firewall/modules/Network/src/ONetworkSendV5.h"

#include "firewall/modules/src/network/OFWObjectsV5_0.h"
#include "firewall/modules/Network/src/tests/NetworkFileV5Store.h"
#include "firewall/modules/Network/src/tests/ReactivationAnswer.h"
#include "firewall/modules/src/rules/OFilterV5_0.h"
#include "firewall/modules/src/rules/ONatV5_0.h"
#include "firewall/modules/src/rules/OZEL.h"
#include "firewall/modules/src/tests/SessionHarness.h"

#include "compo/tests/MessageBoxAnswers.h"
#include "compo/tests/TestApp.h"

#include <QListWidget>
#include <QPushButton>

#include <functional>

namespace {

using namespace OInterfacesV5_0;
using namespace ONetworkSendV5;
using ONetworkV5_0::TNetworkConfig;
using sessiontest::ApplianceSessionTest;

// The one static route names inside twice, as its interface and within Firewall_inside, so a
// rename has two fields to change. Both dial-ups start off, which keeps the MSS and load-balancing
// steps out of the tests that do not turn them on.
constexpr const char* kFile = "[Ethernet0]\n"
                              "Name=out\n"
                              "Protected=0\n"
                              "Address=198.51.100.2\n"
                              "Mask=255.255.255.0\n"
                              "[Ethernet1]\n"
                              "Name=inside\n"
                              "Protected=1\n"
                              "Address=192.168.1.1\n"
                              "Mask=255.255.255.0\n"
                              "[Dialup0]\n"
                              "Name=isp\n"
                              "dialauthname=user\n"
                              "dialstatus=off\n"
                              "[Dialup1]\n"
                              "Name=isp2\n"
                              "dialstatus=off\n"
                              "[Router]\n"
                              "Gateway=gw_host\n"
                              "[StaticRoutes]\n"
                              "lab,inside->Firewall_inside,00FF00\n";

// The session's live configuration is what the tests edit, and snapshot is the state it is
// compared with to find what changed. The snapshot, progress and zel stay in the fixture between
// calls to Send(), so a second sending continues from the first.
class NetworkSendV5Test : public ApplianceSessionTest {
protected:
    void SetUp() override { Open({}); }
    // SetUp() has already opened an appliance with just the network file. A test that needs slots
    // or refusals calls TearDown() first and then this with the extra areas.
    void Open(const std::vector<std::pair<std::string, std::string>>& more)
    {
        std::vector<std::pair<std::string, std::string>> areas = {{"networkfile.txt", StoredNetworkFile(kFile)}};
        areas.insert(areas.end(), more.begin(), more.end());
        StartApplianceAs(1, areas, {}, 0x3);
        session->Properties.Dialup = 2;
        // The counts agree with kFile, which has two Ethernet and two Dialup sections.
        config().SetInterfaceCounts(2, 0, 0, 2, 0);
        ONetworkCmdV5::TNetworkCmd command(session.get());
        ASSERT_TRUE(command.LoadNetworkFile(config(), nullptr));
        // Cloned after the load and before an edit, so that the first comparison sees the test's
        // own changes and nothing else.
        snapshot = config().Clone();
        // Taken last, to leave the opening and the initial load out of the trace. ReceivedSince()
        // moves the mark on as it reads, which is why successive checks in one test each see just
        // the new lines.
        mark = Received().size();
    }
    TNetworkConfig& config() { return session->GetNetworkConfigV5(); }
    // The progress and zel arguments are updated by the sending: tests read the pending steps and
    // the MSS limit from them afterwards.
    TSendResult Send() { return SendConfiguration(*session, config(), *snapshot, {}, zel, progress); }

    std::unique_ptr<TNetworkConfig> snapshot;
    TSendProgress progress;
    OZEL::TZELConfig zel;
    size_t mark = 0;
};

TEST_F(NetworkSendV5Test, AChangeSendsTheActivationsItNeeds)
{
    struct Case {
        const char* what;
        std::function<void(TNetworkConfig&)> edit;
        std::vector<std::string> after; // the lines after the download and the upload
    };
    // An unchanged configuration is still downloaded and uploaded, but nothing is activated. An
    // alias needs the DNS activation on top of the network one, while a comment on an interface
    // needs the network one alone.
    const Case cases[] = {
        {"nothing changed", [](TNetworkConfig&) {}, {}},
        {"the router only", [](TNetworkConfig& c) { c.RouterGateway = "gw2"; }, {"CONFIG NETWORK ROUTE ACTIVATE"}},
        {"a dial-up's login only", [](TNetworkConfig& c) { c.Interfaces().Dialups.GetItem(0)->AuthName = "other"; },
         {"CONFIG ACTIVATE dialup"}},
        {"an interface's comment", [](TNetworkConfig& c) { c.Interfaces().RealInterfaces.GetItem(0)->Comment = "isp"; },
         {"CONFIG ACTIVATE network"}},
        {"an alias", [](TNetworkConfig& c) {
             c.Interfaces().RealInterfaces.GetItem(1)->Addresses.Add("192.168.7.1", "255.255.255.0", "");
         }, {"CONFIG ACTIVATE network", "CONFIG ACTIVATE dns"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The edits pile up on one configuration. Each case still shows its own activations
        // because a successful sending brings the snapshot up to date: the login case, for
        // example, no longer sees the router change made before it.
        c.edit(config());
        ASSERT_EQ(Send(), TSendResult::Ok) << Trace();
        std::vector<std::string> expected = {"CONFIG DOWNLOAD network", "CONFIG UPLOAD network"};
        expected.insert(expected.end(), c.after.begin(), c.after.end());
        EXPECT_EQ(ReceivedSince(mark), expected);
        EXPECT_FALSE(snapshot->Interfaces().Differs(config().Interfaces())) << "the snapshot is what was sent";
    }
    EXPECT_TRUE(ui.questions.size() >= 1);
    EXPECT_EQ(ui.questions[0].text, "Send this configuration to the Firewall ?");
}

TEST_F(NetworkSendV5Test, ARestartIsAskedForAndRequested)
{
    config().Interfaces().RealInterfaces.GetItem(1)->SetAddress("192.168.2.1");
    ASSERT_EQ(Send(), TSendResult::Ok) << Trace();
    EXPECT_EQ(ReceivedSince(mark),
              (std::vector<std::string>{"CONFIG DOWNLOAD network", "CONFIG UPLOAD network", "SYSTEM REBOOT"}));
    // The first question is about sending, the second about restarting now.
    ASSERT_EQ(ui.questions.size(), 2u);
    EXPECT_NE(ui.questions[1].text.find("Do you want to do it now ?"), std::string::npos);
}

// Answers the questions in turn (no once the answers run out).
struct TAnswers : sessiontest::TestUi {
    std::vector<bool> answers;
    // The question is recorded before it is answered, so one that meets an empty list is counted
    // too. With {true, false} the first gets yes, the second no, and a third would get no.
    bool Confirm(const std::string& text, int kind, int, const std::string&, bool) override
    {
        questions.push_back({kind, text});
        const bool answer = !answers.empty() && answers.front();
        if (!answers.empty())
            answers.erase(answers.begin());
        return answer;
    }
};

TEST_F(NetworkSendV5Test, ADeclinedRestartActivatesInstead)
{
    // Constructing the object is enough for it to receive the questions; it is not handed to
    // Send().
    TAnswers answers;
    // Yes to sending, no to restarting. The media change then falls back to the network
    // activation, and the result is still Ok because the file was uploaded.
    answers.answers = {true, false};
    config().Interfaces().RealInterfaces.GetItem(1)->Media = 4;
    ASSERT_EQ(Send(), TSendResult::Ok) << Trace();
    EXPECT_EQ(answers.questions.size(), 2u);
    EXPECT_EQ(ReceivedSince(mark), (std::vector<std::string>{"CONFIG DOWNLOAD network", "CONFIG UPLOAD network",
                                                              "CONFIG ACTIVATE network"}));
}

TEST_F(NetworkSendV5Test, ARenameReachesTheRoutesAndTheAutomaticObjects)
{
    // The automatic objects are built beforehand so that Firewall_inside exists. Without that,
    // finding it gone after the rename would prove nothing.
    session->GetObjectConfigV5().RebuildImplicitAddressObjects();
    ASSERT_TRUE(session->GetObjectConfigV5().FindHost("Firewall_inside"));
    config().Interfaces().RealInterfaces.GetItem(1)->Name = "lan";
    QStringList offered;
    // Set up before Send(), because the reactivation list is shown and answered while Send() runs.
    // The kinds it offered are in the string list afterwards.
    TickEveryKind(offered);
    TMessageBoxAnswers answers(true, true);
    ASSERT_EQ(Send(), TSendResult::Ok) << Trace();
    EXPECT_EQ(offered.size(), 5) << "the five kinds of rules offered for reactivation";
    EXPECT_EQ(ui.messages.at(0).text.substr(0, 22), "Names are modified, fi");
    // One rename changes both fields of the route: the interface inside becomes lan, and the
    // gateway Firewall_inside becomes Firewall_lan.
    const ONetworkV5_0::TStaticRoute& route = *config().StaticRoutes().GetItem(0);
    EXPECT_EQ(route.Interface, "lan");
    EXPECT_EQ(route.Gateway, "Firewall_lan");
    EXPECT_TRUE(session->GetObjectConfigV5().FindHost("Firewall_lan"));
    EXPECT_FALSE(session->GetObjectConfigV5().FindHost("Firewall_inside"));
    std::vector<std::string> sent;
    for (const std::string& line : ReceivedSince(mark))
        if (line.rfind("CONFIG SLOT", 0) != 0) // the rule slots read for the renames
            sent.push_back(line);
    // The route activation is here although the test leaves the router alone: the rename rewrote
    // the static route.
    EXPECT_EQ(sent, (std::vector<std::string>{"CONFIG DOWNLOAD network", "CONFIG UPLOAD network",
                                              "CONFIG ACTIVATE proxy", "CONFIG ACTIVATE network",
                                              "CONFIG NETWORK ROUTE ACTIVATE"}));
}

TEST_F(NetworkSendV5Test, ARenamedInterfaceReachesTheTranslationSlotsAndTheKindsLeftAreTold)
{
    // The box names the kinds the refresh does not carry that the appliance
    // holds: URL and VPN only when it lists slots of them.
    struct Case {
        const char* appliance;
        std::string slotArea;
        const char* told;
    };
    // Both rules stand on inside, so each has one interface field for the rename to change. The
    // objects lab and out_addr are not named after an interface.
    const std::string rules = "[nat 1]\nname=Out\nline=[NAT]\nline=map inside lab -> out_addr\n"
                              "[filter 1]\nname=Office\nline=[Filter]\nline=pass on inside from lab to any\n";
    const std::string url = "[url 1]\nname=Web\nline=[Filter]\nline=Default=1\n";
    const std::string vpn = "[vpn 2]\nname=Sites\nline=[Tunnel]\n";
    // The held section lists the slot kinds the appliance knows. In the second case URL is missing
    // from it, so only Vpn joins Proxy. The third lacks both kinds, while the fourth has no such
    // section and no URL or VPN slot; both end with Proxy alone.
    const Case cases[] = {
        {"URL and VPN slots", rules + url + vpn, "Url, Vpn, Proxy."},
        {"no URL slot kind, a VPN slot", rules + vpn + "[held]\ntypes=filter,nat,vpn\n", "Vpn, Proxy."},
        {"neither kind", rules + "[held]\ntypes=filter,nat\n", "Proxy."},
        {"no URL or VPN slot", rules, "Proxy."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.appliance);
        // Each case needs its own slots, so the appliance of SetUp() or of the previous case is
        // closed before another is opened.
        TearDown();
        Open({{"slots.txt", c.slotArea}});
        session->EnableErrorMessages(true); // as the console's sessions: a refusal would be shown
        config().Interfaces().RealInterfaces.GetItem(1)->Name = "lan2";
        // Emptied after the opening, so that the check below counts just the boxes raised while
        // sending.
        ui.boxes.clear();
        QStringList offered;
        TickEveryKind(offered, Qt::Unchecked); // nothing reactivated: a kind the appliance lacks would fail
        TMessageBoxAnswers answers(true, true);
        ASSERT_EQ(Send(), TSendResult::Ok) << Trace();
        // Comparing the whole list also proves that one box was shown and no more.
        EXPECT_EQ(answers.texts,
                  std::vector<QString>{QString("The new names were not carried into these rules, which still name the "
                                               "old ones: ") + c.told});
        EXPECT_TRUE(ui.boxes.empty()) << "no refusal of a slot kind shown";
        // A new configuration object reads the slot back from the appliance, so the checks cover
        // what was uploaded and not a copy held in memory.
        ONatV5_0::TNatConfig translation(session.get());
        std::string name;
        ASSERT_TRUE(translation.LoadSlot(1, nullptr, name));
        ASSERT_EQ(translation.Count(), 1);
        EXPECT_EQ(translation.GetRule(0)->Interface, "lan2");
        // Rewriting the slot must keep its own name; just the rule inside it changes.
        EXPECT_EQ(name, "Out");
        OFilterV5_0::TFilterConfig filter(session.get());
        ASSERT_TRUE(filter.LoadSlot(1, nullptr, name));
        ASSERT_EQ(filter.Count(), 1);
        EXPECT_EQ(filter.GetRule(0)->Interface, "lan2");
    }
}

// The filter rule holds the interface and two of its automatic objects. The translation rule is on
// out and has the inside network as its source, so a rename of inside has to change one of its
// fields and leave Firewall_out alone. Slot 1 is the active one for both kinds.
constexpr const char* kInsideSlots = "[filter 1]\nname=Office\nline=[Filter]\n"
                                     "line=pass on inside from Network_inside to Firewall_inside port ssh\n"
                                     "[filter]\nactive=1\n"
                                     "[nat 1]\nname=Out\nline=[NAT]\nline=map out Network_inside -> Firewall_out\n"
                                     "[nat]\nactive=1\n";

TEST_F(NetworkSendV5Test, ARenamedInterfaceReachesItsObjectsInTheRulesAndTheChosenSlotsAreReactivated)
{
    TearDown();
    Open({{"slots.txt", kInsideSlots}});
    config().Interfaces().RealInterfaces.GetItem(1)->Name = "lan2";
    QStringList offered;
    // Every offered kind is ticked here, unlike in the test above, so the rewritten slots are also
    // activated.
    TickEveryKind(offered);
    TMessageBoxAnswers answers(true, true);
    ASSERT_EQ(Send(), TSendResult::Ok) << Trace();
    OFilterV5_0::TFilterConfig filter(session.get());
    std::string name;
    ASSERT_TRUE(filter.LoadSlot(1, nullptr, name));
    ASSERT_EQ(filter.Count(), 1);
    EXPECT_EQ(filter.GetRule(0)->Interface, "lan2");
    // Objects named after the interface follow it: Network_inside becomes Network_lan2 and
    // Firewall_inside becomes Firewall_lan2.
    EXPECT_EQ(filter.GetRule(0)->SourceObject, "Network_lan2");
    EXPECT_EQ(filter.GetRule(0)->DestinationObject, "Firewall_lan2");
    ONatV5_0::TNatConfig translation(session.get());
    ASSERT_TRUE(translation.LoadSlot(1, nullptr, name));
    ASSERT_EQ(translation.Count(), 1);
    EXPECT_EQ(translation.GetRule(0)->Source, "Network_lan2");
    EXPECT_EQ(translation.GetRule(0)->MappedAddress, "Firewall_out") << "another interface's object stays";
    std::vector<std::string> sent;
    // The whole trace is read here, not just the part after the mark. Opening the session and
    // loading the slots add nothing to the list, as their lines hold neither word.
    for (const std::string& line : Received())
        if (line.find("UPLOAD") != std::string::npos || line.find("ACTIVATE") != std::string::npos)
            sent.push_back(line);
    EXPECT_EQ(sent, (std::vector<std::string>{
                        "CONFIG UPLOAD network", "CONFIG SLOT UPLOAD \"filter\" 1 \"Office\"",
                        "CONFIG SLOT UPLOAD \"nat\" 1 \"Out\"", "CONFIG ACTIVATE proxy", "CONFIG ACTIVATE network",
                        "CONFIG SLOT ACTIVATE \"filter\" 1", "CONFIG SLOT ACTIVATE \"nat\" 1",
                        "CONFIG NETWORK ROUTE ACTIVATE"}))
        << "the slots are rewritten after the network file, then reactivated after the network";
}

TEST_F(NetworkSendV5Test, ARefusedUploadLeavesTheRulesAsTheyWereAndSaysSo)
{
    TearDown();
    // The emulator refuses a command that matches the words of a refusal section. Everything else
    // is answered as usual, so the slots can still be read back at the end.
    Open({{"slots.txt", kInsideSlots}, {"refusals.txt", "[refuse upload]\nwords=CONFIG UPLOAD network\n"}});
    config().Interfaces().RealInterfaces.GetItem(1)->Name = "lan2";
    TMessageBoxAnswers answers(true, true);
    EXPECT_EQ(Send(), TSendResult::Abort);
    // The rules are rewritten after the network file is accepted. Otherwise they would name lan2
    // on an appliance whose interface is still inside.
    for (const std::string& line : Received())
        EXPECT_EQ(line.find("CONFIG SLOT UPLOAD"), std::string::npos) << line;
    ASSERT_FALSE(ui.messages.empty());
    EXPECT_EQ(ui.messages.back().text.rfind("The appliance did not accept the network configuration", 0), 0u)
        << ui.messages.back().text;
    OFilterV5_0::TFilterConfig filter(session.get());
    std::string name;
    ASSERT_TRUE(filter.LoadSlot(1, nullptr, name));
    EXPECT_EQ(filter.GetRule(0)->SourceObject, "Network_inside");
    // The flag stays false because the appliance did not take the file, unlike after a refused
    // activation, where it is true.
    EXPECT_FALSE(progress.Uploaded);
}

TEST_F(NetworkSendV5Test, AfterARefusedActivationTheNextSendingTriesOnlyWhatIsPending)
{
    TearDown();
    Open({{"refusals.txt", "[refuse dns]\nwords=CONFIG ACTIVATE dns\n"}});
    // An alias needs two activations, network and then dns. The first is accepted, so the refused
    // dns step is the one left pending.
    config().Interfaces().RealInterfaces.GetItem(1)->Addresses.Add("192.168.7.1", "255.255.255.0", "");
    EXPECT_EQ(Send(), TSendResult::Refused);
    EXPECT_EQ(ReceivedSince(mark), (std::vector<std::string>{"CONFIG DOWNLOAD network", "CONFIG UPLOAD network",
                                                              "CONFIG ACTIVATE network", "CONFIG ACTIVATE dns"}));
    EXPECT_TRUE(progress.Uploaded);
    EXPECT_EQ(progress.Pending, ssDns);
    // Nothing was edited since the upload, so the file is not transferred again and the accepted
    // network activation is not repeated.
    EXPECT_EQ(Send(), TSendResult::Refused);
    EXPECT_EQ(ReceivedSince(mark), (std::vector<std::string>{"CONFIG ACTIVATE dns"}));
    // A change since then is sent whole, the pending step with it.
    config().RouterGateway = "gw2";
    // The route activation still goes out after the dns refusal: a refused activation does not
    // stop the steps behind it, whereas a refused upload ends the sequence with Abort.
    EXPECT_EQ(Send(), TSendResult::Refused);
    EXPECT_EQ(ReceivedSince(mark), (std::vector<std::string>{"CONFIG DOWNLOAD network", "CONFIG UPLOAD network",
                                                              "CONFIG ACTIVATE dns", "CONFIG NETWORK ROUTE ACTIVATE"}));
}

TEST_F(NetworkSendV5Test, ActiveDialupsGetTheMssLimitAndTheLoadBalancing)
{
    struct Case {
        const char* what;
        int activeDialups;
        std::vector<std::string> sent; // the intrusion-prevention lines and the activations
    };
    // One active dial-up needs the MSS limit. A second one adds the MISC line with hostlb=1 and
    // connlb=1, sent before the dial-up activation.
    const Case cases[] = {
        {"one dial-up on", 1,
         {"CONFIG ZEL TCP Reload=0 SeqRewrite=1 HalfOpen=1 MSSLimit=1300", "CONFIG ACTIVATE dialup"}},
        {"two dial-ups on", 2,
         {"CONFIG ZEL TCP Reload=0 SeqRewrite=1 HalfOpen=1 MSSLimit=1300",
          "CONFIG ZEL MISC ConnExpire=1800 NatExpire=600 AutoIcmp=0 hostlb=1 connlb=1", "CONFIG ACTIVATE dialup"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        Open({});
        zel.Reset();
        // Starting from 0 makes the 1300 checked below a value that the sending must have set.
        zel.MSSLimit = 0;
        // Left as it was, the progress of the previous case would carry over into a newly opened
        // appliance.
        progress = {};
        for (int i = 0; i < c.activeDialups; ++i)
            config().Interfaces().Dialups.GetItem(i)->DialStatus = "on";
        ASSERT_EQ(Send(), TSendResult::Ok) << Trace();
        std::vector<std::string> sent;
        // The filter drops the download and upload lines, which other tests check, and keeps the
        // order of the rest.
        for (const std::string& line : ReceivedSince(mark))
            if (line.find("ZEL") != std::string::npos || line.find("ACTIVATE") != std::string::npos)
                sent.push_back(line);
        EXPECT_EQ(sent, c.sent);
        EXPECT_EQ(zel.MSSLimit, 1300);
        // A lower bound, so that further questions are accepted. The dial-up question must come
        // right after the one about sending.
        ASSERT_GE(ui.questions.size(), 2u);
        EXPECT_EQ(ui.questions[1].text.rfind("When you establish a dialup connection", 0), 0u);
    }
}

TEST_F(NetworkSendV5Test, NothingIsSentWhenDeclinedAndNothingActivatedAfterAFailedUpload)
{
    config().RouterGateway = "gw2";
    ui.confirmAnswer = false;
    EXPECT_EQ(Send(), TSendResult::Declined);
    // The question comes before the first command, so a no leaves even the download unsent.
    EXPECT_TRUE(ReceivedSince(mark).empty());

    TearDown();
    Open({{"refusals.txt", "[refuse upload]\nwords=CONFIG UPLOAD network\n"}});
    // Set back to yes before sending, so that the refusal by the appliance is what stops this
    // second half.
    ui.confirmAnswer = true;
    config().RouterGateway = "gw2";
    EXPECT_EQ(Send(), TSendResult::Abort);
    EXPECT_EQ(ReceivedSince(mark), (std::vector<std::string>{"CONFIG DOWNLOAD network", "CONFIG UPLOAD network"}));
}

TEST_F(NetworkSendV5Test, TheRouteFileNameIsThatOfTheAppliance)
{
    struct Case {
        std::string name, serial, file;
    };
    // The name is used when there is one, and the serial number stands in when it is empty.
    // Slashes, backslashes, tabs and line breaks each become an underscore while dots stay:
    // "../etc/fw\n2" gives ".._etc_fw_2".
    const Case cases[] = {
        {"fw1", "S1", "fw1-StaticRoutes"},
        {"", "U70XXA0B", "U70XXA0B-StaticRoutes"},
        {"../etc/fw\n2", "", ".._etc_fw_2-StaticRoutes"},
        {"a\\b\tc", "", "a_b_c-StaticRoutes"},
        {"Si\xe8ge \x80", "", "Siège €-StaticRoutes"},   // the page's bytes, as the appliance names itself
    };
    for (const Case& c : cases) {
        session->Properties.Name = c.name;
        session->Properties.SerialNumber = c.serial;
        // Both sides are compared as Unicode: the expected names are UTF-8 in the source, while
        // the session holds single bytes, of which 0xE8 must come out as è and 0x80 as €.
        EXPECT_EQ(PathToQString(StaticRoutesFileName(*session)), QString::fromUtf8(c.file));
    }
    // The link is filled in beforehand to show that it gets cleared. For an appliance that is no
    // HA member the call succeeds and leaves the optional empty.
    std::optional<ONetworkCheckV5::THALink> link = ONetworkCheckV5::THALink{"a", "b"};
    session->Properties.HAMember = false;
    EXPECT_TRUE(ReadHALink(*session, link));
    EXPECT_FALSE(link);
}

} // namespace

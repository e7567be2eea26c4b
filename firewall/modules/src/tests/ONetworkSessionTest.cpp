// The network model on the answers of an appliance (the emulator on
// loopback) and its command lines as the appliance receives them.

#include "firewall/modules/src/network/ONetwork.h"
#include "firewall/modules/src/tests/SessionHarness.h"

#include <gtest/gtest.h>

namespace {

using sessiontest::ApplianceSessionTest;

class NetworkSessionTest : public ApplianceSessionTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        StartAppliance([](appliance::Config& c) { c.commandVersion = GetParam(); });
        ASSERT_TRUE(session->Connect());
        ASSERT_EQ(session->GetCommandVersion(), GetParam());
    }

    // Sends one command; its answer is the session's last (LastAnswerSections).
    void Send(const std::string& line)
    {
        TStringList answer;
        ASSERT_TRUE(session->SendCommand(line, &answer, 1, 0, 1)) << line;
    }

    // Reads every interface section of the answer into the configuration,
    // then links the VLAN and the bridge members as the network module does.
    void ReadInterfaces(TNetworkConfig& config)
    {
        Send("CONFIG NETWORK INTERFACE SHOW");
        TSections answer = session->LastAnswerSections();
        TInterfaces& interfaces = config.Interfaces();
        for (const std::string& section : answer.GetSectionNames()) {
            TInterface* item = nullptr;
            if (section.starts_with("Ethernet"))
                item = interfaces.AddEthernet(section);
            else if (section.starts_with("Vlan"))
                item = interfaces.AddVLan(section);
            else if (section.starts_with("Dialup"))
                item = interfaces.AddDialup(section);
            else if (section.starts_with("Bridge"))
                item = interfaces.AddBridge(section);
            if (item)
                item->LoadFromAnswer(answer.ReadSectionRaw(section), 0x808080);
        }
        interfaces.VLans.GetItem(0)->Physical = interfaces.FindEthernet("Ethernet0");
    }

    std::string LastReceived() const { return emulator->commands().back().line; }
};

TEST_P(NetworkSessionTest, InterfacesDecodeFromTheAnswerAndChangesReachTheAppliance)
{
    TNetworkConfig config;
    ReadInterfaces(config);
    TInterfaces& interfaces = config.Interfaces();
    ASSERT_EQ(interfaces.GetCount(), 5);

    TEthernet* lan = interfaces.FindEthernet("Ethernet0");
    EXPECT_EQ(lan->Name, "lan");
    EXPECT_TRUE(lan->Private);
    EXPECT_EQ(lan->Gateway, "192.168.1.254");
    EXPECT_EQ(lan->Color, 0xFFA040);
    ASSERT_EQ(lan->Addresses.Count(), 2);
    EXPECT_EQ(lan->Addresses.GetItem(0)->Comment, "office side");
    EXPECT_EQ(lan->Addresses.GetItem(1)->Mask, "255.255.255.0");
    TEthernet* dmz = interfaces.FindEthernet("Ethernet1");
    EXPECT_TRUE(dmz->UsesDHCP());
    EXPECT_EQ(dmz->GetDHCPLeaseTime(), 7200);
    EXPECT_EQ(dmz->Color, 0x808080);
    auto* dial = static_cast<TDialup*>(interfaces.FindByIdentifier("Dialup0"));
    EXPECT_EQ(dial->DialMode, 2);
    EXPECT_EQ(dial->DialType, dtL2TP);
    EXPECT_EQ(dial->AuthKey, "dial key");
    EXPECT_EQ(dial->L2TPSecret, "tunnel secret");
    EXPECT_EQ(interfaces.Dialups.CountDialStatusOn(), 1);
    EXPECT_TRUE(interfaces.VLans.GetItem(0)->IsAddressingComplete());
    EXPECT_EQ(interfaces.FindByAddress("192.168.2.1"), lan);

    // The edited copy against the configuration as read.
    TNetworkConfig edited;
    edited.Assign(config);
    TEthernet* editedLan = edited.Interfaces().FindEthernet("Ethernet0");
    editedLan->Comment = "office";
    editedLan->SetBridge(edited.Interfaces().FindBridge("Bridge0"));
    auto* editedDial = static_cast<TDialup*>(edited.Interfaces().FindByIdentifier("Dialup0"));
    editedDial->L2TPSecret = "new secret";
    editedDial->DialDefault = true;
    EXPECT_TRUE(edited.Differs(config));

    const TCommandVersion version = session->GetCommandVersion();
    for (const char* id : {"Ethernet0", "Ethernet1", "Vlan0", "Dialup0", "Bridge0"}) {
        SCOPED_TRACE(id);
        const std::string changes =
            edited.Interfaces().FindByIdentifier(id)->GetChanges(version, *interfaces.FindByIdentifier(id));
        if (changes.empty())
            continue;
        const std::string line = "CONFIG NETWORK INTERFACE UPDATE ifname=" + std::string(id) + " " + changes;
        Send(line);
        EXPECT_EQ(LastReceived(), line);
    }
    std::vector<std::string> updates;
    for (const auto& command : emulator->commands())
        if (command.line.starts_with("CONFIG NETWORK INTERFACE UPDATE"))
            updates.push_back(command.line);
    const std::string l2tp = version < 7
                                 ? "dialtype=L2TP DialL2TPLNS=\"lns.isp.example\" DialL2TPBackupLNS=\"\" "
                                   "DialL2TPSecret=\"new secret\" DialL2TPRedialTimeout=2 DialL2TPMaxRedial=2 "
                                   "DialL2TPLengthBit=0 DialL2TPHiddenAVP=0 DialL2TPChallengeAuth=0"
                                 : "dialtype=L2TP DialL2TPLNS=\"lns.isp.example\" DialL2TPSecret=\"new secret\" "
                                   "DialL2TPLengthBit=0 DialL2TPHiddenAVP=0";
    const std::vector<std::string> expected{
        "CONFIG NETWORK INTERFACE UPDATE ifname=Ethernet0 Comment=\"office\" Bridge=Bridge0",
        "CONFIG NETWORK INTERFACE UPDATE ifname=Dialup0 " + l2tp + (version < 6 ? " dialdefault=1" : ""),
    };
    EXPECT_EQ(updates, expected);

    // A new VLAN on the physical interface.
    TVLan* vlan = edited.Interfaces().AddVLan(edited.Interfaces().NextVlanDevice());
    vlan->Name = "guests";
    vlan->Tag = "43";
    vlan->Physical = edited.Interfaces().FindEthernet("Ethernet1");
    vlan->SetDHCP(true);
    vlan->Color = edited.Interfaces().FreeColor();
    ASSERT_TRUE(vlan->IsAddressingComplete());
    const std::string create = "CONFIG NETWORK INTERFACE CREATE ifname=" + vlan->Identifier + " " +
                               vlan->GetCreateArguments(version);
    Send(create);
    EXPECT_EQ(LastReceived(), create);
    EXPECT_EQ(create, "CONFIG NETWORK INTERFACE CREATE ifname=Vlan1 Name=\"guests\" Address=DHCP "
                      "DHCPHostName=\"\" DHCPLeaseTime=3600" +
                          std::string(version < 6 ? " DHCPRequestGW=0" : "") +
                          " Tag=43 MTU=1496 Physical=Ethernet1 Private=0 Color=808040 Protected=1 Type=0 "
                          "Comment=\"\"");
}

TEST_P(NetworkSessionTest, GatewaysDecodeFromTheAnswerAndChangesReachTheAppliance)
{
    Send("CONFIG NETWORK GATEWAY SHOW");
    TRouting routing;
    TSections gateways = session->LastAnswerSections();
    routing.Gateways.LoadFromAnswer(gateways);
    EXPECT_TRUE(routing.Gateways.State);
    EXPECT_EQ(routing.Gateways.GatewayThreshold, 2);
    ASSERT_EQ(routing.Gateways.Principal.Count(), 2);
    EXPECT_EQ(routing.Gateways.Principal.GetItem(0)->Host, "isp_router");
    EXPECT_EQ(routing.Gateways.Principal.GetItem(0)->Check, "8.8.8.8");
    EXPECT_EQ(routing.Gateways.Principal.GetItem(0)->Comment, "main link");
    EXPECT_EQ(routing.Gateways.Principal.GetItem(1)->Host, "192.168.1.254");
    ASSERT_EQ(routing.Gateways.Backup.Count(), 1);
    EXPECT_EQ(routing.Gateways.Backup.GetItem(0)->Comment, "when all else fails");

    TRouting edited;
    edited.Assign(routing);
    TGateway* added = edited.Gateways.AddGateway("second_isp", false);
    added->Comment = "spare";
    auto removed = edited.Gateways.Extract(edited.Gateways.Principal.FindByHost("192.168.1.254"));
    ASSERT_NE(removed, nullptr);
    EXPECT_TRUE(edited.Differs(routing));

    Send("CONFIG NETWORK GATEWAY ADD " + added->GetAddArguments(false, -1));
    EXPECT_EQ(LastReceived(), "CONFIG NETWORK GATEWAY ADD Host=\"second_isp\" Type=BackupGateway Comment=\"spare\"");
    Send("CONFIG NETWORK GATEWAY REMOVE " + removed->GetRemoveArguments(true));
    EXPECT_EQ(LastReceived(), "CONFIG NETWORK GATEWAY REMOVE Host=\"192.168.1.254\" Type=PrincipalGateway");
}

INSTANTIATE_TEST_SUITE_P(CommandVersions, NetworkSessionTest, ::testing::Values(5, 6, 7, 9),
                         [](const auto& info) { return "version" + std::to_string(info.param); });


// The same model against an appliance that keeps what it is told.
class NetworkStoreTest : public NetworkSessionTest {
protected:
    void SetUp() override { StartStatefulAppliance(GetParam()); }
};

TEST_P(NetworkStoreTest, ChangedInterfacesAndGatewaysAreShownAgain)
{
    TNetworkConfig config;
    ReadInterfaces(config);
    ASSERT_EQ(config.Interfaces().GetCount(), 5);
    TNetworkConfig edited;
    edited.Assign(config);
    TEthernet* lan = edited.Interfaces().FindEthernet("Ethernet0");
    lan->Comment = "office";
    const TCommandVersion version = session->GetCommandVersion();
    Send("CONFIG NETWORK INTERFACE UPDATE ifname=Ethernet0 " +
         lan->GetChanges(version, *config.Interfaces().FindEthernet("Ethernet0")));
    TVLan* vlan = edited.Interfaces().AddVLan(edited.Interfaces().NextVlanDevice());
    vlan->Name = "guests";
    vlan->Tag = "43";
    vlan->Physical = edited.Interfaces().FindEthernet("Ethernet1");
    vlan->SetDHCP(true);
    Send("CONFIG NETWORK INTERFACE CREATE ifname=" + vlan->Identifier + " " + vlan->GetCreateArguments(version));

    TNetworkConfig reread;
    ReadInterfaces(reread);
    EXPECT_EQ(reread.Interfaces().GetCount(), 6);
    EXPECT_EQ(reread.Interfaces().FindEthernet("Ethernet0")->Comment, "office");
    TInterface* guests = reread.Interfaces().FindByIdentifier("Vlan1");
    ASSERT_NE(guests, nullptr);
    EXPECT_EQ(guests->Name, "guests");
    TStringList answer;
    EXPECT_FALSE(session->SendCommand("CONFIG NETWORK INTERFACE CREATE ifname=Vlan1 Name=\"again\"", &answer, 1, 0, 1))
        << "an interface is created once";

    Send("CONFIG NETWORK GATEWAY ADD Host=\"second_isp\" Type=BackupGateway Comment=\"spare\"");
    Send("CONFIG NETWORK GATEWAY REMOVE Host=\"192.168.1.254\" Type=PrincipalGateway");
    Send("CONFIG NETWORK GATEWAY SHOW");
    TRouting routing;
    TSections gateways = session->LastAnswerSections();
    routing.Gateways.LoadFromAnswer(gateways);
    EXPECT_EQ(routing.Gateways.GatewayThreshold, 2);
    ASSERT_EQ(routing.Gateways.Principal.Count(), 1);
    EXPECT_EQ(routing.Gateways.Principal.GetItem(0)->Check, "8.8.8.8");
    ASSERT_EQ(routing.Gateways.Backup.Count(), 2);
    EXPECT_NE(routing.Gateways.Backup.FindByHost("second_isp"), nullptr);
    EXPECT_EQ(routing.Gateways.Backup.FindByHost("second_isp")->Comment, "spare");
}

INSTANTIATE_TEST_SUITE_P(CommandVersions, NetworkStoreTest, ::testing::Values(5, 9),
                         [](const auto& info) { return "version" + std::to_string(info.param); });

} // namespace

#include "firewall/modules/src/CommandValue.h"
#include "firewall/modules/src/network/OHA.h"
#include "firewall/modules/src/network/ONetwork.h"

#include <gtest/gtest.h>

TEST(ONetworkTest, RoutesAndGatewaysCompareInOrder)
{
    TRouting a, b;
    a.Routes.AddRoute("lan", "Ethernet1", "10.0.0.254", "one", 1);
    a.Routes.AddRoute("10.9.0.0/255.255.0.0", "Ethernet2", "10.1.0.254", "two", 2);
    b.Routes.AddRoute("10.9.0.0/255.255.0.0", "Ethernet2", "10.1.0.254", "two", 2);
    b.Routes.AddRoute("lan", "Ethernet1", "10.0.0.254", "one", 1);
    EXPECT_TRUE(a.Differs(b)); // same routes, other order
    b.Assign(a);
    EXPECT_FALSE(a.Differs(b));
    EXPECT_EQ(b.Routes.FindByRemote("LAN"), b.Routes.GetItem(0));
    EXPECT_NE(b.Routes.GetItem(0), a.Routes.GetItem(0));
    b.Routes.DefaultGatewayComment = "isp";
    EXPECT_TRUE(a.Differs(b));

    b.Assign(a);
    b.Gateways.GatewayThreshold = 2;
    EXPECT_TRUE(a.Differs(b));
    b.Assign(a);
    a.Gateways.AddGateway("gw1", true)->Check = "10.0.0.9";
    b.Gateways.AddGateway("gw1", true);
    EXPECT_TRUE(a.Gateways.Differs(b.Gateways));
    b.Gateways.Principal.FindByHost("GW1")->Check = "10.0.0.9";
    EXPECT_FALSE(a.Gateways.Differs(b.Gateways));

    TGateway* backup = a.Gateways.AddGateway("gw2", false);
    auto taken = a.Gateways.Extract(backup);
    EXPECT_EQ(taken.get(), backup);
    EXPECT_EQ(a.Gateways.Backup.Count(), 0);
    EXPECT_EQ(a.Gateways.Extract(backup), nullptr);
}

TEST(ONetworkTest, GatewayArguments)
{
    TGateway gateway;
    gateway.Host = "gw1";
    gateway.Comment = "first line";
    struct Case {
        bool principal;
        int position;
        const char* check;
        const char* add;
        const char* remove;
    };
    const Case cases[] = {
        {true, 0, "", "Host=\"gw1\" Type=PrincipalGateway Pos=0 Comment=\"first line\"",
         "Host=\"gw1\" Type=PrincipalGateway"},
        {false, -1, "10.0.0.9", "Host=\"gw1\" Type=BackupGateway Check=\"10.0.0.9\" Comment=\"first line\"",
         "Host=\"gw1\" Type=BackupGateway"},
        {false, 3, "", "Host=\"gw1\" Type=BackupGateway Pos=3 Comment=\"first line\"", "Host=\"gw1\" Type=BackupGateway"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.add);
        gateway.Check = c.check;
        EXPECT_EQ(gateway.GetAddArguments(c.principal, c.position), c.add);
        EXPECT_EQ(gateway.GetRemoveArguments(c.principal), c.remove);
    }
    gateway.Comment = "x\" Type=\"PrincipalGateway";
    EXPECT_THROW(gateway.GetAddArguments(true, -1), ECommandValueError);
}

TEST(ONetworkTest, GatewayAnswer)
{
    TGatewayConfig config;
    config.AddGateway("stale", true);
    config.LoadFromAnswer(TStringList{"[Config]", "State=1", "[PrincipalGateway]",
                                      "gw1=10.0.0.1 Check=\"10.0.0.9\" Comment=\"main # link\"",
                                      "gw2=isp_router Comment=second", "[BackupGateway]", "gw3=backup_router"});
    EXPECT_TRUE(config.State);
    EXPECT_EQ(config.GatewayThreshold, 1);
    ASSERT_EQ(config.Principal.Count(), 2);
    EXPECT_EQ(config.Principal.GetItem(0)->Host, "10.0.0.1");
    EXPECT_EQ(config.Principal.GetItem(0)->Check, "10.0.0.9");
    EXPECT_EQ(config.Principal.GetItem(0)->Comment, "main # link");
    EXPECT_EQ(config.Principal.GetItem(1)->Host, "isp_router");
    EXPECT_EQ(config.Principal.GetItem(1)->Comment, "second");
    ASSERT_EQ(config.Backup.Count(), 1);
    EXPECT_EQ(config.Backup.GetItem(0)->Host, "backup_router");
}

TEST(ONetworkTest, NetworkConfigurationCopiesAndCompares)
{
    TNetworkConfig config;
    config.SetInterfaceCounts(1, 2, 3, 4, 5, 6);
    TEthernet* eth = config.Interfaces().AddEthernet("Ethernet0");
    config.Interfaces().AddVLan("Vlan0")->Physical = eth;
    config.Routing.Routes.DefaultGateway = "10.0.0.254";

    TNetworkConfig copy;
    copy.Assign(config);
    EXPECT_FALSE(copy.Differs(config));
    EXPECT_EQ(copy.SerialCount, 6);
    EXPECT_EQ(copy.Interfaces().VLans.GetItem(0)->Physical, copy.Interfaces().FindEthernet("Ethernet0"));
    EXPECT_NE(copy.Interfaces().FindEthernet("Ethernet0"), eth);

    copy.WifiCount = 0;
    EXPECT_TRUE(copy.Differs(config));
    copy.Assign(config);
    copy.Interfaces().FindEthernet("Ethernet0")->Name = "lan";
    EXPECT_TRUE(copy.Differs(config));
    copy.Assign(config);
    copy.Routing.Routes.DefaultGateway.clear();
    EXPECT_TRUE(copy.Differs(config));

    copy.Clear();
    EXPECT_EQ(copy.Interfaces().GetCount(), 0);
    EXPECT_EQ(copy.SerialCount, 6);
    EXPECT_EQ(ThroughputPresetNames.front(), "<Customize>");
    EXPECT_EQ(ThroughputPresetNames.back(), "xDSL 1024");
}

TEST(ONetworkTest, HighAvailabilityResetAndOldValues)
{
    THAProperties ha;
    EXPECT_EQ(ha.ArpPeriod, 10);
    EXPECT_EQ(ha.ArpPeriodOld, 10);
    EXPECT_TRUE(ha.SlaveAddress2.empty());
    EXPECT_FALSE(ha.State);

    THAProperties read;
    read.Password = "p";
    read.StateOld = true;
    read.PriorityOld = 3;
    read.MasterAddress2Old = "10.0.0.2";
    read.ArpPeriodOld = 30;
    read.State = true;
    read.SyncAllowed = true;
    ha.Priority = 7;
    ha.AssignOld(&read);
    EXPECT_EQ(ha.Password, "p");
    EXPECT_TRUE(ha.StateOld);
    EXPECT_EQ(ha.PriorityOld, 3);
    EXPECT_EQ(ha.MasterAddress2Old, "10.0.0.2");
    EXPECT_EQ(ha.ArpPeriodOld, 30);
    EXPECT_FALSE(ha.State);       // current values stay
    EXPECT_FALSE(ha.SyncAllowed); // and so do the allowed flags
    EXPECT_EQ(ha.Priority, 7);
    ha.AssignOld(nullptr);
    EXPECT_EQ(ha.PriorityOld, 3);
    ha.Reset();
    EXPECT_TRUE(ha.Password.empty());
    EXPECT_EQ(ha.ArpPeriodOld, 10);
}

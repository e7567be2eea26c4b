#pragma once

// An emulated appliance of the current firmware with the objects and the
// translation slots the module's tests edit, and a session on it whose
// network has an outside and an inside interface.

#include "firewall/modules/src/model/OFWObjectV2List.h"
#include "firewall/modules/src/network/OEthernet.h"
#include "firewall/modules/src/network/ONetwork.h"
#include "firewall/modules/src/rules/ONat.h"
#include "firewall/modules/src/tests/SessionHarness.h"

#include "compo/tests/TestApp.h"

#include <QApplication>
#include <QClipboard>

namespace nattest {

constexpr const char* kObjects = R"(
[host web]
ip=10.0.0.1
[host mail]
ip=10.0.0.2
[host pub]
ip=192.168.1.10
[host Firewall_out]
ip=192.168.1.254
[network lan]
ip=10.0.0.0
mask=24
[range pool]
begin=10.0.0.100
end=10.0.0.150
[group servers]
member=web
member=mail
[service http]
port=80
proto=tcp
[service ftp]
port=21
proto=tcp
[service high]
port=1024
toport=65535
proto=tcp
[service ephemeral_fw]
port=20000
toport=59999
proto=tcp
[servicegroup webs]
member=http
)";

constexpr const char* kSlots = R"(
[nat]
active=2
[nat 2]
name=Outbound
comment=office
line=[NAT]
line=map out lan to any -> Firewall_out port ephemeral_fw # outbound
line=rdr out pub port http -> web port http # web in
)";

class NatSessionTest : public sessiontest::ApplianceSessionTest {
protected:
    void StartNatAppliance(int commandVersion, const char* slotsText = kSlots)
    {
        TestApp();
        QApplication::clipboard()->clear();
        StartApplianceWithAreas(commandVersion, { { "objects.txt", kObjects }, { "slots.txt", slotsText } });
        session->EnableErrorMessages(true);
        TInterfaces& interfaces = session->GetNetworkConfig().Interfaces();
        TEthernet* out = interfaces.AddEthernet("Ethernet0");
        out->Name = "out";
        out->Color = 0x0000C0;
        SetAddress(*out, "192.168.1.254");
        TEthernet* in = interfaces.AddEthernet("Ethernet1");
        in->Name = "in";
        in->Color = 0x00A000;
        SetAddress(*in, "10.0.0.254");
    }
    static void SetAddress(TInterface& item, const char* address)
    {
        if (item.Addresses.Count() == 0)
            item.Addresses.Add(address, "255.255.255.0", "");
        item.SetAddress(address);
        item.SetMask("255.255.255.0");
    }
    TFWObjectV2List& Objects() { return session->GetObjectList(); }
    TFWObjectV2* Object(const char* name)
    {
        return Objects().FindObjectOfKinds(name, KindSet({ fwoHOST, fwoRANGE, fwoNETWORK, fwoGROUP, fwoSERVICE,
                                                             fwoSERVICEGROUP }));
    }
    // A rule of the line (a rule line of the slot language).
    // (a rule line of the slot language, its "#" comment the rule's).
    static std::unique_ptr<TNatRule> Rule(const std::string& line)
    {
        std::string error;
        std::unique_ptr<TNatConfig> read = TNatConfig::RulesFromLines(TStringList { line }, error);
        EXPECT_TRUE(read) << error;
        return read ? read->GetRule(0)->Clone() : std::make_unique<TNatRule>();
    }
};

} // namespace nattest

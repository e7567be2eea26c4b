#pragma once

// An emulated appliance of the current firmware with the address objects,
// URL groups and URL filter slots that the rule tests edit, and a session on
// it whose network has an inside interface.

#include "firewall/modules/Url/src/tests/UrlGroupStore.h"

#include "firewall/modules/src/model/OFWObjectV2List.h"
#include "firewall/modules/src/network/OEthernet.h"
#include "firewall/modules/src/network/ONetwork.h"
#include "firewall/modules/src/rules/OUrl.h"
#include "firewall/modules/src/tests/SessionHarness.h"

#include "compo/tests/TestApp.h"

#include <QApplication>
#include <QClipboard>

#include <functional>

namespace urltest {

constexpr const char* kObjects = R"(
[host web]
ip=10.0.0.1
[host mail]
ip=10.0.0.2
[host outside]
ip=192.168.7.7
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
)";

constexpr const char* kUrlSlots = R"(
[url]
active=2
[url 2]
name=Office
comment=working hours
line=[Filter]
line=Default=1
line=[Rules]
line=lan,work=Pass # office sites
line=off bob@web,Shops=Block
line=any,blocked=BlockQuick
[url 3]
name=Spare
line=[Rules]
)";

class UrlRulesTest : public sessiontest::ApplianceSessionTest {
protected:
    void StartUrlAppliance(int commandVersion, const char* slotsText = kUrlSlots)
    {
        TestApp();
        QApplication::clipboard()->clear();
        StartApplianceWithAreas(
            commandVersion, { { "objects.txt", kObjects }, { "slots.txt", slotsText }, { "urlgroups.txt", kGroups } });
        session->EnableErrorMessages(true);
        TEthernet* in = session->GetNetworkConfig().Interfaces().AddEthernet("Ethernet1");
        in->Name = "in";
        in->Color = 0x00A000;
        in->Addresses.Add("10.0.0.254", "255.255.255.0", "");
        in->SetAddress("10.0.0.254");
        in->SetMask("255.255.255.0");
    }
    // Answers the next modal window of that class; others (the window that
    // opens it, still modal while it reads from the appliance) are passed by.
    template <class Window> static void AnswerWindow(std::function<void(Window&)> answer)
    {
        AnswerNextModal([answer](QWidget* modal) {
            if (auto* window = dynamic_cast<Window*>(modal))
                answer(*window);
            else
                AnswerWindow<Window>(answer);
        });
    }
    TFWObjectV2List& Objects() { return session->GetObjectList(); }
    TFWObjectV2* Object(const char* name)
    {
        return Objects().FindObjectOfKinds(name, KindSet({ fwoHOST, fwoRANGE, fwoNETWORK, fwoGROUP, fwoSERVICE }));
    }
    // rules becomes the rules of slot lines ("#" comments the rules').
    static void SetRules(TUrlConfig& rules, std::initializer_list<const char*> lines)
    {
        TStringList text;
        for (const char* line : lines)
            text.Add(line);
        std::string error;
        std::unique_ptr<TUrlConfig> read = TUrlConfig::RulesFromLines(text, error);
        ASSERT_TRUE(read) << error;
        rules.CopyFrom(*read);
    }
};

} // namespace urltest

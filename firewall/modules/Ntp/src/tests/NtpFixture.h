#pragma once

// An emulated appliance with NTP settings (two servers, one of them without
// a key, two keys) and the objects that the servers name.

#include "firewall/modules/Ntp/src/ONTPCmd.h"
#include "firewall/modules/src/tests/SessionHarness.h"

namespace ntptest {

inline constexpr const char* kNtp = R"(
[ntp]
state=on
allowUnauth=off
[server ntp1]
keynum=3
[server Global_pool]
keynum=0
[key 3]
data=s3cr3t
[key 7]
data=k7data
)";

inline constexpr const char* kObjects = R"(
[host ntp1]
ip=192.168.10.5
comment=time server of the head office
[global host pool]
ip=10.20.0.8
[host ntp3]
ip=192.168.10.6
[range lab]
begin=192.168.30.10
end=192.168.30.20
[group timeservers]
member=ntp1
member=ntp3
)";

class NtpTest : public sessiontest::ApplianceSessionTest {
protected:
    void StartNtpAppliance(const char* ntp = kNtp, const std::function<void(appliance::Config&)>& change = {})
    {
        StartApplianceWithAreas(9, {{"ntp.txt", ntp}, {"objects.txt", kObjects}}, change);
        mark = Received().size();
    }
    // The settings as the appliance holds them; the lines of the load are passed over.
    TNTPProperty Loaded(TNTPCmd& command)
    {
        TNTPProperty property;
        EXPECT_TRUE(command.Load(property)) << Trace();
        ReceivedSince(mark);
        return property;
    }
    size_t mark = 0;
};

} // namespace ntptest

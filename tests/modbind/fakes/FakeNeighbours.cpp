// A filter module library whose rules manager export only asks its
// neighbours, the intrusion-prevention and QoS modules, for their lists (the
// profiles twice), and records what each wrapper answered.

#include "firewall/modules/src/bind/DEFGlobal.h"
#include "firewall/modules/src/bind/IQos.h"
#include "firewall/modules/src/bind/IZEL.h"

#include "tests/modbind/fakes/FakeRecord.h"

TAVRIK_MODULE_LIBRARY()

#define FAKE_PLAIN(name)                                                                                               \
    extern "C" void name()                                                                                             \
    {                                                                                                                  \
        FakeRecord(#name);                                                                                             \
    }
FAKE_PLAIN(FilterShow)
FAKE_PLAIN(EditImplicitRules)
FAKE_PLAIN(EditFilterConfigV5)

extern "C" bool ManageFilterRules(TFirewallSession* session, std::string*, std::string*, uint8_t, uint8_t, void*,
    int32_t, uint8_t)
{
    TProfileList profiles;
    for (int i = 0; i < 2; ++i)
        FakeRecord("ZELProfileList=" + std::to_string(IZEL::ZELProfileList(session, &profiles)));
    FakeRecord("LoadQosConfiguration=" + std::to_string(IQos::LoadQosConfiguration(session, nullptr, 2)));
    return true;
}

// A filter or NAT module library whose InitModule is the shared one of every
// module library; its other exports only record their call.

#include "firewall/modules/src/bind/DEFGlobal.h"

#include "tests/modbind/fakes/FakeRecord.h"

TAVRIK_MODULE_LIBRARY()

#define FAKE_PLAIN(name)                                                                                               \
    extern "C" void name()                                                                                             \
    {                                                                                                                  \
        FakeRecord(#name);                                                                                             \
    }
FAKE_PLAIN(FilterShow)
FAKE_PLAIN(EditImplicitRules)
FAKE_PLAIN(ManageFilterRules)
FAKE_PLAIN(EditFilterConfigV5)
FAKE_PLAIN(ManageNatRules)
FAKE_PLAIN(EditNatConfigV5)

// The exports of the firmware-5 host, network and service choices.

#include "firewall/modules/ObjectsDB/src/FHostObjectSelectV5.h"
#include "firewall/modules/ObjectsDB/src/FServiceObjectSelectV5.h"
#include "firewall/modules/src/bind/ExportGuard.h"

// A null session or select returns false before a window opens. A null filter is allowed and
// stands for a default-constructed one.
extern "C" bool HostObjectSelectV5(TFirewallSession* session, TFWObjectSelectConfig* select, uint8_t initialKind,
                                   const THostObjectFilterV5* filter)
{
    // The && chain stops at the first null, so the lambda that dereferences select is not reached
    // with a null one.
    return session && select && GuardedWindow("objectsmod", "HostObjectSelectV5", session, [&] {
        return ExecuteHostObjectSelectV5(session, *select, initialKind, filter ? *filter : THostObjectFilterV5());
    });
}

extern "C" bool ServiceObjectSelectFilterV5(TFirewallSession* session, TFWObjectSelectConfig* select,
                                            const TStringList* exclude)
{
    return session && select && GuardedWindow("objectsmod", "ServiceObjectSelectFilterV5", session, [&] {
        return ExecuteServiceObjectSelectV5(session, *select, exclude);
    });
}

// Passing a null exclude list on keeps the null checks and the guard in one place; the guard
// therefore sees the name ServiceObjectSelectFilterV5.
extern "C" bool ServiceObjectSelectV5(TFirewallSession* session, TFWObjectSelectConfig* select)
{
    return ServiceObjectSelectFilterV5(session, select, nullptr);
}

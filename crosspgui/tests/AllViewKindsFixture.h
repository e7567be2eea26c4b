#pragma once

#include "crosspgui/kinds/ipsec/IpsecViews.h"
#include "crosspgui/kinds/pvm/PvmViews.h"
#include "crosspgui/kinds/system/SystemViews.h"
#include "crosspgui/tests/SystemViewsFixture.h"
#include "crosspgui/kinds/traffic/TrafficViews.h"
#include "crosspgui/data/ViewRights.h"

// One emulated appliance with the data kinds of every view installed,
// logged in with the rights to read logs and vulnerabilities (what the
// dashboard and the synthesis report show).
class AllViewKindsFixture : public SystemViewsFixture
{
protected:
    // The administrator sessions: the appliance's reference kind waits for them.
    static constexpr int SessionsRow = 1;
    quint32 rights() const override { return 0x3 | ViewRights::LogRead | ViewRights::Pvm; }
    void installKinds() override
    {
        SystemViews::installTemplates();
        TrafficViews::installTemplates();
        IpsecViews::installTemplates();
        PvmViews::installTemplates();
    }
    void TearDown() override
    {
        IpsecViews::removeTemplates();
        PvmViews::removeTemplates();
        SystemViewsFixture::TearDown();
    }
};

#pragma once

#include "crosspgui/tests/SystemViewsFixture.h"

// One emulated appliance of the command-set version of the parameter with
// the traffic and the system views' data kinds.
class MonitorViewsFixture : public SystemViewsFixture
{
protected:
    void installKinds() override { SystemViews::installTemplates(); }
};

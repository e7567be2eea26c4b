#pragma once

// The firmware update commands of an appliance: the update file uploaded,
// then activated (the appliance, or the passive peer of a pair, restarts on
// the new firmware). A command given an answer handler is queued with the
// command's identifier; without one it is sent and waited for.

#include "firewall/modules/src/OCmdDomain.h"
#include "firewall/modules/src/bind/ModuleBinding.h"

#include <string>

class TUpdateCmd : public TCommandDomain {
public:
    using TCommandDomain::TCommandDomain;
    static constexpr int32_t kDomain = 3;
    int32_t GetDomain() const override { return kDomain; }

    enum : int32_t { cmdUpload = 0, cmdActivate = 1 };

    // False, nothing sent, when the file does not exist.
    bool Upload(const TPath& fileName, TModuleCallback callback);
    bool Activate(TModuleCallback callback);
};

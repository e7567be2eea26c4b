#pragma once

// The command lines of host groups.

#include "firewall/modules/src/model/OFWGroupV2.h"

class TFWGroupV2Cmd : public TFWObjectCmd {
public:
    using TFWObjectCmd::TFWObjectCmd;
    static const TFWGroupCmdLines& Lines();
    // One group's members, command version 8 and later.
    static std::string MembersLine(const TFWGroupV2& group);
};

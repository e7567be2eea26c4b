#pragma once

// The command lines of service groups.

#include "firewall/modules/src/model/OFWServiceGroupV2.h"

class TFWServiceGroupV2Cmd : public TFWObjectCmd {
public:
    using TFWObjectCmd::TFWObjectCmd;
    static const TFWGroupCmdLines& Lines();
};

#pragma once

// The command builder of range objects (in the host area of the appliance).

#include "firewall/modules/src/model/OFWRangeV2.h"

class TFWRangeV2Cmd : public TFWKindCmd<TFWRangeV2, TFWRangeV2Cmd> {
public:
    using TFWKindCmd::TFWKindCmd;

    static std::string ListLine(bool global, uint8_t commandVersion);
    static std::string BuildNewCommand(const TFWRangeV2& range, uint8_t commandVersion);
    static std::string DeleteLine(const TFWRangeV2& range, bool force);
    static std::string CheckLine(const TFWRangeV2& range);
};

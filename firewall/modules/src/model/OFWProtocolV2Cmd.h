#pragma once

// The command builder of protocol objects.

#include "firewall/modules/src/model/OFWProtocolV2.h"

class TFWProtocolV2Cmd : public TFWKindCmd<TFWProtocolV2, TFWProtocolV2Cmd> {
public:
    using TFWKindCmd::TFWKindCmd;

    static std::string ListLine(bool global, uint8_t commandVersion);
    static std::string BuildNewCommand(const TFWProtocolV2& protocol, uint8_t commandVersion);
    static std::string DeleteLine(const TFWProtocolV2& protocol, bool force);
    static std::string CheckLine(const TFWProtocolV2& protocol);
};

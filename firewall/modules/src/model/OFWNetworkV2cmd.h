/*
 * Supplies the static line builders that TFWKindCmd calls by name through its second template
 * argument, so their names and parameters must match those calls.
 */
#pragma once

// The command builder of network objects.

#include "firewall/modules/src/model/OFWNetworkV2.h"

class TFWNetworkV2Cmd : public TFWKindCmd<TFWNetworkV2, TFWNetworkV2Cmd> {
public:
    using TFWKindCmd::TFWKindCmd;

    static std::string ListLine(bool global, uint8_t commandVersion);
    static std::string BuildNewCommand(const TFWNetworkV2& network, uint8_t commandVersion);
    static std::string DeleteLine(const TFWNetworkV2& network, bool force);
    static std::string CheckLine(const TFWNetworkV2& network);
};

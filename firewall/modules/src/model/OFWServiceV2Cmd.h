/*
 * Declares static builders that turn a service into command text, and inherits the sending side
 * from TFWKindCmd, which takes this class as a template argument.
 */
#pragma once

// The command builder of service objects.

#include "firewall/modules/src/model/OFWServiceV2.h"

class TFWServiceV2Cmd : public TFWKindCmd<TFWServiceV2, TFWServiceV2Cmd> {
public:
    using TFWKindCmd::TFWKindCmd;

    static std::string ListLine(bool global, uint8_t commandVersion);
    static std::string BuildNewCommand(const TFWServiceV2& service, uint8_t commandVersion);
    static std::string DeleteLine(const TFWServiceV2& service, bool force);
    static std::string CheckLine(const TFWServiceV2& service);
};

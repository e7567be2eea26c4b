#pragma once

// The console's information commands "COCKPIT GETINFOS" and "COCKPIT
// GETSTATUS", sent asynchronously, and the parsing of their answers from the
// session's answer sections.

#include "firewall/modules/src/OCmdDomain.h"

struct TClientInfos;
class TClientStatus;

class TRelayerCmd : public TCommandDomain {
public:
    using TCommandDomain::TCommandDomain;

    // The console-information domain (ordinal 21).
    int32_t GetDomain() const override;

    // True when the command was queued.
    bool GetInfos(TAnswerHandler callback);
    bool GetStatus(TAnswerHandler callback);
    // An unknown branding raises EConvertError "Invalid branding".
    void ParseInfos(TClientInfos& infos);
    // Alarm identifiers ("MajorId", "MinorId") when idMode is set, else the
    // new-alarm counts ("Major", "Minor").
    void ParseStatus(TClientStatus& status, bool idMode);
};

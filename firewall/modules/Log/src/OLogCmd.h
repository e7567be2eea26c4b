#pragma once

// The log module's reading of the appliance's alert mail switch: "CONFIG LOG
// SHOW COMMUNICATION", whose "SmtpState" (section "Communication") tells
// whether alerts go out by mail through the SMTP alert server.

#include "firewall/modules/src/OCmdDomain.h"

class TLogCmd : public TCommandDomain {
public:
    using TCommandDomain::TCommandDomain;

    static constexpr const char* kShowCommunication = "CONFIG LOG SHOW COMMUNICATION";

    // False, active unchanged, when the command fails.
    bool SMTPServerState(bool& active);
};

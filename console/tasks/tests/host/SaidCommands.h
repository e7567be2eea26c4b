#pragma once

// What an emulated appliance received after the login, as the task test
// hosts write it: "host <prefix><command>" per line, the login, the version
// check, the end and the password change left out.

#include "tests/appliance/ApplianceEmulator.h"
#include "tests/modbind/host/SayingUi.h"

#include <string>

inline void SayCommands(const appliance::ApplianceEmulator& emulator, const std::string& prefix)
{
    for (const appliance::ReceivedCommand& command : emulator.commands())
        if (!command.masked.starts_with("AUTH") && !command.masked.starts_with("VERSION") &&
            !command.masked.starts_with("QUIT") && command.masked != "CHPWD")
            Say(prefix + command.masked);
}

#pragma once

// The commands of the selectable antivirus engines ("CONFIG ANTIVIRUS"):
// the engine list with each engine's settings and the services' messages,
// and a send of only what differs from the references, then the activation
// when something was taken.

#include "firewall/modules/Antivirus/src/OAV.h"
#include "firewall/modules/src/OCmdDomain.h"

class TAVCmd : public TCommandDomain {
public:
    using TCommandDomain::TCommandDomain;

    // At least one configuration command of the current send was taken.
    bool Changed = false;

    // Every listed engine (a failed show leaves that engine at its
    // defaults), then the services; false with an empty list when the list
    // fails, with the engines when the services fail.
    bool LoadList(TAVList& list);
    bool LoadEngine(TAV& engine);
    bool ShowEngine(TAV& engine);
    bool LoadServices(TAVServices& services);

    bool SendAll(TAVList& list);
    bool SendEngine(TAV& engine);
    bool Select(TAV& engine);
    bool SendObjects(TAV& engine);
    bool SendState(TAV& engine);
    bool SendAdvanced(TAV& engine);
    bool SendSmtpService(TAVServices& services);
    bool SendPop3Service(TAVServices& services);
    bool SendFtpService(TAVServices& services);
    bool Activate();
    bool Cleanup(TAV& engine);

    // The changed flags of the objects command (each after a blank), only
    // those the engine supports; empty when none.
    static std::string ObjectArguments(const TAV& engine);

private:
    // The service lines; ECommandValueError for a text that cannot travel.
    static std::string VirusServiceLine(const char* service, const TSMTPService& edited);
    static std::string Pop3Line(const TAVServices& services);
    // The virus reply of the SMTP or FTP service, when it differs from the reference.
    bool SendVirusService(const char* service, TSMTPService& edited, TSMTPService* reference);
};

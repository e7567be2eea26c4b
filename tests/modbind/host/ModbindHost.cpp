// The host program of the binding tests: run from a temporary folder that
// holds it and the fake module libraries under the names of the real ones,
// it plays one scenario (argv[1]) and writes what the user interface was asked
// to do, one line each, to the standard output, which the fakes share.

#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/OResultList.h"
#include "firewall/modules/src/SessionUi.h"
#include "firewall/modules/src/BindingUi.h"
#include "firewall/modules/src/bind/IAntispam.h"
#include "firewall/modules/src/bind/IAntivirus.h"
#include "firewall/modules/src/bind/IAuth.h"
#include "firewall/modules/src/bind/IAutoUpdate.h"
#include "firewall/modules/src/bind/IDHCP.h"
#include "firewall/modules/src/bind/IDNS.h"
#include "firewall/modules/src/bind/IDongle.h"
#include "firewall/modules/src/bind/IFilter.h"
#include "firewall/modules/src/bind/IHA.h"
#include "firewall/modules/src/bind/ILdap.h"
#include "firewall/modules/src/bind/ILog.h"
#include "firewall/modules/src/bind/IMailSetup.h"
#include "firewall/modules/src/bind/IMaintce.h"
#include "firewall/modules/src/bind/INTP.h"
#include "firewall/modules/src/bind/INat.h"
#include "firewall/modules/src/bind/INetwork.h"
#include "firewall/modules/src/bind/IObjectsDB.h"
#include "firewall/modules/src/bind/IPKI.h"
#include "firewall/modules/src/bind/IPVM.h"
#include "firewall/modules/src/bind/IProxy.h"
#include "firewall/modules/src/bind/IQos.h"
#include "firewall/modules/src/bind/IRoute.h"
#include "firewall/modules/src/bind/ISlots.h"
#include "firewall/modules/src/bind/ISystem.h"
#include "firewall/modules/src/bind/IUpdate.h"
#include "firewall/modules/src/bind/IUrl.h"
#include "firewall/modules/src/bind/IVpn.h"
#include "firewall/modules/src/bind/IW3Update.h"
#include "firewall/modules/src/bind/IXvpn.h"
#include "firewall/modules/src/bind/IZEL.h"
#include "commonlib/ZelString.h"
#include "firewall/modules/src/bind/Isnmp.h"
#include "firewall/modules/src/model/OFWObjectV2Select.h"

#include "tests/modbind/host/SayingUi.h"

#include "commonlib/TranslationLookup.h"
#include "commonlib/TranslatorRepository.h"

#include <QObject>

#include <cstdio>
#include <functional>
#include <map>
#include <string>

namespace {

using TLoader = bool (*)(TTranslatorRepository*);
// The "all" scenario walks this table from top to bottom, so the order of the rows is the order of
// its output. A binding without a row here is not loaded by that scenario.
const std::pair<const char*, TLoader> loaders[] = {
    { "IObjectsDB", IObjectsDB::LoadObjectsDBModule },
    { "IFilter", IFilter::LoadFilterModule },
    { "INat", INat::LoadNatModule },
    { "IUrl", IUrl::LoadUrlModule },
    { "ISlots", ISlots::LoadSlotsModule },
    { "IQos", IQos::LoadQosModule },
    { "IZEL", IZEL::LoadZelModule },
    { "INetwork", INetwork::LoadNetworkModule },
    { "IRoute", IRoute::LoadRouteModule },
    { "IDHCP", IDHCP::LoadDHCPModule },
    { "IDNS", IDNS::LoadDNSModule },
    { "INTP", INTP::LoadNTPModule },
    { "Isnmp", Isnmp::LoadSnmpModule },
    { "IMailSetup", IMailSetup::LoadMailSetupModule },
    { "ILog", ILog::LoadLogModule },
    { "IVpn", IVpn::LoadVpnModule },
    { "IXvpn", IXvpn::LoadXvpnModule },
    { "IPKI", IPKI::LoadPKIModule },
    { "IAuth", IAuth::LoadAuthModule },
    { "ILdap", ILdap::LoadLdapModule },
    { "IProxy", IProxy::LoadProxyModule },
    { "IAntivirus", IAntivirus::LoadAntivirusModule },
    { "IAntispam", IAntispam::LoadAntispamModule },
    { "IPVM", IPVM::LoadPVMModule },
    { "ISystem", ISystem::LoadSystemModule },
    { "IHA", IHA::LoadHAModule },
    { "IMaintce", IMaintce::LoadMaintceModule },
    { "IUpdate", IUpdate::LoadUpdateModule },
    { "IDongle", IDongle::LoadDongleModule },
    { "IW3Update", IW3Update::LoadW3UpdateModule },
    { "IAutoUpdate", IAutoUpdate::LoadAutoUpdateModule },
};

// Compares the scenario name with one branch after another; each branch that matches returns the
// exit code. That is 0 once the scenario has played, 1 when "system" or "objects" could not load
// its module, and 2 for an unknown name. A process plays a single scenario, so nothing loaded by
// one is left over for another.
int Run(const std::string& scenario, TTranslatorRepository& repository, TSayingUi& ui)
{
    if (scenario == "all") {
        for (const auto& [name, load] : loaders) {
            // Written and flushed before the loads, so the lines that the loader and the fake
            // library print follow the name they belong to.
            Say(name);
            load(&repository);
            // The second call shows what a repeated load does: any line it causes appears again
            // under the same name.
            load(&repository);
        }
        return 0;
    }
    if (scenario == "objectsdb") {
        // Declared before the session that points to it, so it is destroyed after the session. The
        // other scenarios keep the same order. Connect is not called on these sessions, so the
        // address and login are just constructor arguments.
        TTCPClientList clients;
        TFirewallSession session(&clients, "127.0.0.1", "admin", "secret", TSessionOptions { .NoMessages = true });
        QObject control;
        // TSayingUi prints a control by its object name; without one, the "control" lines could
        // not be told from those of another control.
        control.setObjectName("bObjects");
        // The call runs while the argument of Say is being built, so the lines it causes come
        // before its own "editor=" line. A bool prints as 0 or 1.
        Say("editor=" + std::to_string(IObjectsDB::ObjectDBEditor(&session, &control)));
        // The same export without a control to disable, the case in which no "control" line can
        // name one.
        Say("editor=" + std::to_string(IObjectsDB::ObjectDBEditor(&session, nullptr)));
        Say("calendars=" + std::to_string(IObjectsDB::ConfigCalendars(&session, &control)));
        // The first two numbers are the options, the twelve after them the page flags, which the
        // fake export adds up.
        Say("edit=" + std::to_string(IObjectsDB::ObjectEditV5(&session, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1)));
        // The fake export returns nothing, so the number printed here is the wrapper's own answer.
        Say("decode=" + std::to_string(IObjectsDB::DecodeObjectsV5(&session, nullptr, nullptr, true)));
        return 0;
    }
    if (scenario == "select") {
        TTCPClientList clients;
        TFirewallSession session(&clients, "127.0.0.1", "admin", "secret", TSessionOptions { .NoMessages = true });
        TFWObjectV2Select request(skHosts, sboMultiSelect, 0, ssLocal);
        Say("select=" + std::to_string(IObjectsDB::NObjectsSelect(&session, &request)));
        return 0;
    }
    if (scenario == "identity") {
        TTCPClientList clients;
        TFirewallSession session(&clients, "127.0.0.1", "admin", "secret", TSessionOptions { .NoMessages = true });
        std::string reason;
        bool directoryOn = false, mailOn = false;
        Say("Check=" + std::to_string(ILdap::Check(&session, true)));
        // The reason may stand in the same expression as the call that fills it: it is passed on
        // by reference and read when the last + runs, after the call.
        Say("CheckEx=" + std::to_string(ILdap::CheckEx(&session, reason, false, true)) + " " + reason);
        Say("LDAPInitialized=" + std::to_string(ILdap::LDAPInitialized(&session)));
        // Called in a statement of its own. Inside one expression, std::to_string(directoryOn)
        // might be evaluated before the call sets the variable, and would then print the old 0.
        const bool stated = ILdap::State(&session, directoryOn);
        Say("State=" + std::to_string(stated) + " " + std::to_string(directoryOn));
        Say("PKIInitialized=" + std::to_string(IPKI::PKIInitialized(&session)));
        // Kept apart from the printing for the same reason as State above.
        const bool mailStated = ILog::LogSMTPServerState(&session, mailOn);
        Say("LogSMTPServerState=" + std::to_string(mailStated) + " " + std::to_string(mailOn));
        return 0;
    }
    if (scenario == "smtpstate") {
        TTCPClientList clients;
        TFirewallSession session(&clients, "127.0.0.1", "admin", "secret", TSessionOptions { .NoMessages = true });
        bool mailOn = true;
        Say("LogSMTPServerState=" + std::to_string(ILog::LogSMTPServerState(&session, mailOn)));
        return 0;
    }
    if (scenario == "avstate") {
        TTCPClientList clients;
        TFirewallSession session(&clients, "127.0.0.1", "admin", "secret", TSessionOptions { .NoMessages = true });
        Say("AVGetCurrentAvState=" + std::to_string(IAntivirus::AVGetCurrentAvState(&session)));
        return 0;
    }
    if (scenario == "pkirequest") {
        TTCPClientList clients;
        TFirewallSession session(&clients, "127.0.0.1", "admin", "secret", TSessionOptions { .NoMessages = true });
        Say("PKIRequestRemoveIfExists=" + std::to_string(IPKI::PKIRequestRemoveIfExists(&session, "bob@corp")));
        return 0;
    }
    if (scenario == "pluginlist") {
        TTCPClientList clients;
        TFirewallSession session(&clients, "127.0.0.1", "admin", "secret", TSessionOptions { .NoMessages = true });
        // Each list starts with an entry of its own, so the printed line shows whether the call
        // added to the list or emptied it. One list per call keeps the names of the first out of
        // the second line.
        TStringList all({"kept"}), udp({"kept"});
        const bool listed = IZEL::PluginList(&session, &all);
        Say("PluginList=" + std::to_string(listed) + " " + JoinStrings(",", all, true));
        // The fake export adds "dns" and answers false, so this line shows how the wrapper treats
        // a list that comes with a refusal.
        const bool listedUdp = IZEL::PluginListByProtocol(&session, &udp, "UDP");
        Say("PluginListByProtocol=" + std::to_string(listedUdp) + " " + JoinStrings(",", udp, true));
        return 0;
    }
    if (scenario == "optional") {
        std::string name, comment;
        // Called with no session and no slot list, which suits a library that lacks these exports:
        // what is printed is then the wrapper's answer, not a module's.
        Say("ManageUrlRules=" + std::to_string(IUrl::ManageUrlRules(nullptr, &name, &comment, 0, 0, nullptr, -1)));
        Say("UrlGroupSetBaseInfos=" + std::to_string(IUrl::UrlGroupSetBaseInfos(nullptr, nullptr)));
        TSlotHandler handler;
        // The handler is filled before the next statement reads its kind and caption.
        const bool filled = IUrl::GetSlotHandler(&handler);
        Say("GetSlotHandler=" + std::to_string(filled) + " kind=" + std::to_string(handler.Kind) + " "
            + handler.Caption);
        return 0;
    }
    if (scenario == "filterslot" || scenario == "natslot" || scenario == "vpnslot") {
        TSlotHandler handler;
        // Calls the wrapper of the chosen module alone. The last choice needs no test of its own,
        // as the condition above lets through just three names and two are ruled out by then.
        const bool filled = scenario == "filterslot" ? IFilter::GetSlotHandler(&handler)
            : scenario == "natslot"                  ? INat::GetSlotHandler(&handler)
                                                     : IVpn::GetSlotHandler(&handler);
        Say("GetSlotHandler=" + std::to_string(filled) + " kind=" + std::to_string(handler.Kind) + " "
            + handler.Caption);
        return 0;
    }
    if (scenario == "neighbours") {
        TTCPClientList clients;
        TFirewallSession session(&clients, "127.0.0.1", "admin", "secret", TSessionOptions { .NoMessages = true });
        std::string name, comment;
        // With the FakeNeighbours library as the filter module, this call makes that library ask
        // the intrusion-prevention and QoS modules in turn. Their answers are printed under the
        // filter library's name, ahead of this result line.
        Say("ManageFilterRules=" + std::to_string(IFilter::ManageFilterRules(&session, &name, &comment, 0, 0, nullptr, 0, 0)));
        return 0;
    }
    // Says nothing itself: the outcome of the load is the exit code, next to whatever the user
    // interface was asked to show.
    if (scenario == "system")
        return ISystem::LoadSystemModule(&repository) ? 0 : 1;
    if (scenario == "objects")
        return IObjectsDB::LoadObjectsDBModule(&repository) ? 0 : 1;
    if (scenario == "shared") {
        // Set before the two loads, so that both libraries are loaded with the flag already on.
        BindingFlag1() = true;
        IFilter::LoadFilterModule(&repository);
        INat::LoadNatModule(&repository);
        // Compares addresses, not contents: 1 means that the current holder is the very object
        // this repository owns, after both modules were loaded.
        Say(std::string("holder=") + (CurrentTranslationHolder() == repository.GetTranslations() ? "1" : "0"));
        Say("area=" + GetCodeAreaName(0xA1));
        return 0;
    }
    // Also reached when no scenario was given, as main then passes an empty name.
    Say("unknown scenario " + scenario);
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    // The repository pointer can be followed here because RunSayingHost sets it, and installs the
    // user interface, before it calls this function. The test of argc keeps a start without
    // arguments from reading a missing argv[1].
    return RunSayingHost(
        argc, argv, [&](TSayingUi& ui) { return Run(argc > 1 ? argv[1] : "", *ui.repository, ui); });
}

// The plain exports of the intrusion-prevention module library: the console
// and the other modules read, decode and send parts of an appliance's
// intrusion-prevention configuration through them. Each runs one operation
// of a command builder made for the call; no exception leaves an export.
// The three window exports open the configuration window.
// The uploads first read what the appliance holds, so that only what
// differs is sent.

#include "firewall/modules/Zel/src/FZelConfiguration.h"
#include "firewall/modules/Zel/src/OZELCmd.h"

#include "firewall/modules/src/bind/ExportGuard.h"

#include "commonlib/StringList.h"
#include "commonlib/ZelSection.h"
#include "commonlib/ZelString.h"

using OZEL::TAddressList;
using OZEL::TAddressListKind;
using OZEL::TAddressListProperty;
using OZEL::TAlarmProperty;
using OZEL::TPluginList;
using OZEL::TPluginProperty;
using OZEL::TPortProbeProperty;
using OZEL::TZELConfig;
using TCallback = TModuleCallback;

namespace {

// A command builder on the session, for one call; false without a session.
template <class Run>
bool OnSession(const char* name, TFirewallSession* session, Run run)
{
    // Since each call gets a new builder, its Reference starts out unread and nothing is carried
    // from one export to the next. An operation that compares with the reference has to fill it
    // within the same call.
    return GuardedCommand<TZELCmd>("zelmod", name, session, run);
}

// With a configuration as well.
template <class Run>
bool OnConfig(const char* name, TFirewallSession* session, TZELConfig* config, Run run)
{
    // A null configuration ends the call before a builder is made. The operation works on the
    // caller's own object, so what a download reads is written straight into it.
    return config && OnSession(name, session, [&](TZELCmd& command) { return run(command, *config); });
}

} // namespace

extern "C" {

bool PluginList(TFirewallSession* session, TStringList* list)
{
    return list && OnSession("PluginList", session, [&](TZELCmd& c) {
        std::string names;
        if (!c.GetPluginNames(names))
            return false;
        // Cleared only once the names have arrived, so a failed command leaves the caller's list
        // as it was.
        list->Clear();
        // Names are trimmed and empty ones dropped: "HTTP, FTP,,DNS" gives HTTP, FTP and DNS.
        for (const std::string& name : SplitString(",", names, false))
            if (const std::string trimmed = Trim(name); !trimmed.empty())
                list->Add(trimmed);
        return true;
    });
}

// Sends the listing command itself instead of using GetPluginNames, because it needs the section
// of each plugin as well as the names.
bool PluginListByProtocol(TFirewallSession* session, TStringList* list, const std::string& protocol)
{
    // An empty protocol means no filter. Without this branch it would match just those plugins
    // that report no protocol.
    if (protocol.empty())
        return PluginList(session, list);
    return list && OnSession("PluginListByProtocol", session, [&](TZELCmd& c) {
        if (!c.SendCommand("CONFIG ZEL PLUGIN LIST"))
            return false;
        list->Clear();
        TSections& answer = c.GetSections();
        // With List=HTTP,DNS and proto=tcp under HTTP, proto=udp under DNS, a request for "TCP"
        // gives HTTP alone, as case does not count. A plugin without a section or without a proto
        // entry reads as empty and is left out.
        for (const std::string& name : SplitString(",", answer.ReadString("Pluginlst", "List", ""), false))
            if (const std::string trimmed = Trim(name);
                !trimmed.empty() && SameText(answer.ReadString(trimmed, "proto", ""), protocol))
                list->Add(trimmed);
        return true;
    });
}

// Alarms and address lists are not part of this download; ZELAlarmShow and ZELAddressListShow read
// them.
bool ZELDownloadConfig(TFirewallSession* session, TZELConfig* config, TProfile* profile)
{
    return OnConfig("ZELDownloadConfig", session, config,
                    [&](TZELCmd& c, TZELConfig& z) { return c.DownloadConfig(z, profile); });
}

bool ZELUploadConfig(TFirewallSession* session, TZELConfig* config, TProfile* profile)
{
    // The builder is new, so its reference must be read before the comparison. The order and the
    // "&&" both matter: if the reading fails, nothing is uploaded, as every setting would
    // otherwise be compared with values the appliance never reported.
    return OnConfig("ZELUploadConfig", session, config,
                    [&](TZELCmd& c, TZELConfig& z) { return c.ReadReference(profile) && c.UploadConfig(z, profile); });
}

bool ZELUploadConfigCallBack(TFirewallSession* session, TZELConfig* config, TProfile* profile, TCallback callback)
{
    return OnConfig("ZELUploadConfigCallBack", session, config, [&](TZELCmd& c, TZELConfig& z) {
        // The callback is handed to the upload only; the reading of the reference before it does
        // not report through it.
        return c.ReadReference(profile) && c.UploadConfigCallBack(z, profile, callback);
    });
}

bool ZELShow(TFirewallSession* session, TZELConfig* config, TProfile* profile)
{
    return OnConfig("ZELShow", session, config, [&](TZELCmd& c, TZELConfig& z) { return c.Show(z, profile); });
}

// Takes no configuration, as nothing is decoded here. The caller turns the answer into one with
// ZELDecodeShow or ZELDecodeShowV5.
bool ZELShowCallBack(TFirewallSession* session, TProfile* profile, TCallback callback)
{
    return OnSession("ZELShowCallBack", session, [&](TZELCmd& c) { return c.ShowAsync(profile, callback); });
}

void ZELDecodeShow(TSections* sections, TZELConfig* config)
{
    // A null argument makes the call do nothing. With no return value, the caller cannot tell that
    // case, or a failed decoding, from success.
    if (sections && config)
        GuardedExport("zelmod", "ZELDecodeShow", [&] { TZELCmd::DecodeShow(*sections, *config); });
}

// The caller has to choose between this and ZELDecodeShow, since without a session there is no
// command version here to choose by.
void ZELDecodeShowV5(TSections* sections, TZELConfig* config)
{
    if (sections && config)
        GuardedExport("zelmod", "ZELDecodeShowV5", [&] { TZELCmd::DecodeShowV5(*sections, *config); });
}

// The classification is supplied by the caller, who should pass the one given to
// ZELAlarmShowCallBack, because the builder that asked is not involved in the decoding.
void ZELDecodeAlarmShow(TStringList* answer, TZELConfig* config, int32_t classification)
{
    if (answer && config)
        GuardedExport("zelmod", "ZELDecodeAlarmShow", [&] { TZELCmd::DecodeAlarms(*answer, *config, classification); });
}

void ZELDecodePluginShow(TFirewallSession* session, TStringList* answer, TZELConfig* config)
{
    // The session is left out of this test because DecodePlugins accepts null and then decodes as
    // for command version 0: HTTP gets UrlBuffer and BodyBuffer and no other parameter. The
    // plugins already in config are replaced.
    if (answer && config)
        GuardedExport("zelmod", "ZELDecodePluginShow", [&] { TZELCmd::DecodePlugins(session, *answer, *config); });
}

void ZELDecodePortProbeShow(TStringList* answer, TZELConfig* config)
{
    if (answer && config)
        GuardedExport("zelmod", "ZELDecodePortProbeShow", [&] { TZELCmd::DecodePortProbes(*answer, *config); });
}

// The session is needed even for decoding, as the entries' global flags are looked up in its
// object base.
void ZELDecodeAddressList(TFirewallSession* session, TStringList* answer, TZELConfig* config, TAddressListKind kind)
{
    if (answer && config)
        GuardedExport(
            "zelmod", "ZELDecodeAddressList", [&] { TZELCmd::DecodeAddressList(session, *answer, *config, kind); });
}

bool ZELAlarmShow(TFirewallSession* session, TZELConfig* config, int32_t classification, TProfile* profile)
{
    return OnConfig("ZELAlarmShow", session, config,
                    [&](TZELCmd& c, TZELConfig& z) { return c.AlarmShow(z, classification, profile); });
}

// The configuration is not used, so a null one does not stop the call.
bool ZELAlarmShowCallBack(TFirewallSession* session, TZELConfig*, int32_t classification, TProfile* profile,
                          TCallback callback)
{
    return OnSession("ZELAlarmShowCallBack", session,
                     [&](TZELCmd& c) { return c.AlarmShowAsync(classification, profile, callback); });
}

// Here the configuration comes before the session, the reverse of the neighbouring exports. It
// must not be null, although only the alarm and the profile go into the command.
bool ZELAlarmSetCallBack(TZELConfig* config, TFirewallSession* session, TAlarmProperty* alarm, TProfile* profile,
                         TCallback callback)
{
    return alarm && OnConfig("ZELAlarmSetCallBack", session, config, [&](TZELCmd& c, TZELConfig&) {
        return c.SetAlarm(*alarm, profile, callback);
    });
}

bool ZELAlarmActivateCallBack(TFirewallSession* session, TCallback callback)
{
    return OnSession("ZELAlarmActivateCallBack", session, [&](TZELCmd& c) { return c.AlarmActivateAsync(callback); });
}

// The profile is ignored, as DownloadClassifications takes none. The name is exported without C++
// mangling, so its exact spelling is part of the interface and callers depend on it.
bool ZELDownloadAlarmClassicationList(TFirewallSession* session, TZELConfig* config, TProfile*)
{
    return OnConfig("ZELDownloadAlarmClassicationList", session, config,
                    [&](TZELCmd& c, TZELConfig& z) { return c.DownloadClassifications(z); });
}

// The answer is meant for ZELDecodePluginShow, which should be given the same session so that the
// version-dependent parameters are decoded.
bool ZELPluginShowCallBack(TFirewallSession* session, TProfile* profile, TCallback callback)
{
    return OnSession("ZELPluginShowCallBack", session,
                     [&](TZELCmd& c) { return c.PluginShowAsync(profile, callback); });
}

// The configuration is more than a formality: for HTTP the Shoutcast and WebDav switches are taken
// from its plugin list. For SIP the callback accompanies two commands, one per transport, so a
// handler should not count on a single answer.
bool ZELPluginSetCallBack(TFirewallSession* session, TPluginProperty* plugin, TZELConfig* config, TProfile* profile,
                          TCallback callback)
{
    return plugin && OnConfig("ZELPluginSetCallBack", session, config, [&](TZELCmd& c, TZELConfig& z) {
        return c.SetPluginAsync(*plugin, z, profile, callback);
    });
}

// The edits go in plugins, while config receives what the appliance holds at the time of the call.
// The two must not share one list: passing the address of config's own Plugins would lose the
// edits when the answer is decoded.
bool ZELPluginUploadCallBack(TFirewallSession* session, TPluginList* plugins, TZELConfig* config, TProfile* profile,
                             TCallback callback)
{
    return plugins && OnConfig("ZELPluginUploadCallBack", session, config, [&](TZELCmd& c, TZELConfig& z) {
        return c.UploadPlugins(*plugins, z, profile, callback);
    });
}

// Has no profile argument, and the command carries no profile either.
bool ZELSetAuthorizationBufferSize(TFirewallSession* session, int32_t size)
{
    return OnSession("ZELSetAuthorizationBufferSize", session,
                     [&](TZELCmd& c) { return c.SetAuthorizationBufferSize(size); });
}

bool ZELPortProbeShowCallBack(TFirewallSession* session, TCallback callback)
{
    return OnSession("ZELPortProbeShowCallBack", session, [&](TZELCmd& c) { return c.PortProbeShowAsync(callback); });
}

// Sends the one probe given, without reading or comparing the appliance's probes first;
// ZELUploadConfig is the call that works out the differences.
bool ZELPortProbeAddCallBack(TFirewallSession* session, TPortProbeProperty* probe, TCallback callback)
{
    return probe
        && OnSession("ZELPortProbeAddCallBack", session, [&](TZELCmd& c) { return c.AddPortProbe(*probe, callback); });
}

bool ZELPortProbeModifyCallBack(TFirewallSession* session, TPortProbeProperty* probe, TCallback callback)
{
    return probe && OnSession("ZELPortProbeModifyCallBack", session, [&](TZELCmd& c) {
        return c.ModifyPortProbe(*probe, callback);
    });
}

// A removal names the probe by its port and protocol alone, so the other settings of the object
// passed do not matter.
bool ZELPortProbeRemoveCallBack(TFirewallSession* session, TPortProbeProperty* probe, TCallback callback)
{
    return probe && OnSession("ZELPortProbeRemoveCallBack", session, [&](TZELCmd& c) {
        return c.RemovePortProbe(*probe, callback);
    });
}

bool ZELAddressListShow(TFirewallSession* session, TZELConfig* config, TAddressListKind kind)
{
    return OnConfig("ZELAddressListShow", session, config,
                    [&](TZELCmd& c, TZELConfig& z) { return c.AddressListShow(z, kind); });
}

// The configuration is required here too, unlike in ZELAlarmShowCallBack: AddressListShowAsync
// takes it, and a null one gives false.
bool ZELAddressListShowCallBack(TFirewallSession* session, TZELConfig* config, TAddressListKind kind,
                                TCallback callback)
{
    return OnConfig("ZELAddressListShowCallBack", session, config,
                    [&](TZELCmd& c, TZELConfig& z) { return c.AddressListShowAsync(z, kind, callback); });
}

// At command version 1 the result is true with nothing sent, so true does not prove that the
// appliance holds the entry. The same goes for ZELAddressListRemove.
bool ZELAddressListAdd(TFirewallSession* session, TAddressListProperty* entry, TAddressListKind kind,
                       TCallback callback)
{
    return entry && OnSession("ZELAddressListAdd", session,
                              [&](TZELCmd& c) { return c.AddressListAdd(*entry, kind, callback); });
}

bool ZELAddressListRemove(TFirewallSession* session, TAddressListProperty* entry, TAddressListKind kind,
                          TCallback callback)
{
    return entry && OnSession("ZELAddressListRemove", session,
                              [&](TZELCmd& c) { return c.AddressListRemove(*entry, kind, callback); });
}

// The comparison is made with the list the caller supplies; no reference is read here, so an
// outdated one gives the wrong differences. Both lists are handed on as pointers, leaving the null
// case to UploadAddressList. The profile is ignored, as address lists have none.
bool ZELUploadAddressListConfigCallback(TFirewallSession* session, TAddressList* edited, TAddressList* reference,
                                        TAddressListKind kind, bool activate, TProfile*, TCallback callback)
{
    return OnSession("ZELUploadAddressListConfigCallback", session,
                     [&](TZELCmd& c) { return c.UploadAddressList(edited, reference, kind, activate, callback); });
}

bool ZELProfileList(TFirewallSession* session, TProfileList* profiles)
{
    return profiles
        && OnSession("ZELProfileList", session, [&](TZELCmd& c) { return c.GetProfileList(*profiles); });
}

// The same operation as ZELActivateCallBack with no handler.
bool ZELActivate(TFirewallSession* session)
{
    return OnSession("ZELActivate", session, [&](TZELCmd& c) { return c.Activate(); });
}

bool ZELActivateCallBack(TFirewallSession* session, TCallback callback)
{
    return OnSession("ZELActivateCallBack", session, [&](TZELCmd& c) { return c.Activate(callback); });
}

bool ZELConnection(TFirewallSession* session, TZELConfig* config, TProfile* profile)
{
    // The exports for a single group call their setter directly, without ReadReference before it,
    // in contrast to the uploads of a whole configuration.
    return OnConfig("ZELConnection", session, config,
                    [&](TZELCmd& c, TZELConfig& z) { return c.SetConnection(z, profile); });
}

bool ZELConnectionCallBack(TFirewallSession* session, TZELConfig* config, TProfile* profile, TCallback callback)
{
    return OnConfig("ZELConnectionCallBack", session, config,
                    [&](TZELCmd& c, TZELConfig& z) { return c.SetConnection(z, profile, callback); });
}

// Takes the flag itself, so the one setting can be switched without a configuration at hand.
bool ZELSetLBConnection(TFirewallSession* session, bool enabled, TProfile* profile)
{
    return OnSession("ZELSetLBConnection", session,
                     [&](TZELCmd& c) { return c.SetConnectionLoadBalancing(enabled, profile); });
}

bool ZELIcmp(TFirewallSession* session, TZELConfig* config, TProfile* profile)
{
    return OnConfig("ZELIcmp", session, config, [&](TZELCmd& c, TZELConfig& z) { return c.SetIcmp(z, profile); });
}

bool ZELIcmpCallBack(TFirewallSession* session, TZELConfig* config, TProfile* profile, TCallback callback)
{
    return OnConfig("ZELIcmpCallBack", session, config,
                    [&](TZELCmd& c, TZELConfig& z) { return c.SetIcmp(z, profile, callback); });
}

bool ZELInitialize(TFirewallSession* session, TZELConfig* config)
{
    // With true, the activation follows once the INIT command has succeeded, so this one call
    // completes the change.
    return OnConfig("ZELInitialize", session, config, [&](TZELCmd& c, TZELConfig& z) { return c.SetInit(z, true); });
}

bool ZELInitializeCallBack(TFirewallSession* session, TZELConfig* config, TCallback callback)
{
    // With false no activation is requested, unlike in ZELInitialize; a caller who wants one has
    // to ask for it, for instance with ZELActivateCallBack.
    return OnConfig("ZELInitializeCallBack", session, config,
                    [&](TZELCmd& c, TZELConfig& z) { return c.SetInit(z, false, callback); });
}

bool ZELStateful(TFirewallSession* session, TZELConfig* config)
{
    return OnConfig("ZELStateful", session, config, [&](TZELCmd& c, TZELConfig& z) { return c.SetStateful(z); });
}

bool ZELStatefulCallBack(TFirewallSession* session, TZELConfig* config, TCallback callback)
{
    return OnConfig("ZELStatefulCallBack", session, config,
                    [&](TZELCmd& c, TZELConfig& z) { return c.SetStateful(z, callback); });
}

// Defines two exports for a settings group without a profile: one with no handler and one that
// passes the caller's. The "#" turns each export's name into the text given to the guard, so the
// two cannot drift apart. Operation must be a TZELCmd member that takes a configuration and an
// optional callback. The uses have to stay inside the extern "C" block, or the names would be
// mangled.
#define TAVRIK_ZEL_GROUP_EXPORTS(Plain, WithCallback, Operation)                                                      \
    bool Plain(TFirewallSession* session, TZELConfig* config)                                                         \
    {                                                                                                                 \
        return OnConfig(#Plain, session, config, [&](TZELCmd& c, TZELConfig& z) { return c.Operation(z); });          \
    }                                                                                                                 \
    bool WithCallback(TFirewallSession* session, TZELConfig* config, TCallback callback)                              \
    {                                                                                                                 \
        return OnConfig(#WithCallback, session, config,                                                               \
                        [&](TZELCmd& c, TZELConfig& z) { return c.Operation(z, callback); });                         \
    }

// Both names are written out instead of being joined from one, because they do not always follow a
// pattern: ZELTCP goes with ZELTcpCallBack. ZELMisc and its callback form return true without
// sending anything above command version 1.
TAVRIK_ZEL_GROUP_EXPORTS(ZELUser, ZELUserCallBack, SetUser)
TAVRIK_ZEL_GROUP_EXPORTS(ZELNat, ZELNatCallBack, SetNat)
TAVRIK_ZEL_GROUP_EXPORTS(ZELFragment, ZELFragmentCallBack, SetFragment)
TAVRIK_ZEL_GROUP_EXPORTS(ZELHost, ZELHostCallBack, SetHost)
TAVRIK_ZEL_GROUP_EXPORTS(ZELMisc, ZELMiscCallBack, SetMisc)
TAVRIK_ZEL_GROUP_EXPORTS(ZELIP, ZELIPCallBack, SetIP)
TAVRIK_ZEL_GROUP_EXPORTS(ZELTCP, ZELTcpCallBack, SetTCP)

#undef TAVRIK_ZEL_GROUP_EXPORTS

} // extern "C"

// ---- The configuration window

extern "C" {

bool LaunchZELConfiguration(TFirewallSession* session, int32_t profileNumber)
{
    return session && GuardedWindow("zelmod", "LaunchZELConfiguration", session, [&] {
        // The null in the last place means that the caller supplies no configuration; the profile
        // number says what to open.
        return TforZelConfiguration::Launch(session, profileNumber, nullptr);
    });
}

bool LaunchZELConfigurationWithoutSend(TFirewallSession* session, TZELConfig* config)
{
    return session && GuardedWindow("zelmod", "LaunchZELConfigurationWithoutSend", session, [&] {
        // The reverse of LaunchZELConfiguration: the caller's configuration is passed, and -1
        // takes the place of a profile number. Only the session is tested here, so a null
        // configuration reaches Launch as it is.
        return TforZelConfiguration::Launch(session, -1, config);
    });
}

// Goes through LaunchClient, which takes a host widget and neither a profile number nor a
// configuration. A missing session gives false before the window guard is entered.
bool LaunchZELConfigurationClient(QWidget* host, TFirewallSession* session)
{
    return session && GuardedWindow("zelmod", "LaunchZELConfigurationClient", session, [&] {
        return TforZelConfiguration::LaunchClient(host, session);
    });
}

} // extern "C"

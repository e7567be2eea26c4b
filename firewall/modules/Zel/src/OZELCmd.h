#pragma once

// The command builder of the intrusion-prevention engine: reads one
// profile's configuration from the appliance into a TZELConfig, sends the
// settings, probes, alarms, plugins and address lists, and uploads only what
// differs from the reference (the configuration as last read). Two command
// languages: command version 1 (no profiles, "CONFIG ALARM ..." forms) and
// every other.
//
// Changes go out only while the session holds the modify right; without it
// nothing is sent, the missing right is shown and the result is false.

#include "firewall/modules/src/OCmdDomain.h"
#include "firewall/modules/src/bind/ModuleBinding.h"
#include "firewall/modules/src/rules/OProfils.h"
#include "firewall/modules/src/rules/OZEL.h"

#include <functional>
#include <string>

class TStringList;

class TZELCmd : public TCommandDomain {
public:
    using TZELConfig = OZEL::TZELConfig;
    using TCallback = TModuleCallback; // null or an empty handler: none

    // The session may be null for a builder that only decodes.
    explicit TZELCmd(TFirewallSession* session);

    int32_t GetDomain() const override { return 20; }
    // 20 * 4096 + the index masked to 7 bits.
    int32_t CmdId(int32_t index) const { return GetCmdId(index & 0x7F); }
    // " Config=<key> " with a profile above command version 1, else " ".
    std::string ProfileSuffix(const TProfile* profile) const;

    // The configuration as last read from the appliance.
    TZELConfig Reference;

    // Reading.
    bool Show(TZELConfig& config, const TProfile* profile);
    // Without a profile, or at command version 1, the bare "CONFIG ZEL SHOW".
    bool ShowAsync(const TProfile* profile, TCallback callback);
    bool AlarmShow(TZELConfig& config, int32_t classification, const TProfile* profile);
    bool AlarmShowAsync(int32_t classification, const TProfile* profile, TCallback callback);
    bool DownloadAlarms(TZELConfig& config, const TProfile* profile, int32_t classification);
    bool DownloadClassifications(TZELConfig& config);
    bool DownloadContexts(TZELConfig& config);
    bool PortProbeShow(TZELConfig& config);
    bool PortProbeShowAsync(TCallback callback);
    bool AddressListShow(TZELConfig& config, OZEL::TAddressListKind kind);
    bool AddressListShowAsync(TZELConfig& config, OZEL::TAddressListKind kind, TCallback callback);
    bool DownloadAddressList(TZELConfig& config, OZEL::TAddressListKind kind);
    bool AddressListChanged(const TZELConfig& config) const;
    bool GetAutoConf(TZELConfig& config, const TProfile* profile);
    bool GetPluginNames(std::string& names);
    // Settings, probes, plugins and classifications, under the wait window.
    bool DownloadConfig(TZELConfig& config, const TProfile* profile);

    static void DecodeShow(const TSections& answer, TZELConfig& config);
    static void DecodeShowV5(const TSections& answer, TZELConfig& config);
    static void DecodeAlarms(const TStringList& answer, TZELConfig& config, int32_t classification);
    static void DecodeClassifications(const TStringList& answer, TZELConfig& config);
    static void DecodeContexts(const TStringList& answer, TZELConfig& config);
    static void DecodePortProbes(const TStringList& answer, TZELConfig& config);
    // The global flags are looked up in the session's object base (kind 1 to 4).
    static void DecodeAddressList(TFirewallSession* session, const TStringList& answer, TZELConfig& config,
                                  OZEL::TAddressListKind kind);
    // The packed template of an automatic-configuration value, and back.
    static int32_t ParseAlarmTemplate(const std::string& text);
    static std::string FormatAlarmTemplate(int32_t packed);

    // Plugins.
    bool PluginShow(const TProfile* profile, TStringList& answer);
    bool PluginShowAsync(const TProfile* profile, TCallback callback);
    // The session gives the command and firmware versions (none: 0).
    static void DecodePlugins(TFirewallSession* session, const TStringList& answer, TZELConfig& config);
    bool DownloadPlugins(TZELConfig& config, const TProfile* profile);
    // ECommandValueError for a parameter that cannot go into a command.
    std::string PluginCommand(const OZEL::TPluginProperty& plugin, const TZELConfig& config,
                              const std::string& transport, const TProfile* profile) const;
    bool SetPlugin(const OZEL::TPluginProperty& plugin, const TZELConfig& config, const TProfile* profile);
    bool SetPluginAsync(const OZEL::TPluginProperty& plugin, const TZELConfig& config, const TProfile* profile,
                        TCallback callback);
    // Reads the appliance's plugins into config, then sends each edited one that differs.
    bool UploadPlugins(const OZEL::TPluginList& edited, TZELConfig& config, const TProfile* profile,
                       TCallback callback);
    bool RestorePluginDefaults(const OZEL::TPluginProperty& plugin, const TProfile* profile);
    bool SetAuthorizationBufferSize(int32_t size);

    // Profiles.
    bool GetProfileList(TProfileList& profiles);
    bool RenameProfiles(TProfileList& profiles);

    // Settings groups.
    bool SetConnection(const TZELConfig& config, const TProfile* profile, TCallback callback = nullptr);
    bool SetIcmp(const TZELConfig& config, const TProfile* profile, TCallback callback = nullptr);
    // With activate the activation follows an INIT command that succeeded.
    bool SetInit(const TZELConfig& config, bool activate, TCallback callback = nullptr);
    bool SetStateful(const TZELConfig& config, TCallback callback = nullptr);
    bool SetUser(const TZELConfig& config, TCallback callback = nullptr);
    bool SetNat(const TZELConfig& config, TCallback callback = nullptr);
    bool SetFragment(const TZELConfig& config, TCallback callback = nullptr);
    bool SetHost(const TZELConfig& config, TCallback callback = nullptr);
    bool SetTCP(const TZELConfig& config, TCallback callback = nullptr);
    bool SetIP(const TZELConfig& config, TCallback callback = nullptr);
    // Command version 1 only; true otherwise.
    bool SetMisc(const TZELConfig& config, TCallback callback = nullptr);
    bool SetConnectionLoadBalancing(bool enabled, const TProfile* profile);

    // Port probes.
    bool AddPortProbe(const OZEL::TPortProbeProperty& probe, TCallback callback = nullptr);
    bool ModifyPortProbe(const OZEL::TPortProbeProperty& probe, TCallback callback = nullptr);
    bool RemovePortProbe(const OZEL::TPortProbeProperty& probe, TCallback callback = nullptr);

    // Activation and defaults.
    bool Activate(TCallback callback = nullptr);
    bool AlarmActivateAsync(TCallback callback);
    bool RestoreDefaults(const TProfile* profile);
    // Group 0 to 8: "Connection", "Icmp", ... "Probe".
    bool RestoreGroupDefaults(int group, const TProfile* profile);

    // Alarms. ECommandValueError for a category that cannot go into a command.
    std::string AlarmCommand(const OZEL::TAlarmProperty& alarm, const TProfile* profile) const;
    bool SetAlarm(const OZEL::TAlarmProperty& alarm, const TProfile* profile, TCallback callback = nullptr);
    bool SetAlarmTemplate(int32_t classification, int templateIndex, const TProfile* profile);
    bool SetAutoConf(const TZELConfig& config, const TProfile* profile);
    // Sends each alarm that differs from the reference; false when none did.
    bool UploadAlarms(const TZELConfig& config, bool activate, const TProfile* profile);

    // Address lists (no profile; command version 1: true, nothing sent).
    bool AddressListAdd(const OZEL::TAddressListProperty& entry, OZEL::TAddressListKind kind,
                        TCallback callback = nullptr);
    bool AddressListRemove(const OZEL::TAddressListProperty& entry, OZEL::TAddressListKind kind,
                           TCallback callback = nullptr);
    bool UploadAddressList(const OZEL::TAddressList* edited, const OZEL::TAddressList* reference,
                           OZEL::TAddressListKind kind, bool activate, TCallback callback = nullptr);
    bool UploadAddressListOf(const TZELConfig& config, OZEL::TAddressListKind kind, bool activate);

    // The settings groups, probes and plugins that differ from the
    // reference, under the wait window; stops at the first failure.
    bool UploadConfig(const TZELConfig& config, const TProfile* profile);
    bool UploadConfigCallBack(const TZELConfig& config, const TProfile* profile, TCallback callback);
    // The reference read from the appliance (settings, probes, plugins) so
    // that an upload sends only what the appliance lacks.
    bool ReadReference(const TProfile* profile);

private:
    // The lines of an upload that carry texts (the profile, the stateful
    // profiles, every probe and plugin), built before anything is sent;
    // false (the refusal shown) when a value is refused.
    bool BuildUploadTexts(const TZELConfig& config, const TProfile* profile);
    static std::string StatefulLine(const TZELConfig& config);
    // A probe's line: with its settings, or its port and protocol alone (a removal).
    std::string PortProbeLine(const char* verb, const OZEL::TPortProbeProperty& probe, bool withSettings) const;
    bool UploadConfigV5(const TZELConfig& config, TCallback callback);
    // The probes of the reference that config lacks are removed, those it
    // holds otherwise modified, then its new probes added.
    bool UploadPortProbes(const TZELConfig& config, TCallback callback);
    bool SendPortProbe(const char* verb, int32_t index, const OZEL::TPortProbeProperty& probe, TCallback callback);
    // Guarded: only with the modify right. Plain: whatever the session level.
    bool Guarded(const std::function<std::string()>& make, int32_t index, TCallback callback);
    bool Plain(const std::function<std::string()>& make, int32_t index, TCallback callback);
    // The line make builds; false (the refusal shown) when a value is refused.
    bool Build(const std::function<std::string()>& make, std::string& command);
    bool Version1() const;
    // The session's answer lines of the last command.
    bool SendToList(const std::string& command, TStringList& answer);
};

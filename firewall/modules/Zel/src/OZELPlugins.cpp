// The protocol plugins of the intrusion-prevention engine: the table of the
// parameters this program knows for each plugin, the decoding of the plugin
// answer and the plugin commands.

#include "firewall/modules/Zel/src/OZELCmd.h"

#include "firewall/modules/src/CommandValue.h"

#include "commonlib/ZelSection.h"
#include "commonlib/ZelString.h"

using namespace OZEL;

namespace {

// Tells RowApplies how to choose the sections of a row: all but RTP and RTCP, the one section
// named in the row, or the section SIP with its _tcp and _udp forms.
enum class TPlugins { AllButRtp, Named, Sip };

// One parameter of the table. The kind decides which columns count: text and port rows use neither
// the default nor the range, Boolean rows the default alone, and integer, cipher and level rows
// all three. The two version columns are joined by "and": MaxPendingRequest needs command version
// 7 and firmware 8.0.3, while InternalDomain, with 0, depends on the firmware alone.
struct TParamRow {
    TPlugins plugins;
    const char* plugin; // for Named
    int commandVersion; // the lowest command version
    bool firmware803;   // also firmware 8.0.3 or later
    const char* name;
    TPluginParamKind kind;
    // Cipher and level rows use it too, since AddRow reads their number the same way.
    int defaultValue; // integer and Boolean rows
    int min;
    int max;
    // May hold one %d, which Described fills in before the text reaches the parameter.
    const char* description;
};

// In table order; integer rows give their default when the key is absent or not a number.
const TParamRow kParams[] = {
    { TPlugins::AllButRtp, "", 6, false, "DefaultPort", ParamPorts, 0, 0, 0,
        "One or more ports that the plugin will bind to." },
    { TPlugins::Named, "HTTP", 0, false, "UrlBuffer", ParamInteger, 1024, 128, 4096,
        "The maximum number of bytes for the URL, including formatting attributes." },
    { TPlugins::Named, "HTTP", 0, false, "BodyBuffer", ParamInteger, 1024, 128, 4096,
        "The maximum number of bytes for the body buffer, including formatting attributes." },
    { TPlugins::Named, "HTTP", 2, false, "CookieBuffer", ParamInteger, 2048, 128, 65535,
        "The maximum number of bytes for the cookie buffer, including formatting attributes." },
    { TPlugins::Named, "HTTP", 2, false, "HostBuffer", ParamInteger, 128, 128, 4096,
        "The maximum number of bytes for the host buffer, including formatting attributes." },
    { TPlugins::Named, "HTTP", 2, false, "ContentTypeBuffer", ParamInteger, 128, 128, 4096,
        "The maximum number of bytes for the content-type buffer, including formatting attributes." },
    { TPlugins::Named, "HTTP", 2, false, "AuthorizationBuffer", ParamInteger, 128, 128, 4096,
        "The maximum number of bytes for the authorization buffer, including formatting attributes." },
    { TPlugins::Named, "HTTP", 3, false, "AllowOp", ParamText, 0, 0, 0,
        "A list of allowed HTTP commands, separated by coma. Maximum length is %d chars." },
    { TPlugins::Named, "HTTP", 3, false, "DenyOp", ParamText, 0, 0, 0,
        "A list of denied HTTP commands, separated by coma. Maximum length is %d chars." },
    { TPlugins::Named, "HTTP", 6, false, "QueryBuffer", ParamInteger, 1024, 128, 4096,
        "The maximum number of bytes for the query part of the URL." },
    { TPlugins::Named, "HTTP", 6, false, "ArgumentBuffer", ParamInteger, 512, 128, 4096,
        "The maximum number of bytes for one parameter in the URL." },
    { TPlugins::Named, "FTP", 3, false, "LineBuffer", ParamInteger, 1024, 10, 2048,
        "The maximum number of bytes of an FTP line, including formatting attributes." },
    { TPlugins::Named, "FTP", 3, false, "PassBuffer", ParamInteger, 32, 10, 2048,
        "The maximum number of bytes of an FTP password, including formatting attributes." },
    { TPlugins::Named, "FTP", 3, false, "PathBuffer", ParamInteger, 512, 10, 2048,
        "The maximum number of bytes of an FTP pathname, including formatting attributes." },
    { TPlugins::Named, "FTP", 3, false, "SiteBuffer", ParamInteger, 512, 10, 2048,
        "The maximum number of bytes of an FTP sitestring, including formatting attributes." },
    { TPlugins::Named, "FTP", 3, false, "UserBuffer", ParamInteger, 32, 10, 2048,
        "The maximum number of bytes of an FTP username, including formatting attributes." },
    { TPlugins::Named, "FTP", 3, false, "AllowOp", ParamText, 0, 0, 0,
        "A list of allowed FTP commands, separated by coma. Maximum length is %d chars." },
    { TPlugins::Named, "FTP", 3, false, "DenyOp", ParamText, 0, 0, 0,
        "A list of denied FTP commands, separated by coma. Maximum length is %d chars." },
    { TPlugins::Named, "DNS", 3, false, "NameBuffer", ParamInteger, 1024, 10, 2048,
        "The maximum number of bytes of the DNS name buffer." },
    { TPlugins::Named, "DNS", 0, true, "InternalDomain", ParamText, 0, 0, 0,
        "List of domains that are considered as safe." },
    { TPlugins::Named, "SSL", 6, false, "CipherLevel", ParamCipher, 16, 1, 31,
        "One or more cipher strength that will be accepted by the plugin." },
    { TPlugins::Named, "SSL", 6, false, "PlainData", ParamLevel, 1, 1, 3,
        "Level of statistical analysis to detect ciphered data." },
    { TPlugins::Named, "SSL", 6, false, "BlockSkype", ParamBoolean, 1, 0, 0, "Disable SKYPE over ssl." },
    { TPlugins::Named, "RTP", 0, false, "AllowCodec", ParamText, 0, 0, 0,
        "A list of allowed RTP codecs, separated by coma. Maximum length is %d chars." },
    { TPlugins::Named, "RTCP", 0, false, "AllowOp", ParamText, 0, 0, 0,
        "A list of allowed RTCP operations, separated by coma. Maximum length is %d chars." },
    { TPlugins::Named, "RTCP", 0, false, "DenyOp", ParamText, 0, 0, 0,
        "A list of denied RTCP operations, separated by coma. Maximum length is %d chars." },
    { TPlugins::Sip, "", 7, false, "Messenger", ParamBoolean, 1, 0, 0, "Enable support for Windows Messenger." },
    { TPlugins::Sip, "", 7, false, "pint", ParamBoolean, 1, 0, 0, "Enable PINT protocol support." },
    { TPlugins::Sip, "", 7, false, "RFC2976", ParamBoolean, 1, 0, 0, "Enable RFC2976 extensions : INFO." },
    { TPlugins::Sip, "", 7, false, "RFC3262", ParamBoolean, 1, 0, 0, "Enable RFC3262 extensions : PRACK." },
    { TPlugins::Sip, "", 7, false, "RFC3265", ParamBoolean, 1, 0, 0,
        "Enable RFC3265 extensions : SUBSCRIBE, NOTIFY." },
    { TPlugins::Sip, "", 7, false, "RFC3311", ParamBoolean, 1, 0, 0, "Enable RFC3311 extensions : UPDATE." },
    { TPlugins::Sip, "", 7, false, "RFC3428", ParamBoolean, 1, 0, 0, "Enable RFC3428 extensions : MESSAGE." },
    { TPlugins::Sip, "", 7, false, "RFC3515", ParamBoolean, 1, 0, 0, "Enable RFC3515 extensions : REFER." },
    { TPlugins::Sip, "", 7, false, "RFC3903", ParamBoolean, 1, 0, 0, "Enable RFC3903 extensions : PUBLISH." },
    { TPlugins::Sip, "", 7, false, "RequestBuffer", ParamInteger, 512, 64, 4096,
        "Maximum request/response size for buffer overflow protection." },
    { TPlugins::Sip, "", 7, false, "HeaderBuffer", ParamInteger, 512, 64, 4096,
        "Maximum header size for buffer overflow protection." },
    { TPlugins::Sip, "", 7, false, "SDPBuffer", ParamInteger, 512, 64, 4096,
        "Maximum SDP line size for buffer overflow protection." },
    { TPlugins::Sip, "", 7, false, "SessionTimeout", ParamInteger, 3600, 60, 604800,
        "Time to keep a session when there is no activity in its media." },
    { TPlugins::Sip, "", 7, false, "AllowOp", ParamText, 0, 0, 0,
        "Additionnal protocol command that need to be accepted." },
    { TPlugins::Sip, "", 7, false, "DenyOp", ParamText, 0, 0, 0, "List of protocol command that must be refused." },
    { TPlugins::Sip, "", 7, true, "MaxPendingRequest", ParamInteger, 8, 1, 512,
        "Maximum number of operation without response per connection." },
};

// "SIP", "SIP_tcp" or "SIP_udp" without regard to case.
bool IsPluginSection(const std::string& section, std::string_view plugin)
{
    // The suffix must match as a whole: for "SIP" the section "sip_TCP" is accepted and "SIP_tls"
    // is not.
    return SameText(section, plugin) || SameText(section, std::string(plugin) + "_tcp")
        || SameText(section, std::string(plugin) + "_udp");
}

bool RowApplies(const TParamRow& row, const std::string& section, int commandVersion, bool firmware803)
{
    // The row's version is an inclusive minimum. At command version 2 the HTTP section gets
    // UrlBuffer, BodyBuffer and the four buffers marked 2, but neither AllowOp (3) nor DefaultPort
    // (6).
    if (commandVersion < row.commandVersion || (row.firmware803 && !firmware803))
        return false;
    switch (row.plugins) {
    case TPlugins::AllButRtp:
        // The SIP sections fall under this case as well, so each of them gets its own DefaultPort.
        return !SameText(section, "RTP") && !SameText(section, "RTCP");
    case TPlugins::Named:
        return SameText(section, row.plugin);
    case TPlugins::Sip:
        // Every row of this group starts at command version 7, the same threshold from which
        // DecodePlugins merges the SIP sections. Keep the two equal, so that these rows are added
        // with a transport.
        return IsPluginSection(section, "SIP");
    }
    return false;
}

// Fills the length limit into a description by plain text replacement, not by a format call, so
// other percent signs in a text do no harm. Only the first %d is replaced.
std::string Described(const char* description)
{
    std::string text = description;
    if (const size_t at = text.find("%d"); at != std::string::npos)
        text.replace(at, 2, "128");
    return text;
}

// Adds one table row to the plugin as a parameter, with its value taken from the given section of
// the answer. The section is passed apart from the plugin because a merged SIP plugin is named
// "SIP" while its values stand under SIP_TCP or SIP_UDP.
void AddRow(TPluginProperty& plugin, const TParamRow& row, TSections& answer, const std::string& section,
            const std::string& transport)
{
    const std::string description = Described(row.description);
    const std::string max = std::to_string(row.max), min = std::to_string(row.min);
    // Read for every kind, though only the integer, cipher and level cases use it. An HTTP section
    // without UrlBuffer gives "1024". The number is not fitted to the range; the range travels
    // beside it as text.
    const std::string number = std::to_string(answer.ReadInteger(section, row.name, row.defaultValue));
    switch (row.kind) {
    case ParamInteger:
        // The limits are passed maximum first, the reverse of the table's column order; swapping
        // them would still compile, as both are strings.
        plugin.AddIntegerParam(row.name, number, transport, description, max, min);
        break;
    case ParamCipher:
        plugin.AddCipherParam(row.name, number, transport, description, max, min);
        break;
    case ParamLevel:
        plugin.AddLevelParam(row.name, number, transport, description, max, min);
        break;
    case ParamBoolean:
        // The value is reduced to "1" or "0", so later code meets one spelling whatever form the
        // answer used.
        plugin.AddBooleanParam(row.name, answer.ReadBool(section, row.name, row.defaultValue != 0) ? "1" : "0",
                               transport, description);
        break;
    case ParamText:
        // A text or port list that is absent becomes an empty value; the table's numeric default
        // plays no part.
        plugin.AddTextParam(row.name, answer.ReadString(section, row.name, ""), transport, description);
        break;
    case ParamPorts:
        plugin.AddPortsParam(row.name, answer.ReadString(section, row.name, ""), transport, description);
        break;
    }
}

// The switch: presence (a value that is not empty) and value.
void ReadSwitch(TSections& answer, const std::string& section, const char* key, bool& present, bool& value)
{
    // A key that is there with an empty value counts as absent. Presence is kept apart from the
    // value because PluginCommand sends back only the switches the appliance reported: "Log=0" is
    // returned as off, whereas a missing Log is not mentioned at all.
    present = !answer.ReadString(section, key, "").empty();
    value = answer.ReadBool(section, key, false);
}

} // namespace

// Fetches the raw answer for DecodePlugins. A profile value refused by Build ends the call before
// anything is sent, and answer is then left alone.
bool TZELCmd::PluginShow(const TProfile* profile, TStringList& answer)
{
    std::string command;
    return Build([&] { return "CONFIG ZEL PLUGIN SHOW" + ProfileSuffix(profile); }, command)
        && SendToList(command, answer);
}

bool TZELCmd::PluginShowAsync(const TProfile* profile, TCallback callback)
{
    // Reading goes through Plain, since it needs no modify right. Index 10 stands for this listing
    // and 11 for the changes below; by the formula of CmdId they are 81930 and 81931.
    return Plain([&] { return "CONFIG ZEL PLUGIN SHOW" + ProfileSuffix(profile); }, 10, callback);
}

// Turns each section of the answer into one plugin, except that from command version 7 the SIP
// sections share a single plugin whose parameters are marked with their transport. Being static,
// it also serves answers that arrived through a callback, when the builder that asked is no longer
// needed.
void TZELCmd::DecodePlugins(TFirewallSession* session, const TStringList& answer, TZELConfig& config)
{
    // The list is replaced, not extended. Without this a second decoding would repeat the plugins,
    // and Find("SIP") below would pick up the SIP plugin of the earlier one.
    config.Plugins.Clear();
    TSections sections;
    for (const std::string& line : answer)
        sections.Add(line);
    // Without a session the version is 0 and the firmware test fails, so only the rows open to
    // every version remain: UrlBuffer and BodyBuffer for HTTP, AllowCodec for RTP, AllowOp and
    // DenyOp for RTCP.
    const int commandVersion = session ? session->GetCommandVersion() : 0;
    const bool firmware803 = session && session->Version.CompareToStr("8.0.3") >= 0;
    const TStringList names = sections.GetSectionNames();
    for (const std::string& name : names) {
        // Below command version 7 a section such as SIP_tcp stays a plugin of its own under its
        // own name.
        const bool sip = commandVersion >= 7 && IsPluginSection(name, "SIP");
        // Owns a plugin made for this section until it is added to the list; it stays empty when
        // the SIP plugin of an earlier section is reused.
        std::unique_ptr<TPluginProperty> made;
        TPluginProperty* plugin = sip ? config.Plugins.Find("SIP") : nullptr;
        if (!plugin) {
            made = std::make_unique<TPluginProperty>();
            // The merged plugin takes the bare name, which is what the Find above looks for at the
            // next SIP section and what SetPluginAsync tests when it splits the plugin again.
            made->Name = sip ? "SIP" : name;
            plugin = made.get();
        }
        // For a merged SIP plugin these assignments run once per section, so the state and
        // switches of the later section stand; only the parameters are kept apart by transport.
        plugin->State = sections.ReadBool(name, "State", false);
        ReadSwitch(sections, name, "Probe", plugin->HasProbe, plugin->Probe);
        ReadSwitch(sections, name, "Log", plugin->HasLog, plugin->Log);
        ReadSwitch(sections, name, "rfc775", plugin->HasRfc775, plugin->Rfc775);
        ReadSwitch(sections, name, "AuthSSL", plugin->HasAuthSSL, plugin->AuthSSL);
        ReadSwitch(sections, name, "NoAuth", plugin->HasNoAuth, plugin->NoAuth);
        ReadSwitch(sections, name, "PassOnFail", plugin->HasPassOnFail, plugin->PassOnFail);
        plugin->ProbeClose = sections.ReadBool(name, "ProbeClose", false);
        // Anything that is SIP but not SIP_UDP counts as TCP, the bare section "SIP" included.
        // Other plugins get an empty transport, which PluginCommand takes as no filter.
        const std::string transport = !sip ? std::string() : SameText(name, "SIP_UDP") ? "UDP" : "TCP";
        plugin->Params.PerTransport = !transport.empty();
        // These three belong to the plugin list and not to the HTTP plugin, which is why
        // PluginCommand needs the configuration beside the plugin.
        if (SameText(name, "HTTP")) {
            config.Plugins.Shoutcast = sections.ReadBool(name, "Shoutcast", false);
            config.Plugins.WebDav = sections.ReadBool(name, "WebDav", false);
            config.Plugins.Kazaa = sections.ReadBool(name, "kazaa", false);
        }
        for (const TParamRow& row : kParams)
            if (RowApplies(row, name, commandVersion, firmware803))
                AddRow(*plugin, row, sections, name, transport);
        // A reused SIP plugin is already in the list and must not be added a second time.
        if (made)
            config.Plugins.Add(std::move(made));
    }
}

// Reads and decodes in one step. When the reading fails, both config and the reference keep what
// they held.
bool TZELCmd::DownloadPlugins(TZELConfig& config, const TProfile* profile)
{
    TStringList answer;
    if (!PluginShow(profile, answer))
        return false;
    DecodePlugins(Session(), answer, config);
    // The reference follows each reading, so that a later comparison is made against what the
    // appliance has just reported.
    Reference.Plugins.Assign(config.Plugins);
    return true;
}

// Builds the whole line for one plugin: name, profile, state, reported switches, then parameters.
// An FTP plugin that is on, with Log reported as off and no profile, starts "CONFIG ZEL PLUGIN FTP
// State=1 Log=0"; the two spaces come from the suffix ending in one and each pair starting with
// one. A refused value leaves by exception, so no partial line is returned.
std::string TZELCmd::PluginCommand(const TPluginProperty& p, const TZELConfig& config, const std::string& transport,
                                   const TProfile* profile) const
{
    const auto pair = [](const char* key, bool value) { return std::string(" ") + key + "=" + (value ? "1" : "0"); };
    std::string command = "CONFIG ZEL PLUGIN " + WordCommandField("Plugin", p.Name);
    // Gives names such as SIP_TCP, the form in which the sections are recognised when read.
    if (!transport.empty())
        command += "_" + WordCommandField("Transport", transport);
    command += ProfileSuffix(profile) + pair("State", p.State);
    // ProbeClose goes out only with a probe that is switched on; otherwise the line leaves it out
    // instead of sending 0.
    if (p.HasProbe) {
        command += pair("Probe", p.Probe);
        if (p.Probe)
            command += pair("ProbeClose", p.ProbeClose);
    }
    if (p.HasLog)
        command += pair("Log", p.Log);
    if (p.HasRfc775)
        command += pair("rfc775", p.Rfc775);
    if (p.HasAuthSSL)
        command += pair("AuthSSL", p.AuthSSL);
    if (p.HasNoAuth)
        command += pair("NoAuth", p.NoAuth);
    if (p.HasPassOnFail)
        command += pair("PassOnFail", p.PassOnFail);
    if (p.IsHttp()) {
        // The kazaa switch is decoded at any version but sent at command version 1 alone.
        if (Version1())
            command += pair("kazaa", config.Plugins.Kazaa);
        command += pair("Shoutcast", config.Plugins.Shoutcast) + pair("WebDav", config.Plugins.WebDav) + " ";
    }
    for (int i = 0; i < p.Params.Count(); ++i) {
        const TPluginParamItem* param = p.Params.GetItem(i);
        if (!transport.empty() && !SameText(param->Transport, transport))
            continue;
        command += " " + WordCommandField("Parameter", param->Name) + "=";
        // Booleans are written bare as 1 or 0; every other kind, numbers included, goes through
        // QuoteCommandField.
        command += param->Kind == ParamBoolean ? (param->AsBoolean() ? "1" : "0")
                                               : QuoteCommandField(param->Name, param->Value);
    }
    return command;
}

bool TZELCmd::SetPlugin(const TPluginProperty& plugin, const TZELConfig& config, const TProfile* profile)
{
    return SetPluginAsync(plugin, config, profile, nullptr);
}

bool TZELCmd::SetPluginAsync(const TPluginProperty& plugin, const TZELConfig& config, const TProfile* profile,
                             TCallback callback)
{
    // The inner function reads the arguments by reference, so it is valid only while this call
    // runs.
    const auto send = [&](const std::string& transport) {
        return Guarded([&] { return PluginCommand(plugin, config, transport, profile); }, 11, callback);
    };
    // The counterpart of the merging in DecodePlugins: one plugin becomes two commands, and the
    // callback goes with both. UDP is sent only after TCP succeeded; if UDP then fails, the result
    // is false although the TCP command has gone out.
    if (SameText(plugin.Name, "SIP"))
        return send("TCP") && send("UDP");
    return send("");
}

bool TZELCmd::UploadPlugins(const TPluginList& edited, TZELConfig& config, const TProfile* profile,
                            TCallback callback)
{
    // This overwrites config.Plugins and the reference. The edited list must therefore be a
    // separate object: were it config.Plugins itself, the decoding would clear the edits before
    // the loop compares them.
    if (!DownloadPlugins(config, profile))
        return false;
    for (int i = 0; i < edited.Count(); ++i) {
        const TPluginProperty* plugin = edited.GetItem(i);
        // The two lists are paired by position, not by name, so edited has to keep the order of
        // the appliance's answer. An entry past the end of the list just read is compared with
        // null.
        const TPluginProperty* read = i < config.Plugins.Count() ? config.Plugins.GetItem(i) : nullptr;
        // The first command that fails ends the loop; plugins sent before it stay sent.
        if (PluginChanged(*plugin, edited, read, config.Plugins, false)
            && !SetPluginAsync(*plugin, config, profile, callback))
            return false;
    }
    return true;
}

// Changes the appliance alone: neither a configuration nor the reference is touched, so the
// plugins have to be read again to see the restored values.
bool TZELCmd::RestorePluginDefaults(const TPluginProperty& plugin, const TProfile* profile)
{
    const auto restore = [&](const std::string& name) {
        return Guarded(
            [&] {
                // The suffix always ends in a space, so "Restore=" needs none of its own.
                return "CONFIG ZEL PLUGIN DEFAULT" + ProfileSuffix(profile)
                    + "Restore=" + QuoteCommandField("Plugin", name);
            },
            11, nullptr);
    };
    // The appliance knows SIP by its two transport names, so the merged plugin is restored in two
    // commands, the second only after the first succeeded.
    if (SameText(plugin.Name, "SIP"))
        return restore("SIP_TCP") && restore("SIP_UDP");
    return restore(plugin.Name);
}

bool TZELCmd::SetAuthorizationBufferSize(int32_t size)
{
    // Sends this single parameter: the line has no state, no switches and no profile suffix, so
    // PluginCommand is not used here.
    return Guarded([&] { return "CONFIG ZEL PLUGIN HTTP AuthorizationBuffer=" + std::to_string(size); }, 11, nullptr);
}

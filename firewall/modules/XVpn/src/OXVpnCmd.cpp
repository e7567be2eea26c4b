#include "firewall/modules/XVpn/src/OXVpnCmd.h"

#include "firewall/modules/src/CommandValue.h"
#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/network/OAddress.h"

#include "commonlib/ZelSection.h"
#include "commonlib/ZelString.h"
#include "commonlib/ZelUtils.h"

namespace {

const char* Word(bool on)
{
    return on ? "on" : "off";
}

const char* Number(bool on)
{
    return on ? "1" : "0";
}

std::string AdvancedLine(const TXVpnAdvancedConfig& a, int v)
{
    std::string line = "CONFIG XVPN ADVANCED" + QuotedCommandArgument("hide", a.HttpRewriteURL)
                       + QuotedCommandArgument("login", a.HttpHeaderLoginTag);
    if (v != 2) {
        line += QuotedCommandArgument("startscript", Base64EncodeStr(a.XserverStartScript))
                + QuotedCommandArgument("endscript", Base64EncodeStr(a.XserverEndScript)) + " checkcert="
                + Word(a.CheckClientCert);
        if (v <= 5)
            line += std::string(" basic_auth=") + Word(a.BasicAuth) + " owa_compat=" + Word(a.OwaCompatibility);
    }
    return line;
}

std::string HttpServerLine(const char* verb, const TXVpnHttpServer& s, int v)
{
    std::string line = std::string("CONFIG XVPN SERVER HTTP ") + verb + QuotedCommandArgument("name", s.Name)
                       + QuotedCommandArgument("host", s.Host) + QuotedCommandArgument("link", s.Link)
                       + QuotedCommandArgument("url", s.Url) + QuotedCommandArgument("port", s.Port);
    if (v != 2)
        line += std::string(" hidden=") + Number(s.Hidden) + QuotedCommandArgument("whitelisturls", s.WhiteListUrls);
    if (v >= 6)
        line += std::string(" OwaCompatibility=") + Number(s.OwaCompatibility) + " BasicAuth=" + Number(s.BasicAuth);
    if (v >= 7)
        line += std::string(" Owa=") + Number(s.OwaPremium) + " lotus=" + Number(s.Lotus);
    return line;
}

std::string HttpServerRemoveLine(const TXVpnHttpServer& server)
{
    return "CONFIG XVPN SERVER HTTP REMOVE" + QuotedCommandArgument("name", server.Name);
}

std::string HttpAliasLine(const char* verb, const std::string& server, const std::string& alias)
{
    return std::string("CONFIG XVPN SERVER HTTP ALIAS ") + verb + QuotedCommandArgument("name", server)
           + QuotedCommandArgument("alias", alias);
}

// The port goes out bare when a server is added, except at command version 2.
std::string OtherServerLine(const char* verb, const TXVpnOtherServer& s, int v)
{
    const bool add = std::string_view(verb) == "ADD";
    std::string line = std::string("CONFIG XVPN SERVER OTHER ") + verb + QuotedCommandArgument("name", s.Name)
                       + QuotedCommandArgument("host", s.Host);
    line += add && v != 2 ? " port=" + WordCommandField("port", s.Port) : QuotedCommandArgument("port", s.Port);
    line += " cport=" + std::to_string(s.ClientPort);
    if (v != 2)
        line += " script=" + Base64EncodeStr(s.Script);
    if (v >= 6)
        line += std::string(" citrix=") + Number(s.Citrix) + " chost=" + WordCommandField("chost", s.ClientHost);
    return line;
}

std::string OtherServerRemoveLine(const TXVpnOtherServer& server)
{
    return "CONFIG XVPN SERVER OTHER REMOVE" + QuotedCommandArgument("name", server.Name);
}

std::string ProfileCreateLine(const std::string& name)
{
    return "CONFIG XVPN PROFILE CREATE " + QuoteCommandField("name", name);
}

std::string ProfileRemoveLine(const std::string& dn)
{
    return "CONFIG XVPN PROFILE REMOVE " + QuoteCommandField("DN", dn);
}

// One value of a profile; an empty value clears it.
std::string ProfileUpdateLine(const std::string& dn, const char* key, const std::string& value)
{
    std::string line = "CONFIG XVPN PROFILE UPDATE " + QuoteCommandField("DN", dn) + " " + key;
    if (!value.empty())
        line += " " + QuoteCommandField(key, value);
    return line;
}

std::string AccessLine(const TXvpnAccess& access)
{
    std::string line = "CONFIG XVPN ACCESS action=" + WordCommandField("action", access.Action);
    if (access.Action == "Default")
        line += QuotedCommandArgument("profile", access.Profile);
    return line;
}

// The trimmed pieces of text cut at separator, empty pieces dropped.
std::vector<std::string> Pieces(const std::string& text, const char* separator)
{
    std::vector<std::string> pieces;
    const TStringList list = SplitString(separator, text, false);
    for (int i = 0; i < list.Count(); ++i) {
        if (!list[i].empty())
            pieces.push_back(list[i]);
    }
    return pieces;
}

bool HasAlias(const TXVpnHttpServer& server, const std::string& alias)
{
    return server.Aliases.FindByName(alias) != nullptr;
}

// Builds every line that sending c against its snapshot s may send, so
// that a value that cannot travel is refused (ECommandValueError) before
// anything of the change goes out.
void CheckConfigValues(const TXVpnConfig& c, const TXVpnConfig& s, int v)
{
    if (c.Advanced.Differs(s.Advanced))
        AdvancedLine(c.Advanced, v);
    for (const auto& old : s.HttpServers) {
        const TXVpnHttpServer* q = c.HttpServers.FindByName(old->Name);
        if (!q)
            HttpServerRemoveLine(*old);
        for (const auto& alias : old->Aliases)
            if (!q || !HasAlias(*q, alias->Name))
                HttpAliasLine("REMOVE", old->Name, alias->Name);
    }
    for (const auto& q : c.HttpServers) {
        const TXVpnHttpServer* p = s.HttpServers.FindByName(q->Name);
        if (!p || q->Differs(*p))
            HttpServerLine("ADD", *q, v);
        for (const auto& alias : q->Aliases)
            if (!p || !HasAlias(*p, alias->Name))
                HttpAliasLine("ADD", q->Name, alias->Name);
    }
    for (const auto& old : s.OtherServers)
        if (!c.OtherServers.FindByName(old->Name))
            OtherServerRemoveLine(*old);
    for (const auto& q : c.OtherServers) {
        const TXVpnOtherServer* p = s.OtherServers.FindByName(q->Name);
        if (!p || q->Differs(*p))
            OtherServerLine(p ? "UPDATE" : "ADD", *q, v);
    }
    if (v == 2)
        return;
    for (const auto& old : s.Profiles)
        if (!c.Profiles.FindByName(old->Name))
            ProfileRemoveLine(old->DN);
    for (const auto& q : c.Profiles) {
        const TXVpnProfileProperty* p = s.Profiles.FindByName(q->Name);
        if (p && !q->Differs(*p))
            continue;
        if (!p)
            ProfileCreateLine(q->Name);
        ProfileUpdateLine(q->DN, "TavrikXvpn-server-http", q->HttpServers.GetNamesText());
        ProfileUpdateLine(q->DN, "TavrikXvpn-server-full", q->FullServers.GetNamesText());
        ProfileUpdateLine(q->DN, "description", q->Description);
    }
    if (c.Access.Differs(s.Access))
        AccessLine(c.Access);
}

} // namespace

std::vector<std::string> SectionNamesWithPrefix(TSections& answer, const std::string& prefix)
{
    std::vector<std::string> names;
    const TStringList sections = answer.GetSectionNames();
    for (int i = 0; i < sections.Count(); ++i) {
        if (sections[i].size() >= prefix.size() && SameText(sections[i].substr(0, prefix.size()), prefix))
            names.push_back(sections[i]);
    }
    return names;
}

int TXVpnCmd::Version() const
{
    return Session()->GetCommandVersion();
}

bool TXVpnCmd::Activate() { return SendCommand("CONFIG XVPN ACTIVATE"); }
bool TXVpnCmd::CancelActivation() { return SendCommand("CONFIG XVPN ACTIVATE CANCEL"); }
bool TXVpnCmd::SetState(bool on) { return SendCommand(std::string("CONFIG XVPN STATE ") + Word(on)); }
bool TXVpnCmd::SetHttpState(bool on) { return SendCommand(std::string("CONFIG XVPN SERVER HTTP STATE ") + Word(on)); }
bool TXVpnCmd::SetOtherState(bool on) { return SendCommand(std::string("CONFIG XVPN SERVER OTHER STATE ") + Word(on)); }

bool TXVpnCmd::SendAdvanced(const TXVpnAdvancedConfig& a)
{
    return SendBuiltCommand([&] { return AdvancedLine(a, Version()); });
}

bool TXVpnCmd::SendHttpServer(const char* verb, const TXVpnHttpServer& s)
{
    return SendBuiltCommand([&] { return HttpServerLine(verb, s, Version()); });
}

bool TXVpnCmd::AddHttpServer(const TXVpnHttpServer& server) { return SendHttpServer("ADD", server); }
bool TXVpnCmd::UpdateHttpServer(const TXVpnHttpServer& server) { return SendHttpServer("UPDATE", server); }

bool TXVpnCmd::RemoveHttpServer(const TXVpnHttpServer& server)
{
    return SendBuiltCommand([&] { return HttpServerRemoveLine(server); });
}

bool TXVpnCmd::AddHttpAlias(const std::string& server, const std::string& alias)
{
    return SendBuiltCommand([&] { return HttpAliasLine("ADD", server, alias); });
}

bool TXVpnCmd::RemoveHttpAlias(const std::string& server, const std::string& alias)
{
    return SendBuiltCommand([&] { return HttpAliasLine("REMOVE", server, alias); });
}

bool TXVpnCmd::AddOtherServer(const TXVpnOtherServer& s)
{
    return SendBuiltCommand([&] { return OtherServerLine("ADD", s, Version()); });
}

bool TXVpnCmd::UpdateOtherServer(const TXVpnOtherServer& s)
{
    return SendBuiltCommand([&] { return OtherServerLine("UPDATE", s, Version()); });
}

bool TXVpnCmd::RemoveOtherServer(const TXVpnOtherServer& server)
{
    return SendBuiltCommand([&] { return OtherServerRemoveLine(server); });
}

bool TXVpnCmd::CreateProfile(const std::string& name, TXVpnProfileProperty& profile)
{
    if (!SendBuiltCommand([&] { return ProfileCreateLine(name); }))
        return false;
    profile.DN = Version() > 4 ? GetSections().ReadString("Result", "DN", "") : profile.Name;
    return true;
}

bool TXVpnCmd::RemoveProfile(const std::string& dn)
{
    return SendBuiltCommand([&] { return ProfileRemoveLine(dn); });
}

bool TXVpnCmd::ListProfiles(std::vector<std::string>& entries)
{
    if (!SendCommand("CONFIG XVPN PROFILE LIST"))
        return false;
    entries.clear();
    TSections& answer = GetSections();
    std::string header;
    for (int i = 0; i < answer.Count(); ++i) {
        const std::string line = Trim(answer[i]);
        if (line.empty() || answer.IsSectionHeader(line, header))
            continue;
        if (Version() >= 5) {
            entries.push_back(line);
            continue;
        }
        // The older answer lists key=value pairs; a line without a value names no profile.
        const size_t equals = line.find('=');
        const std::string value = equals == std::string::npos ? std::string() : Trim(line.substr(equals + 1));
        if (!value.empty())
            entries.push_back(value);
    }
    return true;
}

bool TXVpnCmd::ReadProfile(const TXVpnHttpServerList& httpServers, const TXVpnOtherServerList& fullServers,
    TXVpnProfileProperty& profile, const std::string& entry)
{
    if (!SendBuiltCommand([&] { return "CONFIG XVPN PROFILE SHOW " + QuoteCommandField("DN", entry); }))
        return false;
    TSections& answer = GetSections();
    profile.Name = answer.ReadString("XvpnProfile", "TavrikIdXvpn", "");
    profile.DN = entry;
    profile.HttpServers.clear();
    for (const std::string& name : Pieces(answer.ReadString("XvpnProfile", "TavrikXvpn-server-http", ""), ";")) {
        if (httpServers.FindByName(name))
            profile.HttpServers.AddName(name);
    }
    profile.FullServers.clear();
    for (const std::string& name : Pieces(answer.ReadString("XvpnProfile", "TavrikXvpn-server-full", ""), ";")) {
        if (fullServers.FindByName(name))
            profile.FullServers.AddName(name);
    }
    profile.Description = answer.ReadString("XvpnProfile", "description", "");
    return true;
}

bool TXVpnCmd::UpdateProfile(TXVpnProfileProperty& p, const TXVpnProfileProperty* s)
{
    if (p.DN.empty() && s)
        p.DN = s->DN;
    auto update = [&](const char* key, const std::string& value) {
        return SendBuiltCommand([&] { return ProfileUpdateLine(p.DN, key, value); });
    };
    bool ok = true;
    if (!s || p.HttpServers.Differs(s->HttpServers))
        ok = update("TavrikXvpn-server-http", p.HttpServers.GetNamesText());
    if (ok && (!s || p.FullServers.Differs(s->FullServers)))
        ok = update("TavrikXvpn-server-full", p.FullServers.GetNamesText());
    if (!ok || (s && p.Description == s->Description))
        return ok;
    return update("description", p.Description);
}

bool TXVpnCmd::SendAccess(const TXvpnAccess& access)
{
    return SendBuiltCommand([&] { return AccessLine(access); });
}

bool TXVpnCmd::ReadConfig(TXVpnConfig& c)
{
    c.HttpServers.clear();
    c.OtherServers.clear();
    c.Profiles.clear();
    if (c.Snapshot) {
        c.Snapshot->HttpServers.clear();
        c.Snapshot->OtherServers.clear();
        c.Snapshot->Profiles.clear();
    }
    if (!SendCommand("CONFIG XVPN SHOW"))
        return false;
    TSections& answer = GetSections();
    const int v = Version();
    c.Access.Action = answer.ReadString("config", "ProfileAccess", "");
    c.Access.Profile = c.Access.Action == "Default" ? answer.ReadString("config", "XvpnID", "") : std::string();
    c.Advanced.HttpRewriteURL = answer.ReadString("config", "HttpRewriteURL", "");
    c.Advanced.HttpHeaderLoginTag = answer.ReadString("config", "HttpHeaderLoginTag", "");
    c.Advanced.XserverStartScript = Base64DecodeStr(answer.ReadString("config", "XserverStartScript", ""));
    c.Advanced.XserverEndScript = Base64DecodeStr(answer.ReadString("config", "XserverEndScript", ""));
    c.Advanced.CheckClientCert = answer.ReadBool("config", "CheckClientCert", false);
    c.Advanced.BasicAuth = answer.ReadBool("config", "BasicAuth", false);
    c.Advanced.OwaCompatibility = answer.ReadBool("config", "OwaCompatibility", false);
    c.HttpServers.MaxServers = answer.ReadInteger("MaxValue", "HttpServer", 64);
    c.HttpServers.MaxAliases = answer.ReadInteger("MaxValue", "HttpServerAlias", 24);
    c.HttpServers.MaxWhiteListUrls = answer.ReadInteger("MaxValue", "UrlsOnWhiteList", 32);
    c.HttpServerState = answer.ReadBool("config", "HttpServerState", false);
    for (const std::string& section : SectionNamesWithPrefix(answer, "HttpServer_")) {
        TXVpnHttpServer* s = c.HttpServers.Add();
        s->Name = answer.ReadString(section, "name", "");
        s->Host = answer.ReadString(section, "host", "");
        s->Port = answer.ReadString(section, "port", "");
        s->Link = answer.ReadString(section, "link", "");
        s->Url = answer.ReadString(section, "url", "");
        s->FwPort = answer.ReadInteger(section, "fwport", 0);
        s->Hidden = answer.ReadBool(section, "hidden", false);
        s->WhiteListUrls = answer.ReadString(section, "whitelisturls", "");
        for (const std::string& alias : Pieces(answer.ReadString(section, "alias", ""), ","))
            s->Aliases.Add()->Name = alias;
        if (v > 5) {
            s->OwaCompatibility = answer.ReadBool(section, "OwaCompatibility", false);
            s->BasicAuth = answer.ReadBool(section, "BasicAuth", false);
        }
        if (v > 6) {
            s->OwaPremium = answer.ReadBool(section, "Owa", false);
            s->Lotus = answer.ReadBool(section, "lotus", false);
        }
    }
    c.XServerState = answer.ReadBool("config", "XServerState", false);
    c.OtherServers.MaxServers = answer.ReadInteger("MaxValue", "XServer", 32);
    for (const std::string& section : SectionNamesWithPrefix(answer, "XServer_")) {
        TXVpnOtherServer* s = c.OtherServers.Add();
        s->Name = answer.ReadString(section, "name", "");
        s->Host = answer.ReadString(section, "host", "");
        s->Port = answer.ReadString(section, "port", "");
        s->ClientPort = answer.ReadInteger(section, "cport", 0);
        s->ClientHost = answer.ReadString(section, "chost", "127.0.0.1");
        if (!IsValidIPAddress(s->ClientHost))
            s->ClientHost = "127.0.0.1";
        s->Script = Base64DecodeStr(answer.ReadString(section, "script", ""));
        if (v > 5)
            s->Citrix = answer.ReadBool(section, "citrix", false);
    }
    if (v == 2)
        return true;
    std::vector<std::string> entries;
    if (!ListProfiles(entries))
        return true;
    for (const std::string& entry : entries) {
        auto profile = std::make_unique<TXVpnProfileProperty>();
        if (!ReadProfile(c.HttpServers, c.OtherServers, *profile, entry))
            return false;
        c.Profiles.push_back(std::move(profile));
    }
    return true;
}

bool TXVpnCmd::LoadConfig(TXVpnConfig& config)
{
    if (!config.Snapshot)
        config.Snapshot = std::make_unique<TXVpnConfig>();
    if (!ReadConfig(config)) {
        config.Snapshot.reset();
        return false;
    }
    config.Snapshot->Assign(config);
    return true;
}

bool TXVpnCmd::SendHttpServers(const TXVpnHttpServerList& current, const TXVpnHttpServerList& snapshot)
{
    for (const auto& old : snapshot) {
        if (!current.FindByName(old->Name) && !RemoveHttpServer(*old))
            return false;
    }
    for (const auto& q : current) {
        const TXVpnHttpServer* p = snapshot.FindByName(q->Name);
        if (!p) {
            if (!AddHttpServer(*q))
                return false;
            for (const auto& alias : q->Aliases) {
                if (!AddHttpAlias(q->Name, alias->Name))
                    return false;
            }
            continue;
        }
        const bool aliasesDiffer = q->Aliases.Differs(p->Aliases);
        if (q->Differs(*p) && !UpdateHttpServer(*q))
            return false;
        if (!aliasesDiffer)
            continue;
        for (const auto& alias : p->Aliases) {
            if (!HasAlias(*q, alias->Name) && !RemoveHttpAlias(p->Name, alias->Name))
                return false;
        }
        for (const auto& alias : q->Aliases) {
            if (!HasAlias(*p, alias->Name) && !AddHttpAlias(q->Name, alias->Name))
                return false;
        }
    }
    return Activate();
}

bool TXVpnCmd::SendOtherServers(const TXVpnOtherServerList& current, const TXVpnOtherServerList& snapshot)
{
    for (const auto& old : snapshot) {
        if (!current.FindByName(old->Name) && !RemoveOtherServer(*old))
            return false;
    }
    for (const auto& q : current) {
        const TXVpnOtherServer* p = snapshot.FindByName(q->Name);
        if (!p ? !AddOtherServer(*q) : q->Differs(*p) && !UpdateOtherServer(*q))
            return false;
    }
    return Activate();
}

bool TXVpnCmd::SendProfiles(TXVpnProfile& current, const TXVpnProfile& snapshot)
{
    for (const auto& old : snapshot) {
        if (!current.FindByName(old->Name) && !RemoveProfile(old->DN))
            return false;
    }
    for (const auto& q : current) {
        const TXVpnProfileProperty* p = snapshot.FindByName(q->Name);
        if (p && !q->Differs(*p))
            continue;
        if (!p) {
            TXVpnProfileProperty created(*q);
            if (!CreateProfile(q->Name, created))
                return false;
            *q = created;
        }
        if (!UpdateProfile(*q, p))
            return false;
    }
    return true;
}

bool TXVpnCmd::SendConfig(TXVpnConfig& c)
{
    if (!c.Snapshot)
        return false;
    TXVpnConfig& s = *c.Snapshot;
    const int v = Version();
    try {
        CheckConfigValues(c, s, v);
    } catch (const ECommandValueError& e) {
        return RefuseCommand(e);
    }
    bool ok = true;
    if (c.Advanced.Differs(s.Advanced))
        ok = SendAdvanced(c.Advanced);
    if (ok && c.HttpServers.Differs(s.HttpServers)) {
        ok = SendHttpServers(c.HttpServers, s.HttpServers);
        if (ok)
            s.HttpServers.Assign(c.HttpServers);
    }
    if (ok && c.HttpServerState != s.HttpServerState)
        ok = SetHttpState(c.HttpServerState);
    if (ok && c.OtherServers.Differs(s.OtherServers)) {
        ok = SendOtherServers(c.OtherServers, s.OtherServers);
        if (ok)
            s.OtherServers.Assign(c.OtherServers);
    }
    if (ok && c.XServerState != s.XServerState)
        ok = SetOtherState(c.XServerState);
    if (v != 2) {
        if (ok && c.Profiles.Differs(s.Profiles))
            ok = SendProfiles(c.Profiles, s.Profiles);
        if (ok && c.Access.Differs(s.Access))
            ok = SendAccess(c.Access);
    }
    if (v <= 5 && ok && (c.HttpServerState != s.HttpServerState || c.XServerState != s.XServerState))
        ok = SetState(c.HttpServerState || c.XServerState);
    if (ok && c.Differs(s))
        ok = Activate();
    if (ok)
        s.Assign(c);
    else
        CancelActivation();
    return ok;
}

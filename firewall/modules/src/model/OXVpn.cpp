#include "firewall/modules/src/model/OXVpn.h"

#include <tuple>

bool TXVpnAdvancedConfig::Differs(const TXVpnAdvancedConfig& o) const
{
    return std::tie(RewriteURL, LoginHeaderTag, StartScript, EndScript, CheckClientCert, OwaCompatibility, BasicAuth)
           != std::tie(o.RewriteURL, o.LoginHeaderTag, o.StartScript, o.EndScript, o.CheckClientCert,
                       o.OwaCompatibility, o.BasicAuth);
}

bool TXVpnHttpServer::Differs(const TXVpnHttpServer& o) const
{
    return std::tie(Name, Hidden, Host, Port, Link, URL, AppliancePort, WhiteListURLs, OwaCompatibility, BasicAuth,
                    Owa, Lotus)
               != std::tie(o.Name, o.Hidden, o.Host, o.Port, o.Link, o.URL, o.AppliancePort, o.WhiteListURLs,
                           o.OwaCompatibility, o.BasicAuth, o.Owa, o.Lotus)
           || Aliases.Differs(o.Aliases);
}

bool TXVpnOtherServer::Differs(const TXVpnOtherServer& o) const
{
    return std::tie(Name, Host, Port, ClientPort, Script, Citrix, ClientHost)
           != std::tie(o.Name, o.Host, o.Port, o.ClientPort, o.Script, o.Citrix, o.ClientHost);
}

std::string TXVpnProfilePropertyServerList::AsText() const
{
    std::string text;
    for (const auto& server : *this)
        text += (text.empty() ? "" : ";") + server->Name;
    return text;
}

void TXVpnProfilePropertyServerList::RemoveName(const std::string& name)
{
    for (size_t i = size(); i-- > 0;) {
        if ((*this)[i]->Name == name)
            erase(begin() + long(i));
    }
}

bool TXVpnProfileProperty::Differs(const TXVpnProfileProperty& o) const
{
    return Name != o.Name || WebServers.Differs(o.WebServers) || FullServers.Differs(o.FullServers)
           || Description != o.Description;
}

TXVpnProfile& TXVpnProfile::operator=(const TXVpnProfile& other)
{
    if (this != &other) {
        clear();
        for (const auto& item : other)
            push_back(std::make_unique<TXVpnProfileProperty>(*item));
    }
    return *this;
}

TXVpnProfileProperty* TXVpnProfile::FindByIdentifier(const std::string& identifier) const
{
    for (const auto& profile : *this) {
        if (profile->Identifier == identifier)
            return profile.get();
    }
    return nullptr;
}

void TXVpnProfile::RemoveWebServer(const std::string& name)
{
    for (const auto& profile : *this)
        profile->WebServers.RemoveName(name);
}

void TXVpnProfile::RemoveFullServer(const std::string& name)
{
    for (const auto& profile : *this)
        profile->FullServers.RemoveName(name);
}

bool TXVpnProfile::Differs(const TXVpnProfile& other) const
{
    if (size() != other.size())
        return true;
    for (const auto& profile : *this) {
        const TXVpnProfileProperty* match = other.FindByIdentifier(profile->Identifier);
        if (!match || profile->Differs(*match))
            return true;
    }
    return false;
}

void TXvpnAccess::SetAction(const std::string& action)
{
    Action = action;
    if (Action != "Default")
        Profile.clear();
}

void TXVpnConfig::Assign(const TXVpnConfig& other)
{
    WebServersEnabled = other.WebServersEnabled;
    OtherServersEnabled = other.OtherServersEnabled;
    Advanced = other.Advanced;
    WebServers = other.WebServers;
    OtherServers = other.OtherServers;
    Profiles = other.Profiles;
    Access = other.Access;
}

bool TXVpnConfig::Differs(const TXVpnConfig& other) const
{
    return WebServersEnabled != other.WebServersEnabled || OtherServersEnabled != other.OtherServersEnabled
           || Advanced.Differs(other.Advanced) || WebServers.Differs(other.WebServers)
           || OtherServers.Differs(other.OtherServers) || Profiles.Differs(other.Profiles)
           || Access.Differs(other.Access);
}

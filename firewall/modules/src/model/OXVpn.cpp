/*
 * Compares, copies and edits the SSL VPN configuration held in memory; nothing here talks to the
 * appliance. TXVpnConfig passes Assign and Differs down to its parts, and the lists match their
 * entries by name. Removing a server from TXVpnProfile takes its name out of each profile's list.
 */
#include "firewall/modules/src/model/OXVpn.h"

#include <tuple>

bool TXVpnAdvancedConfig::Differs(const TXVpnAdvancedConfig& o) const
{
    // Both ties must name the same fields in the same order; a field missing from them would
    // change unnoticed.
    return std::tie(HttpRewriteURL, HttpHeaderLoginTag, XserverStartScript, XserverEndScript, CheckClientCert,
               OwaCompatibility, BasicAuth)
           != std::tie(o.HttpRewriteURL, o.HttpHeaderLoginTag, o.XserverStartScript, o.XserverEndScript,
               o.CheckClientCert, o.OwaCompatibility, o.BasicAuth);
}

bool TXVpnHttpServer::Differs(const TXVpnHttpServer& o) const
{
    return std::tie(Name, Hidden, Host, Port, Link, Url, WhiteListUrls, OwaCompatibility, BasicAuth, OwaPremium, Lotus)
           != std::tie(o.Name, o.Hidden, o.Host, o.Port, o.Link, o.Url, o.WhiteListUrls, o.OwaCompatibility,
               o.BasicAuth, o.OwaPremium, o.Lotus);
}

bool TXVpnHttpServerList::Differs(const TXVpnHttpServerList& other) const
{
    if (TXVpnNamedList<TXVpnHttpServer>::Differs(other))
        return true;
    // Reached only when the base comparison found every name in both lists, so FindByName cannot
    // return null here. The aliases need this pass because TXVpnHttpServer::Differs ignores them.
    for (const auto& server : *this) {
        if (server->Aliases.Differs(other.FindByName(server->Name)->Aliases))
            return true;
    }
    return false;
}

bool TXVpnOtherServer::Differs(const TXVpnOtherServer& o) const
{
    return std::tie(Name, Host, Port, ClientPort, Script, Citrix, ClientHost)
           != std::tie(o.Name, o.Host, o.Port, o.ClientPort, o.Script, o.Citrix, o.ClientHost);
}

TXVpnProfilePropertyServer* TXVpnProfilePropertyServerList::FindByName(const std::string& name) const
{
    // Searches from the end, unlike the base list; the inherited Differs still uses the base
    // search.
    for (size_t i = size(); i-- > 0;) {
        if ((*this)[i]->Name == name)
            return (*this)[i].get();
    }
    return nullptr;
}

void TXVpnProfilePropertyServerList::AddName(const std::string& name)
{
    Add()->Name = name;
}

void TXVpnProfilePropertyServerList::RemoveName(const std::string& name)
{
    // Going backwards keeps the lower indexes valid after an erase.
    for (size_t i = size(); i-- > 0;) {
        if ((*this)[i]->Name == name)
            erase(begin() + long(i));
    }
}

std::string TXVpnProfilePropertyServerList::GetNamesText() const
{
    std::string text;
    // The separator precedes each name but the first: "a" and "b" give "a;b", an empty list gives
    // an empty text.
    for (size_t i = 0; i < size(); ++i)
        text += (i ? ";" : "") + (*this)[i]->Name;
    return text;
}

bool TXVpnProfileProperty::Differs(const TXVpnProfileProperty& o) const
{
    return Name != o.Name || DN != o.DN || Description != o.Description || HttpServers.Differs(o.HttpServers)
           || FullServers.Differs(o.FullServers);
}

void TXVpnProfile::RemoveHttpServer(const std::string& name)
{
    for (const auto& profile : *this)
        profile->RemoveHttpServer(name);
}

void TXVpnProfile::RemoveFullServer(const std::string& name)
{
    for (const auto& profile : *this)
        profile->RemoveFullServer(name);
}

void TXVpnConfig::Assign(const TXVpnConfig& other)
{
    if (this == &other)
        return;
    HttpServerState = other.HttpServerState;
    XServerState = other.XServerState;
    Advanced = other.Advanced;
    // List assignment destroys the old entries and creates new ones, so pointers taken from these
    // lists earlier no longer hold.
    HttpServers.Assign(other.HttpServers);
    OtherServers.Assign(other.OtherServers);
    Profiles.Assign(other.Profiles);
    Access = other.Access;
}

bool TXVpnConfig::Differs(const TXVpnConfig& other) const
{
    return HttpServerState != other.HttpServerState || XServerState != other.XServerState
           || Advanced.Differs(other.Advanced) || HttpServers.Differs(other.HttpServers)
           || OtherServers.Differs(other.OtherServers) || Profiles.Differs(other.Profiles)
           || Access.Differs(other.Access);
}

#pragma once

// The SSL VPN configuration of one appliance: advanced settings, web servers,
// other servers, user profiles and the access rule.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TXVpnAdvancedConfig {
public:
    std::string RewriteURL, LoginHeaderTag, StartScript, EndScript; // scripts held decoded
    bool CheckClientCert = false, OwaCompatibility = false, BasicAuth = false;
    bool Differs(const TXVpnAdvancedConfig& other) const;
};

// A list of named records; look-ups compare names exactly.
template <class T>
class TXVpnNamedList : public std::vector<std::unique_ptr<T>> {
public:
    TXVpnNamedList() = default;
    TXVpnNamedList(const TXVpnNamedList& other) : std::vector<std::unique_ptr<T>>() { *this = other; }
    TXVpnNamedList& operator=(const TXVpnNamedList& other)
    {
        if (this != &other) {
            this->clear();
            for (const auto& item : other)
                this->push_back(std::make_unique<T>(*item));
        }
        return *this;
    }
    T* Add() { return this->emplace_back(std::make_unique<T>()).get(); }
    T* FindByName(const std::string& name) const
    {
        for (const auto& item : *this) {
            if (item->Name == name)
                return item.get();
        }
        return nullptr;
    }
    // The counts differ, or an item has no item of its name in the other, or
    // items of one name differ; order does not matter.
    bool Differs(const TXVpnNamedList& other) const
    {
        if (this->size() != other.size())
            return true;
        for (const auto& item : *this) {
            const T* match = other.FindByName(item->Name);
            if (!match || item->Differs(*match))
                return true;
        }
        return false;
    }
};

struct TXVpnHttpServerAlias {
    std::string Name;
    bool Differs(const TXVpnHttpServerAlias& other) const { return Name != other.Name; }
};
using TXVpnHttpServerAliasList = TXVpnNamedList<TXVpnHttpServerAlias>;

class TXVpnHttpServer {
public:
    std::string Name;
    bool Hidden = false;
    std::string Host;
    std::string Port = "http";
    std::string Link, URL;
    int32_t AppliancePort = 0;
    std::string WhiteListURLs;
    TXVpnHttpServerAliasList Aliases;
    bool OwaCompatibility = false, BasicAuth = false; // from command version 6
    bool Owa = false, Lotus = false;                  // from command version 7
    bool Differs(const TXVpnHttpServer& other) const;
};

class TXVpnHttpServerList : public TXVpnNamedList<TXVpnHttpServer> {
public:
    int32_t MaxServers = 64, MaxAliases = 24, MaxWhiteListURLs = 32;
};

class TXVpnOtherServer {
public:
    std::string Name, Host, Port;
    int32_t ClientPort = 11220;
    std::string Script; // held decoded
    bool Citrix = false; // from command version 6
    std::string ClientHost = "127.0.0.1";
    bool Differs(const TXVpnOtherServer& other) const;
};

class TXVpnOtherServerList : public TXVpnNamedList<TXVpnOtherServer> {
public:
    int32_t MaxServers = 32;
};

struct TXVpnProfilePropertyServer {
    std::string Name;
    bool Differs(const TXVpnProfilePropertyServer& other) const { return Name != other.Name; }
};

class TXVpnProfilePropertyServerList : public TXVpnNamedList<TXVpnProfilePropertyServer> {
public:
    // The names joined by ";".
    std::string AsText() const;
    // Takes out every entry of that name, scanning from the end.
    void RemoveName(const std::string& name);
};

class TXVpnProfileProperty {
public:
    std::string Identifier; // "TavrikIdXvpn"
    std::string Name;
    TXVpnProfilePropertyServerList WebServers;  // "TavrikXvpn-server-http"
    TXVpnProfilePropertyServerList FullServers; // "TavrikXvpn-server-full"
    std::string Description;
    bool Differs(const TXVpnProfileProperty& other) const;
};

class TXVpnProfile : public std::vector<std::unique_ptr<TXVpnProfileProperty>> {
public:
    TXVpnProfile() = default;
    TXVpnProfile(const TXVpnProfile& other) : std::vector<std::unique_ptr<TXVpnProfileProperty>>() { *this = other; }
    TXVpnProfile& operator=(const TXVpnProfile& other);
    TXVpnProfileProperty* Add() { return emplace_back(std::make_unique<TXVpnProfileProperty>()).get(); }
    TXVpnProfileProperty* FindByIdentifier(const std::string& identifier) const;
    void RemoveWebServer(const std::string& name);
    void RemoveFullServer(const std::string& name);
    // Compared by identifier, order aside.
    bool Differs(const TXVpnProfile& other) const;
};

class TXvpnAccess {
public:
    std::string Action = "Pass"; // "Pass", "Block" or "Default"
    std::string Profile;         // kept only with "Default"
    void SetAction(const std::string& action);
    bool Differs(const TXvpnAccess& other) const { return Action != other.Action || Profile != other.Profile; }
};

class TXVpnConfig {
public:
    bool WebServersEnabled = false;   // "HttpServerState" of "config"
    bool OtherServersEnabled = false; // "XServerState"
    TXVpnAdvancedConfig Advanced;
    TXVpnHttpServerList WebServers;
    TXVpnOtherServerList OtherServers;
    TXVpnProfile Profiles;
    TXvpnAccess Access;
    // The values as read, kept by the SSL VPN module to find what changed.
    std::unique_ptr<TXVpnConfig> Reference;

    // The two flags and deep copies of the five parts (the reference copy stays).
    void Assign(const TXVpnConfig& other);
    bool Differs(const TXVpnConfig& other) const;
};

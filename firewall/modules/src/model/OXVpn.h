#pragma once

// The SSL VPN configuration of one appliance: advanced settings, web servers
// with their aliases, other (full-access) servers, user profiles and the rule
// for users without a profile, with the snapshot of the appliance's state
// against which an edit is compared.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TXVpnAdvancedConfig {
public:
    std::string HttpRewriteURL, HttpHeaderLoginTag;
    std::string XserverStartScript, XserverEndScript; // held decoded
    bool CheckClientCert = false;
    bool OwaCompatibility = false, BasicAuth = false; // portal-wide, older command versions
    bool Differs(const TXVpnAdvancedConfig& other) const;
};

// An owning list of named entries in the order they were added; names
// compare exactly. Assign copies the entries only (a list's limits stay).
template <class T>
class TXVpnNamedList : public std::vector<std::unique_ptr<T>> {
public:
    TXVpnNamedList() = default;
    TXVpnNamedList(const TXVpnNamedList& other) : std::vector<std::unique_ptr<T>>() { Assign(other); }
    TXVpnNamedList& operator=(const TXVpnNamedList& other)
    {
        Assign(other);
        return *this;
    }
    void Assign(const TXVpnNamedList& other)
    {
        if (this == &other)
            return;
        this->clear();
        for (const auto& item : other)
            this->push_back(std::make_unique<T>(*item));
    }
    T* Add() { return this->emplace_back(std::make_unique<T>()).get(); }
    T* GetItem(size_t index) const { return (*this)[index].get(); }
    // The first entry of that name.
    T* FindByName(const std::string& name) const
    {
        for (const auto& item : *this) {
            if (item->Name == name)
                return item.get();
        }
        return nullptr;
    }
    // Matched by name, order aside: the counts differ, a name of either list
    // is missing from the other, or entries of one name differ.
    bool Differs(const TXVpnNamedList& other) const
    {
        if (this->size() != other.size())
            return true;
        for (const auto& item : other) {
            if (!FindByName(item->Name))
                return true;
        }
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
    bool Differs(const TXVpnHttpServerAlias&) const { return false; } // names only
};
using TXVpnHttpServerAliasList = TXVpnNamedList<TXVpnHttpServerAlias>;

class TXVpnHttpServer {
public:
    std::string Name;
    bool Hidden = false;
    std::string Host;
    std::string Port = "http";
    std::string Link, Url;
    int32_t FwPort = 0; // as the appliance reports it
    std::string WhiteListUrls;
    TXVpnHttpServerAliasList Aliases;
    bool OwaCompatibility = false, BasicAuth = false;
    bool OwaPremium = false, Lotus = false;
    // Every field but FwPort and the aliases.
    bool Differs(const TXVpnHttpServer& other) const;
};

class TXVpnHttpServerList : public TXVpnNamedList<TXVpnHttpServer> {
public:
    int32_t MaxServers = 0, MaxAliases = 0, MaxWhiteListUrls = 0;
    // The entries, their alias lists included.
    bool Differs(const TXVpnHttpServerList& other) const;
};

class TXVpnOtherServer {
public:
    std::string Name, Host, Port;
    int32_t ClientPort = 11220;
    std::string Script; // held decoded
    bool Citrix = false;
    std::string ClientHost = "127.0.0.1";
    bool Differs(const TXVpnOtherServer& other) const;
};

class TXVpnOtherServerList : public TXVpnNamedList<TXVpnOtherServer> {
public:
    int32_t MaxServers = 0;
};

struct TXVpnProfilePropertyServer {
    std::string Name;
    bool Differs(const TXVpnProfilePropertyServer& other) const { return Name != other.Name; }
};

class TXVpnProfilePropertyServerList : public TXVpnNamedList<TXVpnProfilePropertyServer> {
public:
    // The last entry of that name.
    TXVpnProfilePropertyServer* FindByName(const std::string& name) const;
    void AddName(const std::string& name);
    // Takes out every entry of that name, scanning from the end.
    void RemoveName(const std::string& name);
    // The names joined by ";".
    std::string GetNamesText() const;
};

class TXVpnProfileProperty {
public:
    std::string Name; // "TavrikIdXvpn"
    std::string DN;   // the profile's entry in the user directory
    TXVpnProfilePropertyServerList HttpServers; // "TavrikXvpn-server-http"
    TXVpnProfilePropertyServerList FullServers; // "TavrikXvpn-server-full"
    std::string Description;
    bool Differs(const TXVpnProfileProperty& other) const;
    void RemoveHttpServer(const std::string& name) { HttpServers.RemoveName(name); }
    void RemoveFullServer(const std::string& name) { FullServers.RemoveName(name); }
};

class TXVpnProfile : public TXVpnNamedList<TXVpnProfileProperty> {
public:
    void RemoveHttpServer(const std::string& name);
    void RemoveFullServer(const std::string& name);
};

class TXvpnAccess {
public:
    // The action words, in the order of the window's list.
    static constexpr const char* kActions[] = {"Pass", "Block", "Default"};
    std::string Action = "Pass";
    std::string Profile; // the profile applied with "Default"
    bool Differs(const TXvpnAccess& other) const { return Action != other.Action || Profile != other.Profile; }
};

class TXVpnConfig {
public:
    TXVpnConfig() = default;
    TXVpnConfig(const TXVpnConfig&) = delete;
    TXVpnConfig& operator=(const TXVpnConfig&) = delete;

    bool HttpServerState = false; // web access is active
    bool XServerState = false;    // full access is active
    TXVpnAdvancedConfig Advanced;
    TXVpnHttpServerList HttpServers;
    TXVpnOtherServerList OtherServers;
    TXVpnProfile Profiles;
    TXvpnAccess Access;
    // The appliance's state as last read or accepted; none before the first read.
    std::unique_ptr<TXVpnConfig> Snapshot;

    // The two states and copies of the five parts; never the snapshot, nor
    // the lists' limits.
    void Assign(const TXVpnConfig& other);
    bool Differs(const TXVpnConfig& other) const;
};

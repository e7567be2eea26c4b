#pragma once

// Host objects: one address of the network (a workstation, a router or a server).

#include "firewall/modules/src/model/OFWObjectKind.h"

#include <array>
#include <cstdint>
#include <string>

class TFWHostV2 : public TFWObjectV2 {
public:
    TFWHostV2(TFirewallSession* session, std::string_view name, bool global);

    const std::string& GetAddress() const { return address_; }
    void SetAddress(std::string_view value);
    uint8_t GetHostType() const { return hostType_; }  // 1 host, 2 router, 3 server
    void SetHostType(uint8_t value);
    uint8_t GetResolve() const { return resolve_; }    // 1 static, 2 dynamic, 3 manual
    void SetResolve(uint8_t value);
    const std::string& GetMacAddress() const { return macAddress_; }
    void SetMacAddress(std::string_view value);
    const std::string& GetColor() const { return color_; }
    void SetColor(std::string_view value);

    // The plain name for a placeholder (no session).
    std::string GetDisplayName() override;
    TColor GetInterfaceColor() override;
    bool Commit() override;
    TFWObjectUsage CheckUsage() override;
    std::unique_ptr<TZelCSVItem> ToCSVItem() override;
    std::string GetHint() override;
    // Force needs command version 3 or more.
    bool Delete(bool force);
    // Not dynamic, and the address is 0.0.0.0 or 255.255.255.255.
    bool IsDummyHost() const;

private:
    std::string address_;
    uint8_t hostType_ = 1;
    uint8_t resolve_ = 1;
    std::string macAddress_;
    std::string color_;
};

// "router" for 2, "server" for 3, "host" otherwise.
std::string_view HostTypeWord(uint8_t hostType);
// "dynamic" for 2, "manual" for 3, "static" otherwise.
std::string_view ResolveWord(uint8_t resolve);
// Kinds and modes in the user's language ("Host", "Router", "Server",
// "Static", "Dynamic", "Semi-dynamic"), loaded at every host load.
void LoadHostLabels();
const std::string& HostTypeLabel(uint8_t hostType);
const std::string& ResolveLabel(uint8_t resolve);
// "dynamic" or the "Dynamic" label 2, "manual", "Semi-dynamic" or its label 3
// (without case), else 1.
uint8_t ParseResolveMode(std::string_view text);
// "router" or the "Router" label 2, "server" or the "Server" label 3 (with case), else 1.
uint8_t ParseHostType(std::string_view text);

struct THostFilter {
    std::string Name = "*", Address = "*", Kind = "*", Resolution = "*", Mac = "*", Comment = "*";
    TScopeSet Scope;
};

class TFWHostsContainer : public TFWKindContainer<TFWHostV2> {
public:
    using TFWKindContainer::TFWKindContainer;
    THostFilter Filter;
    void ResetFilter() { Filter = THostFilter(); }
    void ApplyFilter();
};

class TFWHostsV2 : public TFWScopedContainer<TFWHostsContainer, TFWHostV2> {
public:
    explicit TFWHostsV2(TFirewallSession* session, TFWObjectStorePtr store = nullptr)
        : TFWScopedContainer(session, std::move(store))
    {
    }
    TFWHostV2* AddHost(std::string_view name, bool global) { return AddObject(name, global); }
    bool Load(bool waitShown);
};

// Reads the hosts of a list answer into items (current form from command version 8).
void DecodeHostList(TFirewallSession* session, const TStringList& answer, bool global, uint8_t commandVersion,
                    TFWObjectsContainer& items);

/*
 * Declares the network object together with its filter and containers. A network keeps address and
 * mask as separate strings; TFWNetworksV2 loads and adds networks, and TFWNetworksContainer
 * selects among them by its Filter. Changing Filter does nothing by itself until ApplyFilter runs.
 */
#pragma once

// Network objects: an IP network, address and mask.

#include "firewall/modules/src/model/OFWObjectKind.h"

class TFWNetworkV2 : public TFWObjectV2 {
public:
    TFWNetworkV2(TFirewallSession* session, std::string_view name, bool global);

    const std::string& GetColor() const { return color_; }
    void SetColor(std::string_view value);
    const std::string& GetAddress() const { return address_; }
    void SetAddress(std::string_view value);
    // A prefix length or a dotted mask, as the appliance gives it; empty when none.
    const std::string& GetMask() const { return mask_; }
    void SetMask(std::string_view value);

    TColor GetInterfaceColor() override { return CachedInterfaceColor(*this); }
    bool Commit() override;
    TFWObjectUsage CheckUsage() override;
    std::unique_ptr<TZelCSVItem> ToCSVItem() override;
    std::string GetHint() override;
    bool Delete(bool force);
    // The address is 0.0.0.0 or 255.255.255.255.
    bool IsDummyNetwork() const;

private:
    std::string color_;
    std::string address_;
    std::string mask_;
};

struct TNetworkFilter {
    // Each text starts as "*", which stands for no restriction on that field.
    std::string Name = "*", Comment = "*", Address = "*", Mask = "*";
    TScopeSet Scope;
    // Puts the scope back to its default too, not just the texts.
    void Reset() { *this = TNetworkFilter(); }
};

class TFWNetworksContainer : public TFWKindContainer<TFWNetworkV2> {
public:
    using TFWKindContainer::TFWKindContainer;
    TNetworkFilter Filter;
    void ApplyFilter();
};

class TFWNetworksV2 : public TFWScopedContainer<TFWNetworksContainer, TFWNetworkV2> {
public:
    explicit TFWNetworksV2(TFirewallSession* session, TFWObjectStorePtr store = nullptr)
        : TFWScopedContainer(session, std::move(store))
    {
    }
    TFWNetworkV2* AddNetwork(std::string_view name, bool global) { return AddObject(name, global); }
    bool Load(bool waitShown);
};

// The command version picks the answer form: from kCurrentObjectForms on the fields are read by
// fixed keys, before that the line starts with the name, '=' and the address, with the mask after
// a slash.
void DecodeNetworkList(TFirewallSession* session, const TStringList& answer, bool global, uint8_t commandVersion,
                       TFWObjectsContainer& items);

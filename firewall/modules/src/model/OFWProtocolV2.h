#pragma once

// Protocol objects: an IP protocol by number.

#include "firewall/modules/src/model/OFWObjectKind.h"

class TFWProtocolV2 : public TFWObjectV2 {
public:
    TFWProtocolV2(TFirewallSession* session, std::string_view name, bool global);

    const std::string& GetColor() const { return color_; }
    void SetColor(std::string_view value);
    const std::string& GetProtocolNumber() const { return protocolNumber_; }
    void SetProtocolNumber(std::string_view value);

    TColor GetInterfaceColor() override { return 0; }
    bool Commit() override;
    TFWObjectUsage CheckUsage() override;
    std::unique_ptr<TZelCSVItem> ToCSVItem() override;
    std::string GetHint() override;
    bool Delete(bool force);

private:
    std::string color_;
    std::string protocolNumber_;
};

struct TProtocolFilter {
    std::string Name = "*", Number = "*", Comment = "*";
    TScopeSet Scope;
};

class TFWProtocolsContainer : public TFWKindContainer<TFWProtocolV2> {
public:
    using TFWKindContainer::TFWKindContainer;
    TProtocolFilter Filter;
    void ResetFilter() { Filter = TProtocolFilter(); }
    void ApplyFilter();
};

class TFWProtocolsV2 : public TFWScopedContainer<TFWProtocolsContainer, TFWProtocolV2> {
public:
    explicit TFWProtocolsV2(TFirewallSession* session, TFWObjectStorePtr store = nullptr)
        : TFWScopedContainer(session, std::move(store))
    {
    }
    TFWProtocolV2* AddProtocol(std::string_view name, bool global) { return AddObject(name, global); }
    bool Load(bool waitShown);
};

void DecodeProtocolList(TFirewallSession* session, const TStringList& answer, bool global, uint8_t commandVersion,
                        TFWObjectsContainer& items);

#pragma once

// Range objects: a span of consecutive addresses. The appliance keeps them
// among the hosts.

#include "firewall/modules/src/model/OFWObjectKind.h"

class TFWRangeV2 : public TFWObjectV2 {
public:
    TFWRangeV2(TFirewallSession* session, std::string_view name, bool global);

    const std::string& GetEndAddress() const { return endAddress_; }
    const std::string& GetBeginAddress() const { return beginAddress_; }
    // Both store the trimmed text; the given text is what is compared.
    void SetBegin(std::string_view value);
    void SetEnd(std::string_view value);
    const std::string& GetColor() const { return color_; }
    void SetColor(std::string_view value);

    TColor GetInterfaceColor() override { return CachedInterfaceColor(*this); }
    bool Commit() override;
    TFWObjectUsage CheckUsage() override;
    std::unique_ptr<TZelCSVItem> ToCSVItem() override;
    std::string GetHint() override;
    bool Delete(bool force);
    // Begins at 0.0.0.0 or ends at 255.255.255.255.
    bool IsDummyRange() const;

private:
    std::string endAddress_;
    std::string beginAddress_;
    std::string color_;
};

struct TRangeFilter {
    std::string Name = "*", End = "*", Begin = "*", Comment = "*";
    TScopeSet Scope;
};

class TFWRangesContainer : public TFWKindContainer<TFWRangeV2> {
public:
    using TFWKindContainer::TFWKindContainer;
    TRangeFilter Filter;
    void ResetFilter() { Filter = TRangeFilter(); }
    void ApplyFilter();
};

class TFWRangesV2 : public TFWScopedContainer<TFWRangesContainer, TFWRangeV2> {
public:
    explicit TFWRangesV2(TFirewallSession* session, TFWObjectStorePtr store = nullptr)
        : TFWScopedContainer(session, std::move(store))
    {
    }
    TFWRangeV2* AddRange(std::string_view name, bool global) { return AddObject(name, global); }
    bool Load(bool waitShown);
};

void DecodeRangeList(TFirewallSession* session, const TStringList& answer, bool global, uint8_t commandVersion,
                     TFWObjectsContainer& items);

#pragma once

// URL filter rules of the oldest firmware family, read from the right end of
// the line; the URL groups are those of the later families.

#include "firewall/modules/src/rules/ORulesV5_0.h"
#include "firewall/modules/src/rules/OUrl.h"

namespace OUrlV5_0 {

using ::TUrlGroup;
using ::TUrlGroupConfig;

// The rule of the later families (written the same way) with the older reset values.
class TUrlRule : public ::TUrlRule {
public:
    TUrlRule();
    // Action 0, user, source and URL group empty.
    void Reset() override;
    std::unique_ptr<::TUrlRule> Clone() const override;
};

class TUrlConfig : public ORulesV5_0::TRulesConfig<::TUrlConfig> {
public:
    using ORulesV5_0::TRulesConfig<::TUrlConfig>::TRulesConfig;

    TUrlRule* GetRule(int index) const { return static_cast<TUrlRule*>(::TRulesConfig::GetRule(index)); }

    // Reads a line whose comment is already removed.
    static bool DecodeRule(const std::string& line, TUrlRule& rule);
    bool LoadSlot(int32_t number, const TStringList* givenText, std::string& name);
    void DecodeSlotText(const TStringList& text);
    void SaveToStrings(TStringList& strings, bool keepOtherSections) const;
    // The slot text (the other sections of the downloaded slot kept) sent as
    // URL slot number without comment, not activated, the wait window saying
    // message 709 meanwhile; false when the upload failed.
    bool UploadToSlot(int32_t number, const std::string& name) const;
    // Copies the objects the rules name, with their dependencies, from source into result.
    void CollectObjects(const OFWObjectsV5_0::TFWObjectConfig& source, OFWObjectsV5_0::TFWObjectConfig& result) const;

protected:
    std::unique_ptr<::TUrlRule> NewRule() const override;
};

} // namespace OUrlV5_0

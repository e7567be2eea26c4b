#pragma once

// The rule readers of a slot, both firmware generations: each reads a slot
// text and saves it again keeping the other sections, for tests and fuzz
// targets that check what a save does to lines the readers met.

#include "firewall/modules/src/rules/OFilter.h"
#include "firewall/modules/src/rules/OFilterV5_0.h"
#include "firewall/modules/src/rules/ONat.h"
#include "firewall/modules/src/rules/ONatV5_0.h"
#include "firewall/modules/src/rules/OUrl.h"
#include "firewall/modules/src/rules/OUrlV5_0.h"

#include <vector>

struct TRuleSlotReader {
    const char* name;
    const char* section;
    TStringList (*readAndSave)(const TStringList& text);
};

namespace rule_slot_readers {

template <class Config>
TStringList ReadAndSaveV5(const TStringList& text)
{
    Config config(nullptr);
    config.DecodeSlotText(text);
    TStringList out;
    config.SaveToStrings(out, true);
    return out;
}

} // namespace rule_slot_readers

inline const std::vector<TRuleSlotReader>& RuleSlotReaders()
{
    static const std::vector<TRuleSlotReader> readers = {
        { "filter", "Filter",
            [](const TStringList& text) {
                TFilterConfig config;
                config.DecodeSlotText(text, 0, nullptr);
                TStringList out;
                config.SaveToStrings(out, 0, true);
                return out;
            } },
        { "NAT", "NAT",
            [](const TStringList& text) {
                TNatConfig config;
                config.DecodeSlotText(text);
                TStringList out;
                config.SaveToStrings(out, true, 0);
                return out;
            } },
        { "URL", "Rules",
            [](const TStringList& text) {
                TUrlConfig config;
                config.DecodeSlotText(text);
                TStringList out;
                config.SaveToStrings(out, 0, true);
                return out;
            } },
        { "filter 5", "Filter", rule_slot_readers::ReadAndSaveV5<OFilterV5_0::TFilterConfig> },
        { "NAT 5", "NAT", rule_slot_readers::ReadAndSaveV5<ONatV5_0::TNatConfig> },
        { "URL 5", "Rules", rule_slot_readers::ReadAndSaveV5<OUrlV5_0::TUrlConfig> },
    };
    return readers;
}

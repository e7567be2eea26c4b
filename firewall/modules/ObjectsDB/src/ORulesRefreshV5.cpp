#include "firewall/modules/ObjectsDB/src/ORulesRefreshV5.h"

#include "firewall/modules/src/network/OFWObjectsV5_0.h"
#include "firewall/modules/src/rules/OFilterV5_0.h"
#include "firewall/modules/src/rules/OSlotCmd.h"

#include "commonlib/ZelString.h"

namespace {

bool Rename(std::string& field, const OFWObjectsV5_0::TDoubleName& pair)
{
    if (field.empty() || !SameText(field, pair.OldName))
        return false;
    field = pair.NewName;
    return true;
}

} // namespace

bool RenameInFilterRule(const OFWObjectsV5_0::TDoubleName& pair, TFilterRule& rule)
{
    switch (pair.Kind) {
    case 3: {
        const bool source = Rename(rule.SourceObject, pair);
        return Rename(rule.DestinationObject, pair) || source;
    }
    case 4: {
        const bool source = Rename(rule.SourcePort, pair);
        return Rename(rule.DestinationPort, pair) || source;
    }
    case 5:
        return Rename(rule.Protocol, pair);
    default:
        return false;
    }
}

void TRulesRefresh::Refresh(const OFWObjectsV5_0::TDoubleNameList& renames, TRuleKinds kinds, TRuleKinds& changed)
{
    UpdatedSlots.clear();
    NotCarried = TRuleKinds(kinds & ~1u);
    if (!(kinds & 1u) || renames.Count() == 0)
        return;
    TSlotCmd slotCmd(session_, kScopeLocal);
    TSlotConfig listed;
    if (!slotCmd.ListSlots(listed, TSlotKind::Filter, kScopeDefault))
        return;
    for (int s = 0; s < listed.Slots.Count(); ++s) {
        const TSlot& slot = *listed.Slots.GetItem(s);
        OFilterV5_0::TFilterConfig config(session_);
        std::string name;
        if (!config.LoadSlot(slot.Number, nullptr, name))
            continue;
        bool renamed = false;
        for (int r = 0; r < config.Count(); ++r)
            for (int p = 0; p < renames.Count(); ++p)
                renamed = RenameInFilterRule(*renames.GetItem(p), *config.GetRule(r)) || renamed;
        if (!renamed)
            continue;
        TSections text;
        config.SaveToStrings(text, true);
        if (UploadSlotText(session_, TSlotKind::Filter, slot.Number, kScopeDefault, name, slot.Comment, text, {})) {
            UpdatedSlots.push_back(slot.Number);
            changed = TRuleKinds(changed | 1u);
        }
    }
}

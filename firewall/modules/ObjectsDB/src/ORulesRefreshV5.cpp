#include "firewall/modules/ObjectsDB/src/ORulesRefreshV5.h"

#include "firewall/modules/src/OResultList.h"
#include "firewall/modules/src/SilentSection.h"
#include "firewall/modules/src/network/OFWObjectsV5_0.h"
#include "firewall/modules/src/rules/OFilterV5_0.h"
#include "firewall/modules/src/rules/ONatV5_0.h"
#include "firewall/modules/src/rules/OSlotCmd.h"

#include "commonlib/MessageTable.h"
#include "commonlib/ZelString.h"
#include "compo/ZelMessageDlg.h"

#include <functional>
#include <initializer_list>
#include <utility>

namespace {

bool Rename(std::string& field, const OFWObjectsV5_0::TDoubleName& pair)
{
    if (field.empty() || !SameText(field, pair.OldName))
        return false;
    field = pair.NewName;
    return true;
}

// An address field naming an interface's own object ("Firewall_<old>",
// "Network_<old>", or one of their numbered forms) takes the new interface name.
bool RenameInterfaceObject(std::string& field, const OFWObjectsV5_0::TDoubleName& pair)
{
    std::string renamed = OFWObjectsV5_0::TFWObjectConfig::RenameImplicitName(field, pair.OldName, pair.NewName);
    if (renamed == field)
        return false;
    field = std::move(renamed);
    return true;
}

using TFields = std::initializer_list<std::string*>;

// The rename into the fields of its kind: an interface (kinds 0 to 2) in the
// interfaces and through its own objects in the addresses; address objects
// (3), services (4) or protocols (5) in their fields.
bool RenameByKind(const OFWObjectsV5_0::TDoubleName& pair, TFields interfaces, TFields addresses, TFields services,
                  TFields protocols)
{
    bool renamed = false;
    if (pair.Kind <= 2) {
        for (std::string* field : interfaces)
            renamed = Rename(*field, pair) || renamed;
        for (std::string* field : addresses)
            renamed = RenameInterfaceObject(*field, pair) || renamed;
        return renamed;
    }
    const TFields fields = pair.Kind == 3 ? addresses
        : pair.Kind == 4                  ? services
        : pair.Kind == 5                  ? protocols
                                          : TFields{};
    for (std::string* field : fields)
        renamed = Rename(*field, pair) || renamed;
    return renamed;
}

// URL and VPN rules live in slots of their own, which the refresh does not
// read: the appliance holds such rules when it lists a slot of the kind. One
// without the kind refuses the list; a list lost otherwise (the connection)
// keeps the kind, which may hold rules. Nothing of it is shown.
bool HoldsSlotsOf(TFirewallSession* session, TSlotKind kind)
{
    TSilentSection silent(session);
    TSlotConfig listed;
    if (TSlotCmd(session, kScopeLocal).ListSlots(listed, kind, kScopeDefault))
        return listed.Slots.Count() > 0;
    return session->GetLastResponseCategory() != Category::Error;
}

} // namespace

bool RenameInFilterRule(const OFWObjectsV5_0::TDoubleName& pair, TFilterRule& rule)
{
    return RenameByKind(pair, {&rule.Interface}, {&rule.SourceObject, &rule.DestinationObject},
                        {&rule.SourcePort, &rule.DestinationPort}, {&rule.Protocol});
}

bool RenameInNatRule(const OFWObjectsV5_0::TDoubleName& pair, ONatV5_0::TNatRule& rule)
{
    return RenameByKind(pair, {&rule.Interface}, {&rule.Source, &rule.Destination, &rule.MappedAddress},
                        {&rule.Port, &rule.MappedPort}, {});
}

void ShowNotCarried(TFirewallSession* session, TRuleKinds kinds)
{
    constexpr TRuleKinds kUrl = 4u, kVpn = 8u;
    for (const auto& [bit, slotKind] : {std::pair{kUrl, TSlotKind::Url}, std::pair{kVpn, TSlotKind::Vpn}})
        if ((kinds & bit) && !HoldsSlotsOf(session, slotKind))
            kinds = TRuleKinds(kinds & ~bit);
    std::string names;
    for (int kind = 0; kind < 5; ++kind)
        if (kinds & (1u << kind))
            names += (names.empty() ? "" : ", ")
                + GlobalTranslationContainer().GetMessage(kind < 4 ? 1185 + kind : 1190);
    if (!names.empty())
        ZelShowMessage(GlobalTranslationContainer().GetMessageFmt(2497, {names}), kMessageInformation);
}

template <class TConfig, class TRename>
bool TRulesRefresh::RefreshSlots(const OFWObjectsV5_0::TDoubleNameList& renames, TSlotKind kind, TRename rename)
{
    TSlotCmd slotCmd(session_, kScopeLocal);
    TSlotConfig listed;
    if (!slotCmd.ListSlots(listed, kind, kScopeDefault))
        return false;
    bool carried = true;
    for (int s = 0; s < listed.Slots.Count(); ++s) {
        const TSlot& slot = *listed.Slots.GetItem(s);
        TConfig config(session_);
        std::string name;
        if (!config.LoadSlot(slot.Number, nullptr, name)) {
            carried = false;
            continue;
        }
        bool renamed = false;
        for (int r = 0; r < config.Count(); ++r)
            for (int p = 0; p < renames.Count(); ++p)
                renamed = rename(*renames.GetItem(p), *config.GetRule(r)) || renamed;
        if (!renamed)
            continue;
        TSections text;
        config.SaveToStrings(text, true);
        if (UploadSlotText(session_, kind, slot.Number, kScopeDefault, name, slot.Comment, text, {}))
            UpdatedSlots.push_back(slot.Number);
        else
            carried = false;
    }
    return carried;
}

void TRulesRefresh::Refresh(const OFWObjectsV5_0::TDoubleNameList& renames, TRuleKinds kinds, TRuleKinds& changed)
{
    constexpr TRuleKinds kFilter = 1u, kNat = 2u;
    UpdatedSlots.clear();
    NotCarried = 0;
    if (renames.Count() == 0)
        return;
    NotCarried = TRuleKinds(kinds & ~(kFilter | kNat));
    const auto pass = [&](TRuleKinds bit, const std::function<bool()>& run) {
        if (!(kinds & bit))
            return;
        const size_t before = UpdatedSlots.size();
        if (!run())
            NotCarried = TRuleKinds(NotCarried | bit);
        if (UpdatedSlots.size() != before)
            changed = TRuleKinds(changed | bit);
    };
    pass(kFilter, [&] {
        return RefreshSlots<OFilterV5_0::TFilterConfig>(renames, TSlotKind::Filter,
            [](const OFWObjectsV5_0::TDoubleName& pair, ::TFilterRule& rule) { return RenameInFilterRule(pair, rule); });
    });
    pass(kNat, [&] {
        return RefreshSlots<ONatV5_0::TNatConfig>(renames, TSlotKind::Nat,
            [](const OFWObjectsV5_0::TDoubleName& pair, ONatV5_0::TNatRule& rule) { return RenameInNatRule(pair, rule); });
    });
}

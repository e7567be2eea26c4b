/*
 * Sends an edited network configuration to the appliance and works out what must be activated
 * afterwards. The edits are compared with a snapshot of the configuration last sent, and the
 * differences decide which warnings, questions and activation steps follow. SendConfiguration
 * drives this: compare, confirm, tidy and renumber, upload, rename in rules and objects, take the
 * new snapshot, then restart or run the steps. Steps the appliance refuses stay as bits in
 * progress.Pending, so a later call with nothing edited repeats only those.
 */
#include "firewall/modules/Network/src/ONetworkSendV5.h"

#include "firewall/modules/Network/src/ONetworkCmdV5.h"
#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/bind/IHA.h"
#include "firewall/modules/src/bind/IObjectsDB.h"
#include "firewall/modules/src/bind/ISystem.h"
#include "firewall/modules/src/bind/IZEL.h"
#include "firewall/modules/src/model/OFWObjectCmd.h"
#include "firewall/modules/src/network/OHA.h"
#include "firewall/modules/src/network/OAddress.h"
#include "firewall/modules/src/network/OFWObjectsV5_0.h"
#include "firewall/modules/src/rules/OSlotCmd.h"
#include "firewall/modules/src/rules/OZEL.h"

#include "commonlib/ZelString.h"

#include <algorithm>
#include <functional>

namespace ONetworkSendV5 {

using namespace OInterfacesV5_0;

namespace {

// The rule kinds offered for reactivation: filter, address translation, URL, VPN, proxy.
constexpr uint8_t kAllRuleKinds = 0x1F;
// Put into the MSS limit only when that is still 0, a dial-up is active and the user agrees.
constexpr int32_t kDialupMssLimit = 1300;

// The interface of the same kind and system name, or null.
const TInterface* Counterpart(const TInterfaceList& list, const TInterface& item)
{
    const TInterface* found = list.FindByIdentifier(item.Identifier);
    // The kind check is what lets callers cast the result to the class of the item they passed in.
    return found && found->Kind == item.Kind ? found : nullptr;
}

bool IsRenamable(const TInterface& item)
{
    // Dial-ups are left out, so their new names are not carried into rules, objects or routes.
    return item.Kind == ikBridge || item.Kind == ikRealInterface || item.Kind == ikVLan;
}

uint8_t RenameKind(const TInterface& item)
{
    // RenameRouteInterfaces reads the 2 of a bridge to leave a route's interface field alone.
    return item.Kind == ikBridge ? 2 : item.Kind == ikVLan ? 1 : 0;
}

bool SameBridge(const TBridge* a, const TBridge* b)
{
    // The two bridges belong to different configurations, so identifiers are compared, not
    // pointers. Two nulls count as equal, one null as a difference: joining or leaving a bridge is
    // a change.
    return (!a && !b) || (a && b && SameText(a->Identifier, b->Identifier));
}

bool MainAddressDiffers(const TInterface& a, const TInterface& b)
{
    return a.GetAddress() != b.GetAddress() || a.GetMask() != b.GetMask();
}

// The session's wait window for the life of the object; hidden around a question.
class TWaitAround {
public:
    // A session may have no wait form; every method then does nothing but still asks the question
    // in Hidden.
    explicit TWaitAround(TFirewallSession& session) : wait_(session.WaitForm())
    {
        if (wait_)
            wait_->ShowWait(std::nullopt);
    }
    ~TWaitAround()
    {
        if (wait_)
            wait_->HideWait(false);
    }
    // A copy would hide the window in its own destructor while the first object still needs it.
    TWaitAround(const TWaitAround&) = delete;
    TWaitAround& operator=(const TWaitAround&) = delete;

    void SetText(const std::string& text)
    {
        if (wait_)
            wait_->SetText(text);
    }
    // The answer is kept in a variable so the window can come back before it is returned; ask must
    // therefore return a value, which is why callers that only show a message return true.
    template <class Ask>
    auto Hidden(Ask ask)
    {
        if (wait_)
            wait_->HideWait(false);
        auto answer = ask();
        if (wait_)
            wait_->ShowWait(std::nullopt);
        return answer;
    }

private:
    IWaitForm* wait_;
};

// The entries after the first whose address or mask is not dotted go; a
// dial-up kept as backup dials on demand.
void TakeEdits(TNetworkConfig& config)
{
    TInterfaceList& list = config.Interfaces();
    for (int i = 0; i < list.Count(); ++i) {
        OInterfacesV5_0::TAddressList& entries = list.GetItem(i)->Addresses;
        // Runs backwards so that taking an entry out does not shift those still to be visited.
        // Entry 0 is kept even when incomplete.
        for (int k = entries.Count() - 1; k >= 1; --k)
            if (!entries.GetItem(k)->IsComplete())
                entries.Extract(entries.GetItem(k));
    }
    for (int i = 0; i < list.Dialups.Count(); ++i)
        if (SameText(list.Dialups.GetItem(i)->DialStatus, "backup"))
            list.Dialups.GetItem(i)->DialMode = 1;
}

} // namespace

// False means only that the settings could not be read, which the user has been told. True with an
// empty link means the appliance is no member of a high availability pair, or its State is zero.
bool ReadHALink(TFirewallSession& session, std::optional<ONetworkCheckV5::THALink>& link)
{
    link.reset();
    if (!session.Properties.HAMember)
        return true;
    THAProperties properties;
    if (!IHA::Properties(&session, &properties)) {
        const std::string error = session.GetErrorText();
        session.ShowMessage(error.empty() ? std::string("The high availability settings could not be read.") : error,
                            1, 0);
        return false;
    }
    if (properties.State)
        link = ONetworkCheckV5::THALink{properties.MasterAddress1, properties.SlaveAddress1};
    return true;
}

TPath StaticRoutesFileName(const TFirewallSession& session)
{
    // An unnamed appliance is known by its serial number. Separators and control characters become
    // underscores: "fw/paris" gives "fw_paris-StaticRoutes". The unsigned cast matters where char
    // is signed, as accented 8-bit letters would be negative there and be replaced too.
    std::string name = session.Properties.Name.empty() ? session.Properties.SerialNumber : session.Properties.Name;
    for (char& c : name)
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            c = '_';
    return AnsiToPath(name + "-StaticRoutes");   // the appliance's name is 8-bit text
}

// A rename counts only when no current interface answers to the old name. If "dmz" becomes "lab"
// the result is true; if two interfaces swap names it is false, since both old names are still in
// use.
bool NamesChanged(const TNetworkConfig& edited, const TNetworkConfig& snapshot)
{
    const TInterfaceList& before = snapshot.Interfaces();
    const TInterfaceList& now = edited.Interfaces();
    for (int i = 0; i < before.Count(); ++i) {
        const TInterface& old = *before.GetItem(i);
        if (!old.IsAddressingComplete())
            continue;
        const TInterface* current = Counterpart(now, old);
        if (current && current->Name != old.Name && !now.FindByName(old.Name))
            return true;
    }
    return false;
}

// Unlike NamesChanged this looks at the kind and not at the addressing, so the list can stay empty
// although NamesChanged was true. An unchanged name needs no test of its own: the interface itself
// is then found under its old name.
void CollectRenames(const TNetworkConfig& edited, const TNetworkConfig& snapshot,
                    OFWObjectsV5_0::TDoubleNameList& renames)
{
    const TInterfaceList& before = snapshot.Interfaces();
    const TInterfaceList& now = edited.Interfaces();
    for (int i = 0; i < before.Count(); ++i) {
        const TInterface& old = *before.GetItem(i);
        const TInterface* current = IsRenamable(old) ? Counterpart(now, old) : nullptr;
        if (current && !now.FindByName(old.Name))
            renames.AddPair(old.Name, current->Name, RenameKind(old));
    }
}

void RenameRouteInterfaces(TNetworkConfig& config, const OFWObjectsV5_0::TDoubleNameList& renames)
{
    ONetworkV5_0::TStaticRouteList& routes = config.StaticRoutes();
    // Pairs are applied one after another. CollectRenames drops an old name that is still in use,
    // so one pair's new name is not picked up as the old name of the next.
    for (int r = 0; r < renames.Count(); ++r) {
        const OFWObjectsV5_0::TDoubleName& pair = *renames.GetItem(r);
        for (int i = 0; i < routes.Count(); ++i) {
            ONetworkV5_0::TStaticRoute& route = *routes.GetItem(i);
            if (pair.Kind != 2 && SameText(route.Interface, pair.OldName))
                route.Interface = pair.NewName;
            // Remote and gateway can name objects derived from an interface, so they are renamed
            // for every kind, bridges included.
            route.Remote = OFWObjectsV5_0::TFWObjectConfig::RenameImplicitName(route.Remote, pair.OldName, pair.NewName);
            route.Gateway =
                OFWObjectsV5_0::TFWObjectConfig::RenameImplicitName(route.Gateway, pair.OldName, pair.NewName);
        }
    }
}

bool ObjectsRemoved(const TNetworkConfig& edited, const TNetworkConfig& snapshot)
{
    const TInterfaceList& before = snapshot.Interfaces();
    const TInterfaceList& now = edited.Interfaces();
    for (int i = 0; i < before.Bridges.Count(); ++i) {
        const TBridge& old = *before.Bridges.GetItem(i);
        // Gone means found neither by name nor by identifier: a renamed bridge still has its
        // identifier, and one created again under the same name still has its name.
        if (!now.FindByName(old.Name) && !now.FindBridge(old.Identifier))
            return true;
    }
    for (int i = 0; i < before.VLans.Count(); ++i) {
        const TVLan& old = *before.VLans.GetItem(i);
        if (!now.FindByName(old.Name) && !now.FindVLan(old.Identifier))
            return true;
    }
    return false;
}

bool RebootProposed(const TNetworkConfig& edited, const TNetworkConfig& snapshot)
{
    const TInterfaceList& before = snapshot.Interfaces();
    const TInterfaceList& now = edited.Interfaces();
    if (now.RealInterfaces.Count() != before.RealInterfaces.Count())
        return true;
    for (int i = 0; i < now.Count(); ++i) {
        const TInterface& item = *now.GetItem(i);
        // Dial-ups have an activation step of their own and do not lead to a restart.
        if (item.Kind == ikDialup)
            continue;
        const TInterface* old = Counterpart(before, item);
        if (!old)
            return true;
        if (item.Kind == ikRealInterface) {
            const auto& e = static_cast<const TRealInterface&>(item);
            const auto& o = static_cast<const TRealInterface&>(*old);
            // For a real interface, gaining or losing a usable static address counts as well as
            // changing it. The other kinds below count only when both sides have one and the
            // address or mask differs.
            if (e.Protected != o.Protected || e.Media != o.Media || !SameBridge(e.Bridge, o.Bridge) ||
                e.HasUsableStaticAddress() != o.HasUsableStaticAddress() ||
                (e.HasUsableStaticAddress() && MainAddressDiffers(e, o)))
                return true;
            continue;
        }
        if (item.Kind == ikVLan &&
            static_cast<const TVLan&>(item).Protected != static_cast<const TVLan&>(*old).Protected)
            return true;
        if (item.HasUsableStaticAddress() && old->HasUsableStaticAddress() && MainAddressDiffers(item, *old))
            return true;
    }
    // The loop above walks the current interfaces and cannot see a VLAN that was deleted, so the
    // old ones are walked here. One whose addressing was complete and no longer is counts as
    // deleted.
    for (int i = 0; i < before.VLans.Count(); ++i) {
        const TVLan& old = *before.VLans.GetItem(i);
        const TInterface* current = Counterpart(now, old);
        if (old.IsAddressingComplete() && (!current || !current->IsAddressingComplete()))
            return true;
    }
    return false;
}

bool DialupsDiffer(const TNetworkConfig& edited, const TNetworkConfig& snapshot)
{
    return edited.Interfaces().Dialups.Differs(snapshot.Interfaces().Dialups);
}

bool RoutingDiffers(const TNetworkConfig& edited, const TNetworkConfig& snapshot)
{
    const ONetworkV5_0::TStaticRouteList& now = edited.StaticRoutes();
    const ONetworkV5_0::TStaticRouteList& before = snapshot.StaticRoutes();
    // The equal count checked here is what makes the index into the old list valid below. Routes
    // are compared by position, so the same routes in another order count as a difference.
    if (edited.RouterGateway != snapshot.RouterGateway || now.Count() != before.Count())
        return true;
    for (int i = 0; i < now.Count(); ++i)
        if (now.GetItem(i)->Differs(*before.GetItem(i)))
            return true;
    return false;
}

// Gives bridges and dial-ups gapless identifiers from 0. Bridges follow the order of the given
// vector, whose pointers must belong to this configuration for the uploaded file to show it. Only
// identifiers change; the lists keep their order.
void Renumber(TNetworkConfig& config, const std::vector<TBridge*>& bridges)
{
    for (size_t i = 0; i < bridges.size(); ++i)
        bridges[i]->Identifier = "Bridge" + std::to_string(i);
    TDialupList& dialups = config.Interfaces().Dialups;
    std::vector<TDialup*> sorted;
    for (int i = 0; i < dialups.Count(); ++i)
        sorted.push_back(dialups.GetItem(i));
    // Sorted by number, not text: Dialup2 and Dialup10 become Dialup0 and Dialup1, where a text
    // sort would swap them. Equal numbers keep their list order.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const TDialup* a, const TDialup* b) { return a->IdentifierNumber() < b->IdentifierNumber(); });
    for (size_t i = 0; i < sorted.size(); ++i)
        sorted[i]->Identifier = "Dialup" + std::to_string(i);
}

namespace {

// Nothing differs from the configuration last sent.
bool Unchanged(const TNetworkConfig& config, const TNetworkConfig& snapshot)
{
    return !NamesChanged(config, snapshot) && !config.Interfaces().Differs(snapshot.Interfaces())
        && !config.Interfaces().AddressingDiffers(snapshot.Interfaces()) && !DialupsDiffer(config, snapshot)
        && !RoutingDiffers(config, snapshot);
}

// The reactivation kinds (bits 0 filter, 1 address translation, 2 URL, 3 VPN,
// 4 proxy) as steps.
uint16_t ReactivationSteps(uint8_t kinds)
{
    uint16_t steps = 0;
    const uint16_t kindSteps[] = {ssFilterSlot, ssNatSlot, ssUrlSlot, ssVpnSlot, ssProxy};
    // Bit n selects entry n of the table: kinds 0x05 gives ssFilterSlot and ssUrlSlot.
    for (int kind = 0; kind < 5; ++kind)
        if (kinds & (1u << kind))
            steps |= kindSteps[kind];
    return steps;
}

// The active slot of a kind activated again; a kind without active slot has
// nothing to reactivate. False when the appliance refused (shown).
bool ReactivateSlot(TFirewallSession& session, TSlotKind kind)
{
    TSlotCmd slotCmd(&session, kScopeLocal);
    TSlotConfig listed;
    if (!slotCmd.ListSlots(listed, kind, kScopeDefault))
        return false;
    // No active slot answers true, so RunSteps clears the step instead of keeping it pending for
    // good.
    return listed.ActiveSlot <= 0 || slotCmd.ActivateSlotByKind(kind, listed.ActiveSlot, kScopeDefault);
}

// The steps in their order; each refused one (shown) stays in steps, the
// others leave it.
void RunSteps(TFirewallSession& session, ONetworkCmdV5::TNetworkCmd& command, const TNetworkConfig& config,
              OZEL::TZELConfig& zel, uint16_t& steps)
{
    // A step is sent only if its bit is set. A refusal leaves the bit and does not stop the steps
    // after it, except for the network step.
    const auto run = [&steps](uint16_t step, const std::function<bool()>& send) {
        if ((steps & step) && send())
            steps = uint16_t(steps & ~step);
    };
    run(ssProxy, [&] { return command.ConfigActivate("proxy"); });
    run(ssNetwork, [&] { return command.ConfigActivate("network"); });
    // Without the network activated nothing further is tried; the later steps keep their bits for
    // the next call.
    if (steps & ssNetwork)
        return;
    run(ssFilterSlot, [&] { return ReactivateSlot(session, TSlotKind::Filter); });
    run(ssNatSlot, [&] { return ReactivateSlot(session, TSlotKind::Nat); });
    run(ssUrlSlot, [&] { return ReactivateSlot(session, TSlotKind::Url); });
    run(ssVpnSlot, [&] { return ReactivateSlot(session, TSlotKind::Vpn); });
    run(ssDns, [&] { return command.ConfigActivate("dns"); });
    run(ssLoadBalancing, [&] {
        // Worked out at sending time, so a repeated step uses the current dial-ups. Two or more
        // switched on set both flags, one or none clears both.
        const bool balanced = config.Interfaces().Dialups.CountDialStatusOn() >= 2;
        zel.Hostlb = balanced;
        zel.Connlb = balanced;
        return IZEL::ZELMisc(&session, &zel);
    });
    run(ssDialup, [&] { return command.ConfigActivate("dialup"); });
    run(ssRoutes, [&] { return command.ActivateStaticRoutes(); });
}

} // namespace

// Declined leaves the configuration as it was. Abort means the upload, the network activation or
// the restart failed; Refused means the network step is not pending but some other step is. The
// configuration is changed in place, and the snapshot moves on only after a successful upload.
TSendResult SendConfiguration(TFirewallSession& session, TNetworkConfig& config, TNetworkConfig& snapshot,
                              const std::vector<TBridge*>& bridges, OZEL::TZELConfig& zel, TSendProgress& progress)
{
    ONetworkCmdV5::TNetworkCmd command(&session);
    if (progress.Pending && Unchanged(config, snapshot)) {
        // The network file is in place: only what was refused since is sent again.
        if (!session.Confirm(Message(650), 2, 0))
            return TSendResult::Declined;
        TWaitAround wait(session);
        wait.SetText(Message(710));
        RunSteps(session, command, config, zel, progress.Pending);
        return progress.Pending == 0 ? TSendResult::Ok : TSendResult::Refused;
    }
    const bool keelgate = session.Properties.Type == "Keelgate";
    // On a Keelgate the rename list stays empty, so the rule and object renaming below is skipped.
    const bool renamed = !keelgate && NamesChanged(config, snapshot);
    if (renamed)
        session.ShowMessage(Message(68), 0, 0);
    // Both comparisons match by identifier and must come before Renumber hands out new ones.
    const bool removed = ObjectsRemoved(config, snapshot);
    const bool reboot = RebootProposed(config, snapshot);
    if (!session.Confirm(Message(650), 2, 0))
        return TSendResult::Declined;
    TakeEdits(config);

    TWaitAround wait(session);
    OFWObjectsV5_0::TDoubleNameList renames;
    if (renamed) {
        CollectRenames(config, snapshot, renames);
        // The routes are part of the uploaded file, so they need the new names before it is saved.
        RenameRouteInterfaces(config, renames);
    }
    if (removed)
        wait.Hidden([&] {
            session.ShowMessage(Message(69), 2, 0);
            return true;
        });
    // After the renames are collected by the old identifiers, and before the file is written with
    // the new ones.
    Renumber(config, bridges);
    const TDialupList& dialups = config.Interfaces().Dialups;
    // The question comes last in the condition, so it is asked only when no limit is set and a
    // dial-up is active.
    if (zel.MSSLimit == 0 && dialups.AnyActive() && wait.Hidden([&] { return session.Confirm(Message(74), 2, 0); })) {
        zel.MSSLimit = kDialupMssLimit;
        IZEL::ZELTcp(&session, &zel);
    }

    if (!command.SaveNetworkFile(config)) {
        // The rules are rewritten only for a network file the appliance took.
        if (renames.Count() > 0)
            wait.Hidden([&] {
                session.ShowMessage(Message(2498), 1, 0);
                return true;
            });
        // The snapshot is left alone here, so the edits still show as differences on the next
        // attempt.
        return TSendResult::Abort;
    }
    // Set before anything later can fail, so the caller knows of the upload even when the result
    // is Abort.
    progress.Uploaded = true;
    uint8_t chosen = 0;
    if (renames.Count() > 0) {
        // The kinds that keep the old names are told in a box of their own.
        wait.Hidden([&] { return IObjectsDB::RulesRefreshV5(&session, &renames, kAllRuleKinds, &chosen); });
        for (int i = 0; i < renames.Count(); ++i)
            session.GetObjectConfigV5().RenameInterfaceObjects(renames.GetItem(i)->OldName,
                                                               renames.GetItem(i)->NewName);
    }
    session.GetObjectConfigV5().RebuildImplicitAddressObjects();

    // What changed against the configuration the appliance ran, before the
    // snapshot takes the one it runs now.
    uint16_t steps = 0;
    if (config.Interfaces().Differs(snapshot.Interfaces()))
        steps |= ssNetwork;
    if (config.Interfaces().AddressingDiffers(snapshot.Interfaces()))
        steps |= ssDns;
    // Load balancing follows the number of active dial-ups.
    if (const bool balanced = dialups.CountDialStatusOn() >= 2; zel.Hostlb != balanced || zel.Connlb != balanced)
        steps |= ssLoadBalancing;
    if (DialupsDiffer(config, snapshot))
        steps |= ssDialup;
    if (RoutingDiffers(config, snapshot))
        steps |= ssRoutes;
    // Taken before the steps run: if some are refused, the next call finds nothing changed and
    // takes the short path at the top instead of uploading again.
    snapshot.Assign(config);

    if (reboot && wait.Hidden([&] { return session.Confirm(Message(70), 2, 0); })) {
        wait.SetText(Message(714));
        // An accepted restart drops the steps just found and those left from earlier calls; none
        // is run.
        progress.Pending = 0;
        return ISystem::SystemReboot(&session, nullptr) ? TSendResult::Ok : TSendResult::Abort;
    }
    if (renames.Count() > 0 && !reboot
        && !wait.Hidden([&] { return IObjectsDB::ChooseReactivation(kAllRuleKinds, &chosen); }))
        chosen = 0; // Cancel: nothing reactivated
    if (renames.Count() > 0 && !reboot)
        steps |= ReactivationSteps(keelgate ? uint8_t(chosen & ~0x10u) : chosen);
    wait.SetText(Message(710));
    // Added to, not replaced, so steps refused in an earlier call are tried again with the new
    // ones.
    progress.Pending |= steps;
    RunSteps(session, command, config, zel, progress.Pending);
    if (progress.Pending & ssNetwork)
        return TSendResult::Abort;
    return progress.Pending == 0 ? TSendResult::Ok : TSendResult::Refused;
}

} // namespace ONetworkSendV5

// The exports of the filter module that edit a slot (the rules manager
// window, the slot manager's editor entry and its deactivation answer) and
// the oldest family's implicit services.

#include "firewall/modules/filter/src/FFilterEditV5_0.h"
#include "firewall/modules/filter/src/FFilterRulesManager.h"
#include "firewall/modules/filter/src/FilterCmd.h"
#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/bind/ExportGuard.h"

#include "commonlib/IDebug.h"
#include "commonlib/StringList.h"
#include "compo/ZelMessageDlg.h"

#include <QApplication>

// slotName and slotComment are written only after OK, so a refused argument, a failed Prepare or a
// cancel leaves them alone. rules may be null, as EditSlot passes it when the window is to
// download the slot.
extern "C" bool ManageFilterRules(TFirewallSession* session, std::string* slotName, std::string* slotComment,
    uint8_t download, uint8_t upload, TFilterConfig* rules, int32_t slotNumber, uint8_t scope)
{
    // Nothing raised here reaches the caller: shown, then False.
    return GuardedWindow("filtermod", "ManageFilterRules", session, [&]() -> bool {
        if (!session || !slotName || !slotComment)
            return false;
        // A transfer in either direction needs a positive slot number; with both flags off any
        // number is accepted.
        if ((download || upload) && slotNumber <= 0) {
            ZelShowMessage("A Slot number up to 0 must be specified", kMessageError);
            return false;
        }
        TforFilterRulesManager window(QApplication::activeWindow(), session, download, upload, rules, slotNumber, scope);
        if (!window.Prepare())
            return false;
        if (window.exec() != mrOk)
            return false;
        *slotName = window.SlotName();
        *slotComment = window.SlotComment();
        return true;
    });
}

// Version 1 goes to its own editor, which takes no comment. Later versions share
// ManageFilterRules, whose own guard turns an exception into false before it gets back here.
extern "C" bool EditSlot(TFirewallSession* session, std::string* slotName, std::string* slotComment, int32_t slotNumber,
    TStringList* slotText, uint8_t scope)
{
    return GuardedWindow("filtermod", "EditSlot", session, [&]() -> bool {
        if (!session)
            return false;
        if (session->GetCommandVersion() == 1)
            return slotName && EditFilterSlotV5(session, *slotName, slotNumber, slotText);
        // Without text the window does both transfers itself and needs no rules.
        if (!slotText)
            return ManageFilterRules(session, slotName, slotComment, true, true, nullptr, slotNumber, scope);
        // With text the download is off and the rules are decoded here. They can live on this
        // stack because ManageFilterRules returns only after its modal window has closed. The
        // decoded name and comment stay local; the caller's strings receive the window's values on
        // OK.
        TFilterConfig rules;
        std::string name, comment;
        rules.LoadSlot(session, slotNumber, scope, slotText, comment, name);
        return ManageFilterRules(session, slotName, slotComment, false, true, &rules, slotNumber, scope);
    });
}

extern "C" bool EditFilterConfigV5(
    TFirewallSession* session, OFilterV5_0::TFilterConfig* rules, std::string* slotName, bool showImplicit)
{
    return GuardedWindow("filtermod", "EditFilterConfigV5", session, [&]() -> bool {
        // The null tests come first, so the dereferences on the right are reached only with all
        // three pointers set.
        return session && rules && slotName && EditFilterRulesV5(session, *rules, *slotName, showImplicit);
    });
}

extern "C" bool DeactivationAllowed(int32_t /*activeSlot*/)
{
    // The answer is no for every slot, whatever number is passed.
    return false;
}

extern "C" bool FilterShow(TFirewallSession* session, OFilterV5_0::TFilterServiceList* services)
{
    return GuardedWindow("filtermod", "FilterShow", session, [&]() -> bool {
        if (!session || !services)
            return false;
        OFilterV5_0::TFilterCmd cmd(session);
        return cmd.ReadFilterShow(*services);
    });
}

// The exports of the address translation module: the rules manager window,
// the slot manager's editor entry and its deactivation answer, and the
// editor of a rule list of the older firmware.

#include "firewall/modules/Nat/src/FNatEdit.h"
#include "firewall/modules/Nat/src/FNatRulesManager.h"
#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/bind/ExportGuard.h"

#include "commonlib/StringList.h"
#include "compo/ZelMessageDlg.h"

#include <QApplication>

// slotComment: the slot's comment, written back at OK like the name.
extern "C" bool ManageNatRules(TFirewallSession* session, std::string* slotName, std::string* slotComment,
    uint8_t download, uint8_t send, TNatConfig* rules, int32_t slotNumber)
{
    // Nothing raised here reaches the caller: shown, then False.
    return GuardedWindow("natmod", "ManageNatRules", session, [&]() -> bool {
        if (!session || !slotName)
            return false;
        if ((download || send) && slotNumber <= 0) {
            ZelShowMessage("A Slot number up to 0 must be specified", kMessageError);
            return false;
        }
        TforNatRulesManager window(QApplication::activeWindow(), session, download, send, rules, slotNumber);
        if (!window.Prepare())
            return false;
        if (window.exec() != mrOk)
            return false;
        *slotName = window.SlotName();
        if (slotComment)
            *slotComment = window.SlotComment();
        return true;
    });
}

extern "C" bool EditSlot(TFirewallSession* session, std::string* slotName, std::string* slotComment, int32_t slotNumber,
    TStringList* slotText, uint8_t /*scope*/)
{
    return GuardedWindow("natmod", "EditSlot", session, [&]() -> bool {
        if (!session || !slotName)
            return false;
        if (session->GetCommandVersion() == 1)
            return EditNatSlotV5(session, *slotName, slotNumber, slotText);
        if (!slotText)
            return ManageNatRules(session, slotName, slotComment, true, true, nullptr, slotNumber);
        TNatConfig rules;
        rules.DecodeSlotText(*slotText);
        return ManageNatRules(session, slotName, slotComment, false, true, &rules, slotNumber);
    });
}

extern "C" bool DeactivationAllowed(int32_t /*activeSlot*/)
{
    return true;
}

extern "C" bool EditNatConfigV5(TFirewallSession* session, ONatV5_0::TNatConfig* rules, std::string* slotName)
{
    return GuardedWindow("natmod", "EditNatConfigV5", session, [&]() -> bool {
        if (!session || !rules || !slotName)
            return false;
        return EditNatRulesV5(session, *rules, *slotName);
    });
}

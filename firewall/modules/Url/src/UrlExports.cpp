// The exports of the URL group commands: the group list, download, upload
// and activation of both firmware generations, their queued forms, the
// decoding of a downloaded group text and the web-filter provider.

#include "firewall/modules/Url/src/FUrlFilterEdit.h"
#include "firewall/modules/Url/src/FUrlGroups.h"
#include "firewall/modules/Url/src/FUrlRulesManager.h"
#include "firewall/modules/Url/src/OUrlCmd.h"

#include "commonlib/IDebug.h"

#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/bind/ModuleBinding.h"

#include "compo/ZelMessageDlg.h"

#include <QApplication>

namespace {

// No exception leaves a window's export: it is logged and the export answers false.
template <class Run> bool Guarded(const char* name, Run run)
{
    try {
        return run();
    } catch (const std::exception& error) {
        DebugWriteLog("urlmod", std::string(name) + " exception: " + error.what(), 0);
        return false;
    }
}

TAnswerHandler HandlerOf(TModuleCallback callback)
{
    return callback ? *callback : TAnswerHandler();
}

} // namespace

extern "C" bool UrlGroupList(TFirewallSession* session, TUrlGroupConfig* groups)
{
    if (!session || !groups)
        return false;
    OUrlCmd::TUrlCmd command(session);
    return command.ListGroups(*groups);
}

extern "C" bool DownloadUrlGroupConfig(TFirewallSession* session, TUrlGroupConfig* groups)
{
    if (!session || !groups)
        return false;
    OUrlCmd::TUrlCmd command(session);
    return command.DownloadGroups(*groups);
}

extern "C" bool UploadUrlGroupConfig(TFirewallSession* session, TUrlGroupConfig* groups)
{
    if (!session || !groups)
        return false;
    OUrlCmd::TUrlCmd command(session);
    return command.UploadGroups(*groups);
}

extern "C" void DecodeUrlGroupConfig(TUrlGroupConfig* groups, const TStringList* answer)
{
    if (groups && answer)
        DecodeUrlGroups(*answer, *groups, true);
}

extern "C" bool UrlGroupSetBaseInfos(TFirewallSession* session, std::string* base)
{
    if (!session || !base)
        return false;
    OUrlCmd::TUrlCmd command(session);
    return command.GetBase(*base);
}

extern "C" bool DownloadUrlGroupConfigCallBack(TFirewallSession* session, TModuleCallback callback)
{
    if (!session)
        return false;
    OUrlCmd::TUrlCmd command(session);
    return command.DownloadAsync(HandlerOf(callback));
}

extern "C" bool UploadUrlGroupConfigCallBack(TFirewallSession* session, TUrlGroupConfig* groups, TModuleCallback callback)
{
    if (!session || !groups)
        return false;
    OUrlCmd::TUrlCmd command(session);
    return command.UploadAsync(*groups, HandlerOf(callback));
}

extern "C" bool ActivateUrlGroupConfigCallBack(TFirewallSession* session, TModuleCallback callback)
{
    if (!session)
        return false;
    OUrlCmd::TUrlCmd command(session);
    return command.ActivateAsync(HandlerOf(callback));
}

extern "C" bool DownloadUrlGroupConfigV5(TFirewallSession* session, TUrlGroupConfig* groups)
{
    if (!session || !groups)
        return false;
    OUrlCmdV5::TUrlCmd command(session);
    return command.DownloadGroups(*groups);
}

extern "C" bool UploadUrlGroupConfigV5(TFirewallSession* session, TUrlGroupConfig* groups)
{
    if (!session || !groups)
        return false;
    OUrlCmdV5::TUrlCmd command(session);
    return command.UploadGroups(*groups);
}

extern "C" void DecodeUrlGroupConfigV5(TUrlGroupConfig* groups, const TStringList* answer)
{
    DecodeUrlGroupConfig(groups, answer);
}

extern "C" bool DownloadUrlGroupConfigCallBackV5(TFirewallSession* session, TModuleCallback callback)
{
    if (!session)
        return false;
    OUrlCmdV5::TUrlCmd command(session);
    return command.DownloadAsync(HandlerOf(callback));
}

extern "C" bool UploadUrlGroupConfigCallBackV5(
    TFirewallSession* session, TUrlGroupConfig* groups, TModuleCallback callback)
{
    if (!session || !groups)
        return false;
    OUrlCmdV5::TUrlCmd command(session);
    return command.UploadAsync(*groups, HandlerOf(callback));
}

extern "C" bool UrlGroupsEdit(TFirewallSession* session)
{
    return session && Guarded("UrlGroupsEdit", [&] { return TdlgUrlGroupsEdit::Execute(session); });
}

extern "C" bool UrlGroupSelect(TFirewallSession* session, std::string* groupName, bool* edited, bool addAny,
                               bool showStatic, int32_t minPatterns, int32_t maxPatterns)
{
    if (!session || !groupName || !edited)
        return false;
    return Guarded("UrlGroupSelect", [&] {
        TforUrlGroupSelect form(session, {addAny, showStatic, minPatterns, maxPatterns}, QApplication::activeWindow());
        if (!form.Load())
            return false;
        form.Focus(*groupName);
        const bool chosen = form.exec() == mrOk && !form.Chosen().empty();
        *edited = form.Edited;
        if (chosen)
            *groupName = form.Chosen();
        return chosen;
    });
}

// slotComment: the slot's comment, written back at OK like the name.
extern "C" bool ManageUrlRules(TFirewallSession* session, std::string* slotName, std::string* slotComment,
    uint8_t download, uint8_t send, TUrlConfig* rules, int32_t slotNumber)
{
    if (!session || !slotName)
        return false;
    if ((download || send) && slotNumber <= 0) {
        ZelShowMessage("A Slot number up to 0 must be specified", kMessageError);
        return false;
    }
    return Guarded("ManageUrlRules", [&] {
        TforUrlRulesManager window(QApplication::activeWindow(), session, download, send, rules, slotNumber);
        if (!window.Prepare() || window.exec() != mrOk)
            return false;
        *slotName = window.SlotName();
        if (slotComment)
            *slotComment = window.SlotComment();
        return true;
    });
}

extern "C" bool DeactivationAllowed(int32_t /*activeSlot*/)
{
    return true;
}

extern "C" bool EditSlot(TFirewallSession* session, std::string* slotName, std::string* slotComment, int32_t slotNumber,
    TStringList* slotText, uint8_t /*scope*/)
{
    if (!session || !slotName)
        return false;
    return Guarded("EditSlot", [&] {
        if (session->GetCommandVersion() == 1)
            return EditUrlSlotV5(session, *slotName, slotNumber, slotText);
        if (!slotText)
            return ManageUrlRules(session, slotName, slotComment, true, true, nullptr, slotNumber);
        TUrlConfig rules;
        rules.DecodeSlotText(*slotText);
        return ManageUrlRules(session, slotName, slotComment, false, true, &rules, slotNumber);
    });
}

extern "C" bool EditUrlConfigV5(
    TFirewallSession* session, OUrlV5_0::TUrlConfig* rules, TUrlGroupConfig* groups, std::string* slotName)
{
    if (!session || !rules || !groups || !slotName)
        return false;
    return Guarded("EditUrlConfigV5", [&] { return EditUrlRulesV5(session, *rules, *groups, *slotName); });
}

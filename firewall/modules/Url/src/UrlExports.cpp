// The exports of the URL group commands: the group list, download, upload
// and activation of both firmware generations, their queued forms, the
// decoding of a downloaded group text and the web-filter provider.

#include "firewall/modules/Url/src/FUrlFilterEdit.h"
#include "firewall/modules/Url/src/FUrlGroups.h"
#include "firewall/modules/Url/src/FUrlRulesManager.h"
#include "firewall/modules/Url/src/OUrlCmd.h"

#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/bind/ExportGuard.h"
#include "firewall/modules/src/bind/ModuleBinding.h"

#include "compo/ZelMessageDlg.h"

#include <QApplication>

namespace {

// Turns a null callback into an empty handler. The handler is copied, so the caller's object
// behind the pointer is not referred to after the call.
TAnswerHandler HandlerOf(TModuleCallback callback)
{
    return callback ? *callback : TAnswerHandler();
}

} // namespace

// A null list returns false before any command object is created; the other exports that take a
// group list test it the same way.
extern "C" bool UrlGroupList(TFirewallSession* session, TUrlGroupConfig* groups)
{
    return groups
        && GuardedCommand<OUrlCmd::TUrlCmd>(
            "urlmod", "UrlGroupList", session, [&](OUrlCmd::TUrlCmd& command) { return command.ListGroups(*groups); });
}

// On failure the list may already hold the listed groups without their patterns, because listing
// comes before the pattern download.
extern "C" bool DownloadUrlGroupConfig(TFirewallSession* session, TUrlGroupConfig* groups)
{
    return groups
        && GuardedCommand<OUrlCmd::TUrlCmd>("urlmod", "DownloadUrlGroupConfig", session,
            [&](OUrlCmd::TUrlCmd& command) { return command.DownloadGroups(*groups); });
}

// Sends the modifiable groups only; the others are left out of the text without an error.
extern "C" bool UploadUrlGroupConfig(TFirewallSession* session, TUrlGroupConfig* groups)
{
    return groups
        && GuardedCommand<OUrlCmd::TUrlCmd>("urlmod", "UploadUrlGroupConfig", session,
            [&](OUrlCmd::TUrlCmd& command) { return command.UploadGroups(*groups); });
}

// Meant for text already at hand, such as the answer of a queued download. It clears the groups
// before reading and marks them all modifiable; if either pointer is null nothing is changed.
extern "C" void DecodeUrlGroupConfig(TUrlGroupConfig* groups, const TStringList* answer)
{
    GuardedExport("urlmod", "DecodeUrlGroupConfig", [&] {
        if (groups && answer)
            DecodeUrlGroups(*answer, *groups, true);
    });
}

// Reads the provider into base through GetBase, although its name says set; base keeps its value
// on failure.
extern "C" bool UrlGroupSetBaseInfos(TFirewallSession* session, std::string* base)
{
    return base
        && GuardedCommand<OUrlCmd::TUrlCmd>("urlmod", "UrlGroupSetBaseInfos", session,
            [&](OUrlCmd::TUrlCmd& command) { return command.GetBase(*base); });
}

// The result tells only whether the request was accepted. No group list is filled here, so the
// caller has to decode the answer, for instance with DecodeUrlGroupConfig.
extern "C" bool DownloadUrlGroupConfigCallBack(TFirewallSession* session, TModuleCallback callback)
{
    return GuardedCommand<OUrlCmd::TUrlCmd>("urlmod", "DownloadUrlGroupConfigCallBack", session,
        [&](OUrlCmd::TUrlCmd& command) { return command.DownloadAsync(HandlerOf(callback)); });
}

// The group text is built before this returns, so the list need not outlive the call. It does not
// activate the groups; ActivateUrlGroupConfigCallBack is the separate step.
extern "C" bool UploadUrlGroupConfigCallBack(TFirewallSession* session, TUrlGroupConfig* groups, TModuleCallback callback)
{
    return groups
        && GuardedCommand<OUrlCmd::TUrlCmd>("urlmod", "UploadUrlGroupConfigCallBack", session,
            [&](OUrlCmd::TUrlCmd& command) { return command.UploadAsync(*groups, HandlerOf(callback)); });
}

extern "C" bool ActivateUrlGroupConfigCallBack(TFirewallSession* session, TModuleCallback callback)
{
    return GuardedCommand<OUrlCmd::TUrlCmd>("urlmod", "ActivateUrlGroupConfigCallBack", session,
        [&](OUrlCmd::TUrlCmd& command) { return command.ActivateAsync(HandlerOf(callback)); });
}

// Replaces the list by what the text holds, with no listing beforehand, so the groups are
// untouched when the download fails.
extern "C" bool DownloadUrlGroupConfigV5(TFirewallSession* session, TUrlGroupConfig* groups)
{
    return groups
        && GuardedCommand<OUrlCmdV5::TUrlCmd>("urlmod", "DownloadUrlGroupConfigV5", session,
            [&](OUrlCmdV5::TUrlCmd& command) { return command.DownloadGroups(*groups); });
}

// Sends all groups that have patterns, whether modifiable or not, and drops the empty ones.
extern "C" bool UploadUrlGroupConfigV5(TFirewallSession* session, TUrlGroupConfig* groups)
{
    return groups
        && GuardedCommand<OUrlCmdV5::TUrlCmd>("urlmod", "UploadUrlGroupConfigV5", session,
            [&](OUrlCmdV5::TUrlCmd& command) { return command.UploadGroups(*groups); });
}

// Both generations share one text format, so this forwards to the other export, which also handles
// null pointers.
extern "C" void DecodeUrlGroupConfigV5(TUrlGroupConfig* groups, const TStringList* answer)
{
    GuardedExport("urlmod", "DecodeUrlGroupConfigV5", [&] { DecodeUrlGroupConfig(groups, answer); });
}

extern "C" bool DownloadUrlGroupConfigCallBackV5(TFirewallSession* session, TModuleCallback callback)
{
    return GuardedCommand<OUrlCmdV5::TUrlCmd>("urlmod", "DownloadUrlGroupConfigCallBackV5", session,
        [&](OUrlCmdV5::TUrlCmd& command) { return command.DownloadAsync(HandlerOf(callback)); });
}

extern "C" bool UploadUrlGroupConfigCallBackV5(
    TFirewallSession* session, TUrlGroupConfig* groups, TModuleCallback callback)
{
    return groups
        && GuardedCommand<OUrlCmdV5::TUrlCmd>("urlmod", "UploadUrlGroupConfigCallBackV5", session,
            [&](OUrlCmdV5::TUrlCmd& command) { return command.UploadAsync(*groups, HandlerOf(callback)); });
}

extern "C" bool UrlGroupsEdit(TFirewallSession* session)
{
    return session
        && GuardedWindow("urlmod", "UrlGroupsEdit", session, [&] { return TdlgUrlGroupsEdit::Execute(session); });
}

// groupName is both input and output: it selects the starting group and is replaced only when a
// group is chosen. minPatterns and maxPatterns are handed to the form with the other options.
extern "C" bool UrlGroupSelect(TFirewallSession* session, std::string* groupName, bool* edited, bool addAny,
                               bool showStatic, int32_t minPatterns, int32_t maxPatterns)
{
    if (!session || !groupName || !edited)
        return false;
    return GuardedWindow("urlmod", "UrlGroupSelect", session, [&] {
        TforUrlGroupSelect form(session, {addAny, showStatic, minPatterns, maxPatterns}, QApplication::activeWindow());
        if (!form.Load())
            return false;
        // Needs the loaded list, so it comes after Load.
        form.Focus(*groupName);
        // Closing with OK but with no group selected counts as no choice. The edited flag is
        // reported even on cancel, since groups may have been changed while the window was open
        // and the caller must then read them again.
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
    // Downloading or sending addresses a slot, so its number must be 1 or more. With both flags
    // zero the number is not checked.
    if ((download || send) && slotNumber <= 0) {
        ZelShowMessage("A Slot number up to 0 must be specified", kMessageError);
        return false;
    }
    return GuardedWindow("urlmod", "ManageUrlRules", session, [&] {
        TforUrlRulesManager window(QApplication::activeWindow(), session, download, send, rules, slotNumber);
        // If preparation fails or the window is not closed with OK, neither the name nor the
        // comment is written.
        if (!window.Prepare() || window.exec() != mrOk)
            return false;
        *slotName = window.SlotName();
        // The comment is optional, unlike the name, so a null pointer is accepted.
        if (slotComment)
            *slotComment = window.SlotComment();
        return true;
    });
}

// Gives the same answer for each slot, so the number is ignored.
extern "C" bool DeactivationAllowed(int32_t /*activeSlot*/)
{
    return true;
}

extern "C" bool EditSlot(TFirewallSession* session, std::string* slotName, std::string* slotComment, int32_t slotNumber,
    TStringList* slotText, uint8_t /*scope*/)
{
    if (!session || !slotName)
        return false;
    return GuardedWindow("urlmod", "EditSlot", session, [&] {
        // Command version 1 has its own editor, which is not given slotComment, so the comment
        // stays as it was.
        if (session->GetCommandVersion() == 1)
            return EditUrlSlotV5(session, *slotName, slotNumber, slotText);
        // Without a text the window downloads the slot itself and sends it back.
        if (!slotText)
            return ManageUrlRules(session, slotName, slotComment, true, true, nullptr, slotNumber);
        // With a text the rules come from it and nothing is downloaded, though the result is still
        // sent. The local list outlives the window because ManageUrlRules returns only after it
        // closes.
        TUrlConfig rules;
        rules.DecodeSlotText(*slotText);
        return ManageUrlRules(session, slotName, slotComment, false, true, &rules, slotNumber);
    });
}

// Works on the caller's rules and groups, so all four pointers are required.
extern "C" bool EditUrlConfigV5(
    TFirewallSession* session, OUrlV5_0::TUrlConfig* rules, TUrlGroupConfig* groups, std::string* slotName)
{
    if (!session || !rules || !groups || !slotName)
        return false;
    return GuardedWindow(
        "urlmod", "EditUrlConfigV5", session, [&] { return EditUrlRulesV5(session, *rules, *groups, *slotName); });
}

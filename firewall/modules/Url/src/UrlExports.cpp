// The exports of the URL group commands: the group list, download, upload
// and activation of both firmware generations, their queued forms, the
// decoding of a downloaded group text and the web-filter provider.

#include "firewall/modules/Url/src/OUrlCmd.h"

#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/bind/ModuleBinding.h"

namespace {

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

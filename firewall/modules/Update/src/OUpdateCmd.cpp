#include "firewall/modules/Update/src/OUpdateCmd.h"

#include "firewall/modules/src/OFirewallSession.h"

#include <filesystem>

bool TUpdateCmd::Upload(const std::string& fileName, TModuleCallback callback)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(fileName, error))
        return false;
    if (callback)
        return Session()->SendFiles("SYSTEM UPDATE UPLOAD", fileName, false, *callback, GetCmdId(cmdUpload), 1);
    std::string answer;
    return SendFilesWait("SYSTEM UPDATE UPLOAD", fileName, false, answer, 1);
}

bool TUpdateCmd::Activate(TModuleCallback callback)
{
    if (callback)
        return SendCommandAsync("SYSTEM UPDATE ACTIVATE", GetCmdId(cmdActivate), *callback, 1);
    return SendCommand("SYSTEM UPDATE ACTIVATE");
}

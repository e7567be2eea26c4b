/*
 * Turns the upload and the activation into appliance commands; the callback pointer picks between
 * the queued and the waited form.
 */
#include "firewall/modules/Update/src/OUpdateCmd.h"

#include "firewall/modules/src/OFirewallSession.h"

#include "commonlib/ZelFile.h"

bool TUpdateCmd::Upload(const TPath& fileName, TModuleCallback callback)
{
    if (!SafeFileExists(fileName))
        return false;
    if (callback)
        return Session()->SendFiles("SYSTEM UPDATE UPLOAD", {fileName}, false, *callback, GetCmdId(cmdUpload), 1);
    std::string answer;
    // The answer text is dropped: the caller learns only whether the upload succeeded.
    return SendFilesWait("SYSTEM UPDATE UPLOAD", {fileName}, false, answer, 1);
}

bool TUpdateCmd::Activate(TModuleCallback callback)
{
    if (callback)
        return SendCommandAsync("SYSTEM UPDATE ACTIVATE", GetCmdId(cmdActivate), *callback, 1);
    return SendCommand("SYSTEM UPDATE ACTIVATE");
}

/*
 * Sends the firmware update commands and sorts their answers for the owning task. The upload and
 * the activation first pass the modify-right check, and a refusal aborts the task before anything
 * is sent. Answers come back through CommandCallback, which hands a success to Succeeded and an
 * error to the task's own handler. Succeeded recognises a command by its domain and number alone,
 * so a command added here needs a branch there too.
 */
#include "console/tasks/OUpdateJobs.h"

#include "console/tasks/OTavrikConnectTask.h"

#include "console/project/OObjects.h"

#include "firewall/modules/src/bind/IHA.h"
#include "firewall/modules/src/bind/IUpdate.h"

#include "commonlib/FileSystemName.h"
#include "commonlib/MessageTable.h"
#include "commonlib/ZelFile.h"
#include "commonlib/ZelUtils.h"

bool TUpdateJobs::HasModifyRight()
{
    if (Task()->Session().GetSessionLevel() & kModifyRight)
        return true;
    Task()->Abort(GlobalTranslationContainer().GetMessage(1285));
    return false;
}

bool TUpdateJobs::Upload(const TPath& file)
{
    // Tested before the right, so a missing file is what gets reported even to a session that may
    // not upload.
    if (!SafeFileExists(file)) {
        Task()->Abort(GlobalTranslationContainer().GetMessageFmt(25, {PathToAnsi(file)}));
        return false;
    }
    return HasModifyRight() &&
           Sent(IUpdate::UpdateUploadCallback(&Task()->Session(), file.Bytes(), Callback()), "UpdateUploadCallback");
}

bool TUpdateJobs::Activate()
{
    return HasModifyRight() &&
           Sent(IUpdate::UpdateActivateCallback(&Task()->Session(), Callback()), "UpdateActivateCallback");
}

bool TUpdateJobs::PassiveUpdate(uint8_t flag)
{
    return Sent(IHA::PassiveUpdateCallBack(&Task()->Session(), flag, Callback()), "PassiveUpdateCallBack");
}

void TUpdateJobs::CommandCallback(TTcpClientItem*, void*, int32_t id, const std::string& command,
                                  const std::string& answer, TResponseCategory category)
{
    const int32_t domain = GetCmdDomainIndex(id);
    const uint16_t number = GetCmdNumber(id);
    // Both lambdas capture by reference and are valid only until this method returns.
    Dispatch("TUpdateJobs", category, [&] { Succeeded(domain, number, command); },
             [&] { Task()->HandleCommandError(answer); });
}

void TUpdateJobs::Succeeded(int32_t domain, uint16_t number, const std::string& command)
{
    if (domain == kUpdateCmdDomain && number == 0) {
        Ready();
    } else if (domain == kUpdateCmdDomain && number == 1) {
        Task()->Client()->Attributs().Clear();   // out of date once the new firmware runs
        Ready();
        // The result list is read only above command version 1; with a null list no reboot text is
        // set.
        const TResultList* results = Task()->Session().GetCommandVersion() > 1 ? Task()->Session().GetResultList()
                                                                               : nullptr;
        if (results && results->HasCode({kRebootingFirewall}))
            Task()->SetStatusText(GlobalTranslationContainer().GetMessage(714));
        else if (results && results->HasCode({kRebootingPeer}))
            Task()->SetStatusText(GlobalTranslationContainer().GetMessage(2457));
    } else if (domain == CmdDomain::HA && number == 16) {
        // The answer to PassiveUpdate, for flag 1 and flag 0 alike.
        Ready();
    } else {
        NotImplemented(command);
    }
}

/*
 * Runs a check on behalf of a calling module. The commands are screened for line breaks and NUL
 * first; then a form takes the edit lock, is set up and sends the check before it is ever
 * displayed. The number of findings decides the rest: a failed check returns false, no finding
 * settles the matter without a window, and one or more open the window modally.
 */
#include "firewall/modules/Check/src/CheckExports.h"

#include "commonlib/IDebug.h"
#include "commonlib/MessageTable.h"
#include "compo/ZelMessageDlg.h"
#include "firewall/modules/Check/src/FCheck.h"
#include "firewall/modules/src/CommandValue.h"
#include "firewall/modules/src/bind/ExportGuard.h"

#include <atomic>

namespace {

constexpr int32_t kNotUsed = 2468;

// One flag for the check windows of the process. Exchange tests and takes it in one step, so two
// locks can't both believe they hold it.
std::atomic<bool> editLockTaken { false };

// A command line of the caller that would add lines to what is sent.
bool Refused(const std::string& command)
{
    try {
        CheckCommandValue(command);
        return false;
    } catch (const ECommandValueError&) {
        const std::string text = "Command refused: it holds a line break or NUL";
        DebugTraceFmt(text, {}, 2, true);
        ZelShowMessage(text, kMessageError);
        return true;
    }
}

} // namespace

TCheckLock::TCheckLock()
    : held_(!editLockTaken.exchange(true))
{
}

TCheckLock::~TCheckLock()
{
    // Only the holder frees the flag; otherwise a second window closing first would release the
    // lock of the first.
    if (held_)
        editLockTaken = false;
}

extern "C" bool CheckConfiguration(TFirewallSession* session, uint8_t objectKind, const std::string& objectName,
    const std::string& checkCommand, bool allowEdit)
{
    if (!session || Refused(checkCommand))
        return false;
    return GuardedWindow("checkmod", "CheckConfiguration", session, [&] {
        Tforcheck form;
        const TCheckLock lock;
        // Must come before Setup, which reads CanEdit() to decide whether the edit column is
        // hidden.
        form.EditLock = lock.Held();
        form.Setup(session, objectKind, objectName, false, false, checkCommand, std::string(), allowEdit);
        const int count = form.ExecuteCheck();
        if (count < 0)
            return false;
        if (count == 0) {
            ZelShowMessage(GlobalTranslationContainer().GetMessageFmt(kNotUsed, { objectName }), kMessageInformation);
            return true;
        }
        return form.exec() == mrOk;
    });
}

extern "C" bool CheckConfigurationAndDelete(TFirewallSession* session, uint8_t objectKind,
    const std::string& objectName, const std::string& checkCommand, const std::string& deleteCommand, bool allowForce,
    bool allowEdit)
{
    // Both commands are screened before the check goes out, so a refused delete command leaves
    // nothing sent.
    if (!session || Refused(checkCommand) || Refused(deleteCommand))
        return false;
    return GuardedWindow("checkmod", "CheckConfigurationAndDelete", session, [&] {
        Tforcheck form;
        const TCheckLock lock;
        form.EditLock = lock.Held();
        form.Setup(session, objectKind, objectName, true, allowForce, checkCommand, deleteCommand, allowEdit);
        const int count = form.ExecuteCheck();
        if (count < 0)
            return false;
        // With no finding the object goes at once, and allowForce itself becomes the force flag:
        // where forcing is permitted, " force=1" is sent.
        if (count == 0)
            return form.DeleteObject(allowForce);
        form.exec();
        // The result of exec() is not enough here: OK also accepts when a fresh check finds
        // nothing, without deleting anything.
        return form.Deleted;
    });
}

/*
 * Builds the backup and restore command lines and runs them as file transfers, either waiting for
 * the outcome or passing it to a handler. Field values go through functions that throw on a
 * refused value, and Built turns that throw into a false return before any transfer starts. Backup
 * receives into a transfer file and lets Settle decide what becomes of the chosen name, while
 * Restore hands the existing file to the sending calls.
 */
#include "firewall/modules/Maintce/src/OMaintceCmd.h"

#include "firewall/modules/src/CommandValue.h"
#include "firewall/modules/src/DefFirewall.h"
#include "firewall/modules/src/OFirewallSession.h"

#include "commonlib/TransferFile.h"

#include <filesystem>
#include <memory>

namespace {

bool Holds(const IMaintce::TBackupCategories& categories, size_t index)
{
    // Eight categories share a byte, lowest bit first: index 10 is bit 2 of Bits[1].
    return (categories.Bits[index / 8] >> (index % 8) & 1) != 0;
}

} // namespace

std::string TMaintceCmd::CategoryList(const IMaintce::TBackupCategories& categories, TCommandVersion version)
{
    // Index 0 stands for the whole set, so the names start at 1. Categories 2 and 4 give
    // "object,filter" for version 3 but "all" for version 9; an empty set stays empty, which
    // Backup and Restore refuse.
    std::string list;
    for (size_t i = 1; i < BackupCategoryNames.size(); ++i)
        if (Holds(categories, i))
            list += (list.empty() ? "" : ",") + std::string(BackupCategoryNames[i]);
    if (Holds(categories, 0) || (!list.empty() && version > 3))
        return "all";
    return list;
}

std::string TMaintceCmd::BackupLine(const std::string& list, const std::string& comment, const std::string& password)
{
    std::string line = "CONFIG BACKUP list=" + WordCommandField("list", list);
    if (!comment.empty())
        line += " comment=" + QuoteCommandField("comment", comment);
    if (!password.empty())
        line += " password=" + QuoteCommandField("password", password);
    return line;
}

std::string TMaintceCmd::RestoreLine(const std::string& list, const std::string& password, bool refresh)
{
    std::string line = "CONFIG RESTORE list=" + WordCommandField("list", list);
    if (!password.empty())
        line += " password=" + QuoteCommandField("password", password);
    if (refresh)
        line += " Refresh=1";
    return line;
}

bool TMaintceCmd::Built(const std::function<std::string()>& make, std::string& line)
{
    // The assignment happens only when make returns, so a refused value leaves line as it was.
    try {
        line = make();
        return true;
    } catch (const ECommandValueError& error) {
        return RefuseCommand(error);
    }
}

bool TMaintceCmd::Backup(const std::string& list, const std::string& comment, const std::string& password,
    const TPath& fileName, TModuleCallback callback)
{
    std::string line;
    if (list.empty() || fileName.empty() || !Built([&] { return BackupLine(list, comment, password); }, line))
        return false;
    const TPath path = TransferFileBeside(fileName);
    if (path.empty())
        return false;
    // Shared, because the handler below can run after Backup has returned and still has to settle
    // the file; for the same reason it captures copies of the name and the caller.
    auto transfer = std::make_shared<TTransferFile>(path);
    if (!callback)
        return transfer->Settle(GetFile(line, path, 0), fileName);
    TAnswerHandler settled = [transfer, fileName, caller = *callback](TTcpClientItem* sender, void* session,
                                 int32_t tag, const std::string& command, const std::string& answer,
                                 TResponseCategory category) {
        const bool kept = transfer->Settle(IsSuccessCategory(category), fileName);
        // A backup that arrived but could not take its name is an error.
        const TResponseCategory outcome = kept || !IsSuccessCategory(category) ? category : Category::Error;
        caller(sender, session, tag, command, answer, outcome);
    };
    return GetFileNotify(line, path, 0, GetCmdId(cmdBackup), std::move(settled), 1);
}

bool TMaintceCmd::Restore(const std::string& list, const std::string& password, bool refresh,
    const TPath& fileName, TModuleCallback callback)
{
    std::error_code error;
    std::string line;
    // The error_code overload reports a file system error as false instead of throwing.
    if (list.empty() || !std::filesystem::is_regular_file(fileName.Bytes(), error)
        || !Built([&] { return RestoreLine(list, password, refresh); }, line))
        return false;
    if (callback)
        return Session()->SendFiles(line, {fileName}, false, *callback, GetCmdId(cmdRestore), 1);
    std::string answer;
    return SendFilesWait(line, {fileName}, false, answer, 1);
}

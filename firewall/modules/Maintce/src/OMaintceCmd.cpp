#include "firewall/modules/Maintce/src/OMaintceCmd.h"

#include "firewall/modules/src/CommandValue.h"
#include "firewall/modules/src/DefFirewall.h"
#include "firewall/modules/src/OFirewallSession.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <filesystem>
#include <memory>

namespace {

// The category an answer handler gets when the backup arrived but could not take its name.
constexpr TResponseCategory kErrorCategory = 9;

bool Holds(const IMaintce::TBackupCategories& categories, size_t index)
{
    return (categories.Bits[index / 8] >> (index % 8) & 1) != 0;
}

// The private file a backup travels into, beside the chosen one; empty when it cannot be made.
std::string TransferFileBeside(const std::string& fileName)
{
    const QFileInfo target(AnsiToQString(fileName));
    QTemporaryFile file(target.absolutePath() + "/." + target.fileName() + ".XXXXXX");
    file.setAutoRemove(false);
    if (!file.open())
        return {};
    return QStringToAnsi(file.fileName());
}

// The private file of one transfer. At the transfer's end the whole file
// takes the chosen name; a failed one, or one whose answer never comes (the
// connection dropped with the command queued), is removed.
class TTransferFile {
public:
    explicit TTransferFile(std::string path) : path_(std::move(path)) {}
    ~TTransferFile() { Settle(false, {}); }
    TTransferFile(const TTransferFile&) = delete;
    TTransferFile& operator=(const TTransferFile&) = delete;

    const std::string& Path() const { return path_; }
    bool Settle(bool arrived, const std::string& fileName)
    {
        if (settled_)
            return false;
        settled_ = true;
        std::error_code error;
        if (arrived) {
            std::filesystem::rename(FileSystemName(path_), FileSystemName(fileName), error);
            if (!error)
                return true;
        }
        std::filesystem::remove(FileSystemName(path_), error);
        return false;
    }

private:
    std::string path_;
    bool settled_ = false;
};

} // namespace

std::string TMaintceCmd::CategoryList(const IMaintce::TBackupCategories& categories, TCommandVersion version)
{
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
    try {
        line = make();
        return true;
    } catch (const ECommandValueError& error) {
        return RefuseCommand(error);
    }
}

bool TMaintceCmd::Backup(const std::string& list, const std::string& comment, const std::string& password,
    const std::string& fileName, TModuleCallback callback)
{
    std::string line;
    if (list.empty() || fileName.empty() || !Built([&] { return BackupLine(list, comment, password); }, line))
        return false;
    const std::string path = TransferFileBeside(fileName);
    if (path.empty())
        return false;
    auto transfer = std::make_shared<TTransferFile>(path);
    if (!callback)
        return transfer->Settle(GetFile(line, path, 0), fileName);
    TAnswerHandler settled = [transfer, fileName, caller = *callback](TTcpClientItem* sender, void* session,
                                 int32_t tag, const std::string& command, const std::string& answer,
                                 TResponseCategory category) {
        const bool kept = transfer->Settle(IsSuccessCategory(category), fileName);
        caller(sender, session, tag, command, answer, kept || !IsSuccessCategory(category) ? category : kErrorCategory);
    };
    return GetFileNotify(line, path, 0, GetCmdId(cmdBackup), std::move(settled), 1);
}

bool TMaintceCmd::Restore(const std::string& list, const std::string& password, bool refresh,
    const std::string& fileName, TModuleCallback callback)
{
    std::error_code error;
    std::string line;
    if (list.empty() || !std::filesystem::is_regular_file(FileSystemName(fileName), error)
        || !Built([&] { return RestoreLine(list, password, refresh); }, line))
        return false;
    if (callback)
        return Session()->SendFiles(line, fileName, false, *callback, GetCmdId(cmdRestore), 1);
    std::string answer;
    return SendFilesWait(line, fileName, false, answer, 1);
}

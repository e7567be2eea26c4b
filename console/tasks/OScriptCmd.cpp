/*
 * Sends script lines for the interpreter, which picks the method by the line's parsed kind. Each
 * method passes an identifier built from that kind, so the answer can be matched to the way the
 * line was sent.
 */
#include "console/tasks/OScriptCmd.h"

#include "commonlib/ZelFile.h"

int32_t TScriptCmd::GetDomain() const
{
    return 24;
}

bool TScriptCmd::SendCommand(const std::string& command, TAnswerHandler callback)
{
    return SendCommandAsync(command, GetCmdId(ScriptLineKind::Plain), std::move(callback), 1);
}

bool TScriptCmd::SendFiles(const std::string& command, const std::vector<TPath>& files, bool textMode,
                           TAnswerHandler callback)
{
    const int32_t id = GetCmdId(textMode ? ScriptLineKind::UploadText : ScriptLineKind::UploadData);
    return Session()->SendFilesAsync(command, files, textMode, std::move(callback), id, 1);
}

bool TScriptCmd::ReceiveFile(const std::string& command, const TPath& path, bool textMode,
                             TAnswerHandler callback, std::string& reason)
{
    const TPath folder = path.Folder();
    // A path without a folder part skips this step. A failure returns before anything is queued,
    // with reason left for the caller to abort with.
    if (!folder.empty() && !EnsureDirectory(folder, reason))
        return false;
    const int32_t id = GetCmdId(textMode ? ScriptLineKind::DownloadText : ScriptLineKind::DownloadData);
    return Session()->ReceiveFileAsync(command, path.Bytes(), textMode, id, std::move(callback), 1);
}

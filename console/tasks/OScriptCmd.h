#pragma once

// The command domain of script runs: a script line goes out as a plain
// command, as a command with files to upload, or as a command whose returned
// file is stored locally. The identifier's index tells the answer which.

#include "firewall/modules/src/OCmdDomain.h"

#include "commonlib/FileSystemName.h"

#include <string>
#include <vector>

namespace ScriptLineKind {
constexpr uint8_t Plain = 0, UploadData = 1, UploadText = 2, DownloadData = 3, DownloadText = 4;
}

class TScriptCmd : public TCommandDomain {
public:
    using TCommandDomain::TCommandDomain;

    // The script domain (ordinal 23).
    int32_t GetDomain() const override;

    // Each is true when the session queued the command.
    bool SendCommand(const std::string& command, TAnswerHandler callback);
    // The files in their order; with textMode the session sends UTF-8 copies
    // of them (the user's files stay as they are).
    bool SendFiles(const std::string& command, const std::vector<TPath>& files, bool textMode,
                   TAnswerHandler callback);
    // The file goes to the path as it stands (the script's own names keep every
    // letter; the appliance's values in it were made safe by the script
    // language). Its folder is made first; when it cannot be used, nothing is
    // queued and reason names it.
    bool ReceiveFile(const std::string& command, const TPath& path, bool textMode, TAnswerHandler callback,
                     std::string& reason);
};

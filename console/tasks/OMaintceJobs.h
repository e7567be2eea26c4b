#pragma once

// The maintenance jobs, sent through the maintenance module's exports: a
// configuration backup into a file of the workstation and the restore of
// such a file. The module writes and reads the backup file itself.

#include "console/tasks/OCmdJobs.h"

#include "firewall/modules/src/DefFirewall.h"

#include "commonlib/FileSystemName.h"

#include <string>

class TMaintceJobs : public TCmdJobs {
public:
    using TCmdJobs::TCmdJobs;

    // The set form, holding the one category given (0: all).
    bool Backup(TBackupCategory category, const std::string& comment, const std::string& password,
                const TPath& fileName);
    // The list form: the category list goes into the command as it stands.
    bool BackupRaw(const std::string& categories, const std::string& comment, const std::string& password,
                   const TPath& fileName);
    bool Restore(const TBackupCategories& categories, const std::string& password, const TPath& fileName);
    bool RestoreRaw(const std::string& categories, const std::string& password, const TPath& fileName);

    void CommandCallback(TTcpClientItem* sender, void* session, int32_t id, const std::string& command,
                         const std::string& answer, TResponseCategory category) override;
};

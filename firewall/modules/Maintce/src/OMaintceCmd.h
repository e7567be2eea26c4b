#pragma once

// The backup and restore commands of an appliance. A backup travels into a
// private file beside the chosen one and takes its name only once it arrived
// whole, so that a failed transfer leaves no partial backup under that name
// (an older file of that name stays). A restore sends an existing backup file
// and its result is the appliance's answer. Comments and passwords go into
// the command line quoted through the command-value checks; the debug log
// masks the password.

#include "firewall/modules/src/OCmdDomain.h"
#include "firewall/modules/src/bind/IMaintce.h"
#include "firewall/modules/src/bind/ModuleBinding.h"

#include <string>

class TMaintceCmd : public TCommandDomain {
public:
    using TCommandDomain::TCommandDomain;
    static constexpr int32_t kDomain = 12;
    int32_t GetDomain() const override { return kDomain; }

    enum : int32_t { cmdBackup = 0, cmdRestore = 1 };

    // The list of a category set: "all" when it holds category 0 or when the
    // command version is above 3, else the names joined by ","; empty for an
    // empty set.
    static std::string CategoryList(const IMaintce::TBackupCategories& categories, TCommandVersion version);
    // "CONFIG BACKUP list=..." with the comment and the password when given.
    static std::string BackupLine(const std::string& list, const std::string& comment, const std::string& password);
    // "CONFIG RESTORE list=..." with the password when given and " Refresh=1" when asked.
    static std::string RestoreLine(const std::string& list, const std::string& password, bool refresh);

    // False, nothing sent, for an empty list or a refused value; with a
    // handler the file is in place (or gone) before the handler runs.
    bool Backup(const std::string& list, const std::string& comment, const std::string& password,
        const TPath& fileName, TModuleCallback callback);
    // False, nothing sent, for an empty list, a refused value or a missing file.
    bool Restore(const std::string& list, const std::string& password, bool refresh, const TPath& fileName,
        TModuleCallback callback);

private:
    // Sends the line that make builds; a refused value is shown, nothing sent.
    bool Built(const std::function<std::string()>& make, std::string& line);
};

#pragma once

// Backups of the configuration store: the backup file (header and
// enciphered archive, securechannel/backupfile.h) whose archive is a gzip
// tar of the state files, and the store restored from one.

#include "tests/appliance/ApplianceEmulator.h"
#include "tests/appliance/Store.h"

#include <optional>
#include <string>

namespace appliance {

struct BackupOrder {
    std::string list;                      // the categories asked for, as sent
    std::string comment;
    std::optional<std::string> password;   // none: a "GENERIC" backup under the generic key
};

// The backup file; nothing (with the reason) when the header cannot hold the comment.
std::optional<std::string> makeBackup(const Store& store, const Config& config, const BackupOrder& order,
                                      std::string* why);
// The store a backup file holds, checked with password (or the generic key);
// nothing with the reason when it cannot be opened.
std::optional<Store> readBackup(const std::string& file, const Config& config,
                                const std::optional<std::string>& password, std::string* why);

} // namespace appliance

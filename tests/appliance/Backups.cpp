#include "tests/appliance/Backups.h"

#include "tests/appliance/Archive.h"

#include "securechannel/backupfile.h"


namespace appliance {

namespace {

const char kExtension[] = ".txt";

bool oneLine(const std::string& text)
{
    return text.find_first_of("\r\n") == std::string::npos;
}

} // namespace

std::optional<std::string> makeBackup(const Store& store, const Config& config, const BackupOrder& order,
                                      std::string* why)
{
    if (!oneLine(order.comment) || !oneLine(order.list)) {
        *why = "Invalid comment";
        return std::nullopt;
    }
    std::string header = "[BACKUP]\n"
                         "algo=1\n"
                         "date=" + timestampNow() + "\n"
                         "model=" + config.model + "\n"
                         "version=" + config.firmware + "\n"
                         "serial=" + config.serial + "\n"
                         "description=" + order.comment + "\n"
                         "content=" + order.list + "\n"
                         "advanced=0\n"
                         "type=" + (order.password ? "PASSWORD" : "GENERIC") + "\n";
    ArchiveFiles files;
    for (const auto& [name, area] : store.areas())
        files[name + kExtension] = Store::format(area);
    std::string file;
    if (!securechannel::backup::seal(header, packTarGz(files), order.password.value_or(config.genericBackupKey),
                                     file)) {
        *why = header.size() >= securechannel::backup::kHeaderSize ? "Comment too long" : "Backup failed";
        return std::nullopt;
    }
    return file;
}

std::optional<Store> readBackup(const std::string& file, const Config& config,
                                const std::optional<std::string>& password, std::string* why)
{
    std::string archive;
    if (securechannel::backup::open(file, password.value_or(config.genericBackupKey), archive, *why) !=
        securechannel::backup::kOpened)
        return std::nullopt;
    std::optional<ArchiveFiles> files = unpackTarGz(archive, why);
    if (!files)
        return std::nullopt;
    Store store;
    for (const auto& [path, content] : *files) {
        const size_t suffix = sizeof kExtension - 1;
        if (path.size() <= suffix || path.compare(path.size() - suffix, suffix, kExtension) != 0 ||
            path.find('/') != std::string::npos) {
            *why = "The backup holds a file that is no configuration area: " + path;
            return std::nullopt;
        }
        if (!Store::parse(content, store.area(path.substr(0, path.size() - suffix)), why))
            return std::nullopt;
    }
    return store;
}

} // namespace appliance

// "CONFIG BACKUP list=... [comment=...] [password=...]" answers the backup
// file as a download; "CONFIG RESTORE list=... [password=...] [Refresh=1]"
// takes one as an upload and replaces the store with it (answered "104",
// reboot needed, with Config::restoreNeedsReboot).

#include "tests/appliance/Backups.h"
#include "tests/appliance/Handlers.h"

namespace appliance {

namespace {

std::optional<std::string> passwordOf(const CommandLine& command)
{
    if (!command.has("password"))
        return std::nullopt;
    return command.value("password");
}

HandlerAnswer backup(const Store& store, const Request& request)
{
    const CommandLine& c = request.command;
    if (auto unknown = c.unknownKeys({"list", "comment", "password"}); !unknown.empty())
        return refused(kCodeBadValue, "Unknown parameter " + unknown[0]);
    if (c.value("list").empty())
        return refused(kCodeBadValue, "No backup list");
    std::optional<std::string> password = passwordOf(c);
    if (password && password->empty())
        return refused(kCodeBadValue, "Empty password");
    std::string why;
    std::optional<std::string> file = makeBackup(store, request.config, {c.value("list"), c.value("comment"), password}, &why);
    if (!file)
        return refused(kCodeBadValue, why);
    return withBody(101, "Download", encodePayload(*file, payloadBlockSize(request.config.generation)));
}

HandlerAnswer restore(const Request& request)
{
    const CommandLine& c = request.command;
    if (auto unknown = c.unknownKeys({"list", "password", "refresh"}); !unknown.empty())
        return refused(kCodeBadValue, "Unknown parameter " + unknown[0]);
    if (c.value("list").empty())
        return refused(kCodeBadValue, "No restore list");
    if (!request.holdsModify)
        return needsModify();
    return UploadAnswer{[password = passwordOf(c), config = request.config](Store& store, const std::string& file) {
        std::string why;
        std::optional<Store> restored = readBackup(file, config, password, &why);
        if (!restored)
            return refused(kCodeBadValue, why);
        store = std::move(*restored);
        return config.restoreNeedsReboot ? singleLine(104, kCodeOk, "Reboot needed") : done();
    }};
}

} // namespace

std::optional<HandlerAnswer> answerBackupCommand(Store& store, const Request& request)
{
    if (request.command.startsWith({"CONFIG", "BACKUP"}))
        return backup(store, request);
    if (request.command.startsWith({"CONFIG", "RESTORE"}))
        return restore(request);
    return std::nullopt;
}

} // namespace appliance

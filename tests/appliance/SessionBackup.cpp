// The backup and restore commands of a session on an emulator that keeps a
// configuration store.

#include "tests/appliance/Backups.h"
#include "tests/appliance/Handlers.h"
#include "tests/appliance/Session.h"

namespace appliance {

namespace {

// Answers a session's backup and restore commands: a backup is built from the store and sent as a
// file, while a restore receives a file, reads it and puts the result in the store's place.
// Parameters are checked before a file is built or transferred. The store's mutex is held for the
// store access and not during a transfer, so a slow client does not block others that need the
// store. An absent password stays distinct from an empty one.
std::optional<std::string> passwordOf(const CommandLine& command)
{
    if (!command.has("password"))
        return std::nullopt;
    return command.value("password");
}

} // namespace

bool Session::answerBackup(const CommandLine& command)
{
    if (auto unknown = command.unknownKeys({"list", "comment", "password"}); !unknown.empty())
        return send(refused(kCodeBadValue, "Unknown parameter " + unknown[0]));
    if (command.value("list").empty())
        return send(refused(kCodeBadValue, "No backup list"));
    std::optional<std::string> password = passwordOf(command);
    if (password && password->empty())
        return send(refused(kCodeBadValue, "Empty password"));
    std::optional<std::string> file;
    std::string why;
    {
        std::lock_guard lock(state_.storeMutex);
        file = makeBackup(*state_.store, config_, {command.value("list"), command.value("comment"), password}, &why);
    }
    if (!file)
        return send(refused(kCodeBadValue, why));
    return sendFile(*file, false);
}

bool Session::answerRestore(const CommandLine& command)
{
    if (auto unknown = command.unknownKeys({"list", "password", "refresh"}); !unknown.empty())
        return send(refused(kCodeBadValue, "Unknown parameter " + unknown[0]));
    if (command.value("list").empty())
        return send(refused(kCodeBadValue, "No restore list"));
    // Asked before receiveUpload, so a session without the right is refused before it sends a
    // file.
    if (!holdsRight("modify"))
        return send(needsModify());
    DecodedPayload payload;
    if (std::optional<bool> ended = receiveUpload(payload))
        return *ended;
    if (!payload.ok())
        return sendStatus(200, "Upload with CRC error");
    std::string why;
    // Read into a separate store first: a file that cannot be read leaves the current one as it
    // was.
    std::optional<Store> restored = readBackup(payload.content, config_, passwordOf(command), &why);
    if (!restored)
        return send(refused(kCodeBadValue, why));
    {
        std::lock_guard lock(state_.storeMutex);
        *state_.store = std::move(*restored);
    }
    return sendStatus(100, "Ok");
}

} // namespace appliance

#pragma once

// The handlers of the commands that change and read the configuration store.
// Each takes the commands of its area and leaves every other line to the
// next handler and, at last, to the fixtures.

#include "tests/appliance/Answer.h"
#include "tests/appliance/CommandLine.h"
#include "tests/appliance/Store.h"

#include <optional>
#include <string>

namespace appliance {

struct Request {
    const CommandLine& command;
    int commandVersion = 0;
    bool holdsModify = false;   // the session holds the modification right
};

// Detail codes of the store's refusals.
inline constexpr const char* kCodeBadValue = "00102A00";
inline constexpr const char* kCodeInUse = "00102800";
inline constexpr const char* kCodeCannotAdd = "00102900";
inline constexpr const char* kCodeUnknownName = "00102B00";
inline constexpr const char* kCodeNameTaken = "00102C00";
// The modification right: not among the user's rights, held by another
// session, taken over by another session, needed for a change.
inline constexpr const char* kCodeModifyNotAllowed = "02000900";
inline constexpr const char* kCodeModifyInUse = "02000A00";
inline constexpr const char* kCodeModifyTaken = "02000B00";
inline constexpr const char* kCodeNoModify = "02000C00";

// A refusal: one error status line.
inline AnswerLines refused(const char* code, const std::string& msg)
{
    return singleLine(200, code, msg);
}
inline AnswerLines done()
{
    return singleLine(100, kCodeOk, "Ok");
}
// The refusal of a change by a session without the modification right.
inline AnswerLines needsModify()
{
    return refused(kCodeNoModify, "Modify level needed");
}

// Hosts, networks and host groups, local and global.
std::optional<AnswerLines> answerObjectCommand(Store& store, const Request& request);

} // namespace appliance

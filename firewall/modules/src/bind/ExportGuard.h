#pragma once

// The boundary of a module library's export: nothing raised inside crosses
// it; a failure is logged under the library's name and reported as false.

#include "commonlib/IDebug.h"

#include <exception>
#include <functional>
#include <string>

class TFirewallSession;
class TSections;

template <class Run>
bool GuardedExport(const char* library, const char* name, Run run)
{
    try {
        return run();
    } catch (const std::exception& e) {
        DebugWriteLog(library, std::string(name) + ": " + e.what(), 0);
    } catch (...) {
        DebugWriteLog(library, std::string(name) + ": unknown error", 0);
    }
    return false;
}

// An export that runs a command builder made on the session it is lent;
// false without a session.
template <class Command, class Run>
bool GuardedCommand(const char* library, const char* name, TFirewallSession* session, Run run)
{
    return session && GuardedExport(library, name, [&] {
        Command command(session);
        return run(command);
    });
}

// A reader export: decode gets the sections of the session's last answer
// (TFirewallSession::LastAnswerSections); nothing without a session.
void GuardedDecode(const char* library, const char* name, TFirewallSession* session,
    const std::function<void(TSections& answer)>& decode);

#pragma once

// The boundary of a module library's export: nothing raised inside crosses
// it. A failure is written to the debug log under the library's name
// ("<export>: <what>"), shown to the user when the export opens a window, and
// the export answers its failure value (false, no object, 0 unless it names
// another).

#include <exception>
#include <functional>
#include <type_traits>

class TFirewallSession;
class TSections;

// What an export does with an exception it caught. window: whether the export
// opens a window; then the session's wait window (when a session is given) is
// hidden and the failure shown in an error box.
void ExportFailed(const char* library, const char* name, bool window, TFirewallSession* session, const char* what);

// Runs body; false when it raised (the failure handled by ExportFailed).
template <class Body>
bool RunGuarded(const char* library, const char* name, bool window, TFirewallSession* session, Body&& body)
{
    try {
        body();
        return true;
    } catch (const std::exception& e) {
        ExportFailed(library, name, window, session, e.what());
    } catch (...) {
        ExportFailed(library, name, window, session, "unknown error");
    }
    return false;
}

// An export without a window: run's result, or failure when it raised.
template <class R, class Run> R GuardedExport(const char* library, const char* name, R failure, Run&& run)
{
    R result = failure;
    RunGuarded(library, name, false, nullptr, [&] { result = run(); });
    return result;
}

// The same whose failure value is the empty value of run's result (false,
// null, 0; nothing for an export that answers nothing).
template <class Run> auto GuardedExport(const char* library, const char* name, Run&& run)
{
    using R = std::invoke_result_t<Run&>;
    if constexpr (std::is_void_v<R>)
        RunGuarded(library, name, false, nullptr, run);
    else
        return GuardedExport(library, name, R {}, run);
}

// An export that opens a window: as GuardedExport, and a failure is shown.
template <class R, class Run>
R GuardedWindow(const char* library, const char* name, TFirewallSession* session, R failure, Run&& run)
{
    R result = failure;
    RunGuarded(library, name, true, session, [&] { result = run(); });
    return result;
}

template <class Run> auto GuardedWindow(const char* library, const char* name, TFirewallSession* session, Run&& run)
{
    using R = std::invoke_result_t<Run&>;
    if constexpr (std::is_void_v<R>)
        RunGuarded(library, name, true, session, run);
    else
        return GuardedWindow(library, name, session, R {}, run);
}

// An export that runs a command builder made on the session it is lent;
// false without a session.
template <class Command, class Run>
bool GuardedCommand(const char* library, const char* name, TFirewallSession* session, Run run)
{
    return session && GuardedExport(library, name, [&] {
        Command command(session);
        return bool(run(command));
    });
}

// A reader export: decode gets the sections of the calling thread's last
// answer on the session, in an answer handler the one it is handed
// (TFirewallSession::LastAnswerSections); nothing without a session.
void GuardedDecode(const char* library, const char* name, TFirewallSession* session,
    const std::function<void(TSections& answer)>& decode);

#pragma once

#include <memory>

class QGuiApplication;
class QObject;
class QSocketNotifier;

namespace platform {

// The end of the desktop session (the session manager's commit request),
// SIGTERM, SIGINT and SIGHUP quit the program through its normal shutdown: every
// running event loop ends with 0, without the windows' close handling (which
// would ask the user). One per program; a second one, while the first lives,
// watches nothing.
class SessionEnd {
public:
    explicit SessionEnd(QGuiApplication& application);
    // SIGTERM, SIGINT and SIGHUP get their default action back.
    ~SessionEnd();
    SessionEnd(const SessionEnd&) = delete;
    SessionEnd& operator=(const SessionEnd&) = delete;

    // The main event loop; it ends at once, with 0, when the end of the
    // session, SIGTERM, SIGINT or SIGHUP came while only a window's own loop ran (a
    // message box before the main window is up), which that loop alone would
    // swallow.
    int exec();

private:
    void endLoops();

    std::unique_ptr<QObject> context_; // the receiver of the connections, gone first
    QSocketNotifier* notifier_ = nullptr;
    bool requested_ = false;
};

} // namespace platform

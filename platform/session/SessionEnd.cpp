#include "platform/session/SessionEnd.h"

#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>
#include <QTimer>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>
#include <utility>

namespace platform {

namespace {

// The signals that end the program through its normal shutdown: SIGTERM (the
// session's end, a service manager), SIGINT (Ctrl+C in the terminal that
// started it) and SIGHUP (that terminal closed), so that what the program
// made for its run (its runtime folder) goes as at any other end.
constexpr int kEndingSignals[] = {SIGTERM, SIGINT, SIGHUP};

// The signal handler writes one byte here; the event loop reads it.
int terminationPipe[2] = {-1, -1};

void onTerminationSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(terminationPipe[1], &byte, 1);
}

} // namespace

SessionEnd::SessionEnd(QGuiApplication& application)
    : context_(std::make_unique<QObject>())
{
    // The session manager asks whether the session may end: it may, and the
    // program quits through its normal shutdown.
    QObject::connect(&application, &QGuiApplication::commitDataRequest, context_.get(),
                     [this](QSessionManager&) { endLoops(); });
    if (terminationPipe[0] >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, terminationPipe) != 0)
        return;
    notifier_ = new QSocketNotifier(terminationPipe[0], QSocketNotifier::Read, context_.get());
    QObject::connect(notifier_, &QSocketNotifier::activated, context_.get(), [this] {
        char byte = 0;
        [[maybe_unused]] const ssize_t got = ::read(terminationPipe[0], &byte, 1);
        endLoops();
    });
    struct sigaction action = {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : kEndingSignals)
        sigaction(signal, &action, nullptr);
}

SessionEnd::~SessionEnd()
{
    context_.reset();
    if (!notifier_)
        return;
    for (const int signal : kEndingSignals)
        std::signal(signal, SIG_DFL);
    ::close(terminationPipe[0]);
    ::close(terminationPipe[1]);
    terminationPipe[0] = terminationPipe[1] = -1;
}

void SessionEnd::endLoops()
{
    requested_ = true;
    QCoreApplication::exit(0);
}

int SessionEnd::exec()
{
    // The loop still starts and ends at once, so that the program quits the
    // usual way (aboutToQuit and the clean-up of the windows).
    if (std::exchange(requested_, false))
        QTimer::singleShot(0, context_.get(), [] { QCoreApplication::exit(0); });
    const int exitCode = QCoreApplication::exec();
    requested_ = false;
    return exitCode;
}

} // namespace platform

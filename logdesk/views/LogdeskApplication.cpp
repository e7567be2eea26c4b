/*
 * Catches standard exceptions around the delivery of each event, so the event loop goes on after a
 * failing handler.
 */
#include "logdesk/views/LogdeskApplication.h"

#include "commonlib/ZelUtils.h"

#include <cstdio>

TLogdeskApplication::TLogdeskApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
}

bool TLogdeskApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        Report(error);
    }
    return false;
}

void TLogdeskApplication::Report(const std::exception& error)
{
    try {
        // An exception thrown by the handler itself must not leave notify: it is printed, and the
        // first error is then printed below as well.
        if (OnException) {
            OnException(error);
            return;
        }
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "*** Exception while reporting: %s %s\n", ClassNameOf(failure).c_str(), failure.what());
    }
    std::fprintf(stderr, "*** Exception: %s %s\n", ClassNameOf(error).c_str(), error.what());
}

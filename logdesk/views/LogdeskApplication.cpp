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
        if (OnException)
            OnException(error);
        else
            std::fprintf(stderr, "*** Exception: %s %s\n", ClassNameOf(error).c_str(), error.what());
    }
    return false;
}

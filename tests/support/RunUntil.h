#pragma once

// Runs the Qt event loop until a condition holds, for tests of code that
// answers through events (sockets, timers, posted messages).

#include <QCoreApplication>
#include <QElapsedTimer>

#include <functional>

// Whether done() held within ms milliseconds.
inline bool RunUntil(const std::function<bool()>& done, int ms = 5000)
{
    QElapsedTimer waited;
    waited.start();
    while (!done() && waited.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

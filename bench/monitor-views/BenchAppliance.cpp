/*
 * Turns asynchronous appliance work into blocking calls that report success as a bool. The refresh
 * and login helpers start an operation, then hand waitFor a condition that it polls between short
 * runs of the event loop.
 */
#include "bench/monitor-views/BenchAppliance.h"

#include "crosspgui/connection/ConnDispatcher.h"
#include "crosspgui/data/ClientDataTemplate.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

namespace BenchAppliance {

bool waitFor(const std::function<bool()>& done)
{
    QDeadlineTimer deadline(120000);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        // Leaves the processor to the decoder and connection threads.
        QThread::usleep(200);
    }
    return true;
}

bool refreshed(ClientDataTemplate* kind)
{
    // A null kind or a refused refresh gives false at once, without the two-minute wait.
    return kind && kind->forceRefreshInfos(true)
        && waitFor([&] { return kind->isFed() && !kind->isBusy() && !kind->isDecoding(); });
}

bool loggedIn(const QString& address, quint32 rights)
{
    bool authenticated = false;
    // Declared after the flag its slot writes to, so the connection ends before the flag goes
    // away.
    QObject receiver;
    const int id = ConnDispatcher::instance()->openConnection(address, "admin", "admin", rights, false);
    QObject::connect(ConnDispatcher::instance(), &ConnDispatcher::socketStateChanged, &receiver,
                     [&](int connection, QAbstractSocket::SocketState, Authentication_n::State auth) {
                         // Once set, the flag stays set whatever states follow; other connections'
                         // signals are ignored.
                         authenticated = authenticated || (connection == id && auth == Authentication_n::Authenticated);
                     });
    return waitFor([&] { return authenticated; });
}

} // namespace BenchAppliance

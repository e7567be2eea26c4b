/*
 * The single access point between the program's objects and the connections that FwConns holds.
 * Requests go down by connection number, and orders are checked and numbered here before they are
 * passed on. Events come back in posted batches, which customEvent() puts into the inbox and
 * deliver() turns into signals. createInstance() has to run first: instance() returns null before
 * it and again after destroyInstance().
 */
#include "crosspgui/connection/ConnDispatcher.h"

#include "crosspgui/connection/CommandValue.h"
#include "crosspgui/connection/FwConns.h"
#include "crosspgui/connection/SocketAutoReconnectPendingEvent.h"
#include "crosspgui/connection/SocketBytesReadEvent.h"
#include "crosspgui/connection/SocketBytesWrittenEvent.h"
#include "crosspgui/connection/SocketErrorEvent.h"
#include "crosspgui/connection/SocketEventBatch.h"
#include "crosspgui/connection/SocketFileWrittenEvent.h"
#include "crosspgui/connection/SocketIdChangeEvent.h"
#include "crosspgui/connection/SocketStateChangedEvent.h"
#include "crosspgui/common/TeardownSteps.h"

#include "commonlib/AnsiText.h"

#include <QPointer>

namespace {

std::unique_ptr<ConnDispatcher> theInstance;

} // namespace

void ConnDispatcher::createInstance(int programKind, const QString& programVersion, QThread::Priority priority)
{
    // While an instance exists, a further call changes nothing and its arguments are ignored.
    if (theInstance)
        return;
    theInstance.reset(new ConnDispatcher(programKind, programVersion, priority));
    setTeardownStep(TeardownStep::ConnectionDispatcher, &ConnDispatcher::destroyInstance);
}

ConnDispatcher* ConnDispatcher::instance()
{
    return theInstance.get();
}

void ConnDispatcher::destroyInstance()
{
    theInstance.reset();
}

ConnDispatcher::ConnDispatcher(int programKind, const QString& programVersion, QThread::Priority priority)
{
    // Queued connections, such as those of CommandManager, store signal arguments by meta type, so
    // the types are registered before FwConns exists and can cause any signal.
    qRegisterMetaType<TavrikResponse>();
    qRegisterMetaType<Authentication_n::State>();
    qRegisterMetaType<QAbstractSocket::SocketState>();
    qRegisterMetaType<QAbstractSocket::SocketError>();
    fwConns = std::make_unique<FwConns>(this, programKind, programVersion, priority);
}

ConnDispatcher::~ConnDispatcher() = default;

quint32 ConnDispatcher::nextOrderId()
{
    // The counter is unsigned and wraps: after 4294967295 comes 0, which is skipped because
    // callers read 0 as a refusal.
    if (++lastOrderId == 0)
        lastOrderId = 1;
    return lastOrderId;
}

int ConnDispatcher::openConnection(const QString& host, const QString& login, const QString& password,
                                   quint32 requestedLevel, bool autoReconnect)
{
    return fwConns->openConnection(host, login, password, requestedLevel, autoReconnect);
}

void ConnDispatcher::setLoginPreparation(std::function<void()> prepare)
{
    fwConns->setLoginPreparation(std::move(prepare));
}

void ConnDispatcher::closeConnection(int connId)
{
    fwConns->closeConnection(connId);
}

bool ConnDispatcher::isConnecting(int connId) const
{
    // The closing state counts neither as connecting here nor as connected in isConnected().
    const int state = fwConns->connectionState(connId);
    return state == QAbstractSocket::HostLookupState || state == QAbstractSocket::ConnectingState;
}

bool ConnDispatcher::isConnected(int connId) const
{
    return fwConns->connectionState(connId) == QAbstractSocket::ConnectedState;
}

void ConnDispatcher::disableAutoReconnect(int connId)
{
    fwConns->disableAutoReconnect(connId);
}

quint32 ConnDispatcher::sendCommand(int connId, const QString& command)
{
    // All checks come before the number is drawn, so a refused command uses up no order id. One
    // line feed at the end of the command is accepted.
    if (!isSafeCommandLine(command) || !AnsiLackedLetters(command).isEmpty() || !fwConns->acceptsOrders(connId))
        return 0;
    const quint32 id = nextOrderId();
    fwConns->sendCommand(connId, command, id);
    return id;
}

quint32 ConnDispatcher::sendFile(int connId, const QString& filePath, const QString& label)
{
    // A missing or empty file is still queued: the appliance that asked for
    // it waits for the end of the upload, which the connection sends.
    if (!isSafeCommandLine(label) || !fwConns->acceptsOrders(connId))
        return 0;
    const quint32 id = nextOrderId();
    fwConns->sendFile(connId, filePath, label, id);
    return id;
}

int ConnDispatcher::connectionCount(const QString& address) const
{
    return fwConns->connectionCount(address);
}

quint32 ConnDispatcher::requestedLevel(int connId) const
{
    return fwConns->requestedLevel(connId);
}

bool ConnDispatcher::hasUserLevel(int connId, quint32 mask) const
{
    // Every bit of the mask is required: level 0x14 with mask 0x5 leaves 0x4, so the result is
    // false. A mask of 0 is met by any level.
    return (fwConns->userLevel(connId) & mask) == mask;
}

quint32 ConnDispatcher::sessionLevel(int connId) const
{
    return fwConns->sessionLevel(connId);
}

void ConnDispatcher::setSessionLevel(int connId, quint32 mask)
{
    fwConns->setSessionLevel(connId, mask);
}

bool ConnDispatcher::hasLevel(int connId, quint32 mask) const
{
    // The same test as hasUserLevel(), but against the session level, which setSessionLevel() can
    // change.
    return (fwConns->sessionLevel(connId) & mask) == mask;
}

bool ConnDispatcher::isWaitingReconnection(int connId) const
{
    return fwConns->isWaitingReconnection(connId);
}

int ConnDispatcher::commandVersion(int connId) const
{
    return fwConns->commandVersion(connId);
}

QString ConnDispatcher::identity(int connId) const
{
    return fwConns->identity(connId);
}

QHostAddress ConnDispatcher::peerAddress(int connId) const
{
    return fwConns->peerAddress(connId);
}

void ConnDispatcher::setOrderTimeout(int milliseconds)
{
    // A static setting of FwConns: it takes no connection number, unlike setKeepAlive().
    FwConns::setOrderTimeout(milliseconds);
}

void ConnDispatcher::setKeepAlive(int connId, bool enabled)
{
    fwConns->setKeepAlive(connId, enabled);
}

void ConnDispatcher::customEvent(QEvent* event)
{
    if (int(event->type()) != SocketEventBatch::Type) {
        QObject::customEvent(event);
        return;
    }
    // The events are moved out of the batch because Qt deletes a posted event once its handler
    // returns, while the inbox may keep them longer.
    for (std::unique_ptr<CustomSocketEvent>& next : static_cast<SocketEventBatch*>(event)->events())
        inbox.push_back(std::move(next));
    // A slot may run an event loop of its own (a wait for an answer, a box):
    // the batches that loop takes are delivered after what is left of this
    // one, so every event still comes in the order it was posted.
    const QPointer<ConnDispatcher> self(this);
    // self turns null when a slot destroys the dispatcher. It is tested before inbox, which is a
    // member and would be gone too.
    while (self && !inbox.empty()) {
        // Taken out and popped before delivery, so that a nested call goes on with the next event.
        // With A and B in the inbox, a slot of A that runs a loop receiving C sees B, then C,
        // delivered there; the outer loop then finds the inbox empty. The local pointer keeps A
        // alive until its delivery returns.
        const std::unique_ptr<CustomSocketEvent> next = std::move(inbox.front());
        inbox.pop_front();
        deliver(*next);
    }
}

// Each cast relies on type() naming the event's real class, so a new type needs its own case with
// the matching cast; a type without one is dropped silently.
void ConnDispatcher::deliver(const CustomSocketEvent& event)
{
    const int connId = event.connId();
    switch (int(event.type())) {
    case CustomSocketEvent::StateChanged: {
        const auto& e = static_cast<const SocketStateChangedEvent&>(event);
        emit socketStateChanged(connId, QAbstractSocket::SocketState(e.socketState()),
                                Authentication_n::State(e.authState()));
        break;
    }
    case CustomSocketEvent::Error:
        emit socketError(connId,
                         QAbstractSocket::SocketError(static_cast<const SocketErrorEvent&>(event).socketError()));
        break;
    case CustomSocketEvent::IdChange:
        emit socketIdChange(connId, static_cast<const SocketIdChangeEvent&>(event).newConnId());
        break;
    case CustomSocketEvent::AutoReconnectPending:
        emit socketAutoReconnectPending(connId, static_cast<const SocketAutoReconnectPendingEvent&>(event).seconds());
        break;
    case CustomSocketEvent::ReadyRead:
        // This event only announces an answer; the answer itself is fetched from FwConns, which
        // hands over ownership. When none is there, nothing is emitted. The response lives until
        // the signal returns, and queued receivers get their own copy.
        if (std::unique_ptr<TavrikResponse> answer = fwConns->takeAnswer(connId))
            emit commandResponse(connId, *answer);
        break;
    case CustomSocketEvent::BytesRead: {
        const auto& e = static_cast<const SocketBytesReadEvent&>(event);
        emit socketBytesRead(connId, e.bytes(), e.file());
        break;
    }
    case CustomSocketEvent::FileWritten: {
        const auto& e = static_cast<const SocketFileWrittenEvent&>(event);
        emit socketFileWritten(connId, e.bytes(), e.totalBytes());
        break;
    }
    case CustomSocketEvent::BytesWritten:
        emit socketBytesWritten(connId, static_cast<const SocketBytesWrittenEvent&>(event).bytes());
        break;
    }
}

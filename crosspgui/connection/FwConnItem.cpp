/*
 * Runs one appliance connection as a queue of orders taken one at a time. enqueue puts a command
 * in the queue together with the read of its answer, and process moves the order in hand one step
 * per turn, leaving it for a later turn when the socket is not ready. The login uses the same
 * queue: each answer is followed by a login step that checks it and queues the next command. Bytes
 * pass through the Qt socket until the appliance has answered the proof, then through the
 * protected stream on the same descriptor. States, errors and answers leave through the owner.
 */
#include "crosspgui/connection/FwConnItem.h"

#include "crosspgui/common/Crc32.h"
#include "crosspgui/common/IniFile.h"
#include "crosspgui/connection/AnswerClass.h"
#include "crosspgui/common/CommLog.h"
#include "crosspgui/connection/CommandValue.h"
#include "crosspgui/connection/FwConnCmdOrder.h"
#include "crosspgui/connection/FwConnConnectOrder.h"
#include "crosspgui/connection/FwConnUploadFileOrder.h"
#include "crosspgui/connection/FwConns.h"
#include "crosspgui/connection/SocketErrorEvent.h"

#include "commonlib/AnsiField.h"
#include "commonlib/AnsiText.h"
#include "platform/HostAddress.h"
#include "securechannel/cipher.h"
#include "securechannel/fwcrypto.h"
#include "securechannel/str.h"

#include <QHostAddress>
#include <QNetworkProxy>
#include <QTcpSocket>

#include <openssl/crypto.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <cstdlib>

#include <sys/socket.h>

namespace {

constexpr qint64 PlainReadSize = 512;
// What the socket keeps of the bytes not read yet, before the login ends.
constexpr qint64 PlainBufferSize = 65536;
// What one answer may hold: a status line, and the whole answer (downloads
// of the console window included), so that an appliance that never ends an
// answer cannot take all memory.
constexpr qsizetype MaxStatusLine = qsizetype(1) << 20;
constexpr qsizetype MaxAnswerBytes = qsizetype(64) << 20;
// Until the login has ended an answer is the greeting or a login step, a few
// KiB: a host that sends more is left at this much, so that hosts answering
// without end hold little memory each however many the monitor watches.
constexpr qsizetype MaxLoginAnswerBytes = qsizetype(64) << 10;
// A full line takes 12160 bytes of the file. Base64 writes 4 characters for each started group of
// 3 bytes, so 4054 groups give 16216 characters, and the line feed makes 16217 bytes to send.
constexpr qint64 UploadLineBytes = 12160;
constexpr int SrpBufferSize = 344;
// 24 bytes make exactly 32 base64 characters without padding; with the closing NUL they fill the
// 33-byte text buffer of startLogin.
constexpr int NonceBytes = 24;
const QString ResultSection = QStringLiteral("RESULT");

enum Direction { Read = 0, Write = 1, Other = 2 };

// The protocol code of a "Protocol" value: "2" to "4" give 1 to 3; the
// protected stream is started with the version number itself.
int protocolCode(const QString& value)
{
    if (value == QLatin1String("2"))
        return 1;
    if (value == QLatin1String("3"))
        return 2;
    if (value == QLatin1String("4"))
        return 3;
    // An absent or unknown version gives 0, on which startLogin ends the login.
    return 0;
}

// A missing key gives an empty string, so the login steps test for emptiness or let the later
// check of the value fail.
QString resultValue(const IniFile& body, const char* key)
{
    return body.getString(ResultSection, QString::fromLatin1(key), QString());
}

// The socket error code of a line-client error.
int socketErrorOf(uint32_t channelError)
{
    switch (channelError) {
    case TCPC_ERROR_EOF:
        return QAbstractSocket::RemoteHostClosedError;
    case TCPC_ERROR_SOCKET:
    case TCPC_ERROR_LISTEN:
        return QAbstractSocket::SocketAccessError;
    case TCPC_ERROR_PSTREAM:
    case TCPC_ERROR_BAD_UTF8:
        return QAbstractSocket::SocketResourceError;
    case TCPC_ERROR_TIMEOUT:
        return QAbstractSocket::SocketTimeoutError;
    default:
        return QAbstractSocket::UnknownSocketError;
    }
}

// Both the status number and the code must be present. The framer may not have met them in the
// first chunk, so readAnswer asks again after each one.
bool isDownload(const TavrikResponse& response)
{
    return response.containsNumber(AnswerClass::OkBody) && response.containsCode(QStringLiteral("00a01c00"));
}

} // namespace

void FwConnItem::TcpcFree::operator()(tcpc_t* conn) const
{
    if (!conn)
        return;
    conn->socket = -1;   // the descriptor belongs to the Qt socket
    tcpc_free(conn);
}

FwConnItem::FwConnItem(FwConns* owner)
    : owner(owner)
    , socket(new QTcpSocket(this))
{
    // The appliance is reached directly, even when the application has a proxy set.
    socket->setProxy(QNetworkProxy::NoProxy);
    // The positive size also marks the plain phase: isRawMode takes a negative size as the sign
    // that the item reads the descriptor itself.
    socket->setReadBufferSize(PlainBufferSize);
    secureLink.tcpc.reset(tcpc_new());
    connect(socket, &QAbstractSocket::errorOccurred, this, &FwConnItem::error);
    connect(socket, &QAbstractSocket::stateChanged, this, &FwConnItem::stateChanged);
    // Bytes read or sent before the protected stream starts: the item's next turn goes on with them.
    connect(socket, &QIODevice::readyRead, this, [this] { this->owner->socketActivated(this); });
    connect(socket, &QIODevice::bytesWritten, this, [this] { this->owner->socketActivated(this); });
    idleTimer.start();
}

// The signals are cut first, because abort changes the socket's state and would call back into an
// item that is being destroyed. The descriptor is unwatched before abort closes it.
FwConnItem::~FwConnItem()
{
    socket->disconnect(this);
    stopWatching();
    socket->abort();
}

// Only logs and passes the error on; lastError and the time of the disconnection are set through
// recordError.
void FwConnItem::error(QAbstractSocket::SocketError socketError)
{
    log(Other, QStringLiteral("error ( QAbstractSocket::SocketError se ) %1").arg(int(socketError)));
    owner->error(socketError, this);
}

void FwConnItem::stateChanged(QAbstractSocket::SocketState socketState)
{
    log(Other,
        QStringLiteral("FwConnItem::stateChanged ( QAbstractSocket::SocketState socketState ) %1")
            .arg(int(socketState)));
    // The descriptor is going away: stop watching it before the next turn.
    if (socketState == QAbstractSocket::ClosingState || socketState == QAbstractSocket::UnconnectedState)
        stopWatching();
    // Commands and answers are small: each goes out at once.
    if (socketState == QAbstractSocket::ConnectedState)
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    // m_socketState is not set here but by setSocketState, so the recorded state can differ from
    // the socket's own for a while.
    owner->stateChanged(socketState, this);
}

// ----- orders

void FwConnItem::enqueue(std::unique_ptr<FwConnCommonOrder> order)
{
    using Order = FwConnCommonOrder;
    const int kind = order->kind();
    // A close that comes while the connection is being opened or logged in cannot wait behind the
    // login's orders. The queue is emptied, the order in hand is marked done, and a Close order of
    // the item's own comes next. Automatic reconnection is switched off with it.
    if (kind == Order::Close &&
        (m_socketState == QAbstractSocket::HostLookupState || m_socketState == QAbstractSocket::ConnectingState ||
         (m_socketState == QAbstractSocket::ConnectedState && m_authState == Authentication_n::Authenticating))) {
        order.reset();
        dropQueuedOrders();
        orders.push_back(std::make_unique<Order>(m_connId, Order::Close, 0, true));
        if (current)
            current->markDone();
        m_autoReconnect = false;
        closing = true;
        return;
    }
    // A waiting close or "QUIT" is the last thing the connection does: whatever comes after it is
    // refused, a second close included, and the refused order is destroyed on return.
    for (const auto& queued : orders) {
        if (queued->kind() == Order::Close)
            return;
        if (queued->kind() == Order::Command && static_cast<FwConnCmdOrder*>(queued.get())->isQuit())
            return;
    }
    // The flag still refuses new orders once "QUIT" has left the queue and the loop above no
    // longer finds it. A close gets through, so the socket can still be shut.
    if (closing && kind != Order::Close)
        return;
    // "QUIT" overtakes the orders still waiting but not an answer still owed to a command already
    // sent. It is then queued below like any command.
    if (kind == Order::Command && static_cast<FwConnCmdOrder*>(order.get())->isQuit()) {
        closing = true;
        dropQueuedOrders();
    }
    switch (kind) {
    // On a connection that is not being opened or logged in, a close is not queued at all: the
    // socket is told to disconnect at once, and the reconnection is switched off so that the end
    // is not followed by a new attempt.
    case Order::Close:
        order.reset();
        m_autoReconnect = false;
        socket->disconnectFromHost();
        return;
    // One command can become three orders in a row: the send, the read of its answer and, during
    // the login, the step that judges this answer. The last two have the send as parent. With
    // "VERSION" as the first login command the queue holds Command, ReadAnswer, LoginStep.
    case Order::Command:
    case Order::FileUpload:
    case Order::KeepAlive: {
        FwConnCommonOrder* sent = order.get();
        orders.push_back(std::move(order));
        if (sent->expectsAnswer()) {
            orders.push_back(std::make_unique<Order>(m_connId, Order::ReadAnswer, sent->orderId(), true,
                                                     sent->protectAfterAnswer(), sent));
            if (m_authState == Authentication_n::Authenticating)
                orders.push_back(std::make_unique<Order>(m_connId, Order::LoginStep, 0, false, false, sent));
        }
        return;
    }
    default:
        orders.push_back(std::move(order));
        return;
    }
}

// Empties the queue of what has not begun, but keeps what belongs to a command already begun, so
// that its answer is not left in the stream for the next command to take as its own.
void FwConnItem::dropQueuedOrders()
{
    // The walk goes from back to front because children stand behind their parent. Were the parent
    // erased first, its end would clear the child's parent pointer, and the read order would look
    // like one whose command was already sent and be kept.
    for (auto it = orders.end(); it != orders.begin();) {
        --it;
        FwConnCommonOrder* order = it->get();
        if (order->connId() != m_connId || order->stage() != FwConnCommonOrder::Queued)
            continue;
        // A read order without a parent is one whose command was sent and destroyed: its answer is
        // still on the way.
        FwConnCommonOrder* parent = order->parentOrder();
        if (order->kind() == FwConnCommonOrder::ReadAnswer && !parent)
            continue;
        // The parent is already running or done, so its read order must stay behind it.
        if (parent && parent->stage() != FwConnCommonOrder::Queued)
            continue;
        it = orders.erase(it);
    }
}

// Does one turn: starts the next order, or goes on with the one in hand, then applies the time-out
// and removes a finished order. An order can start and finish in the same turn; otherwise it stays
// in current until a later one.
void FwConnItem::process()
{
    using Order = FwConnCommonOrder;
    if (!current) {
        if (orders.empty()) {
            if (isRawMode() && readActivated) {
                if (peerHasClosed()) {
                    endConnection(QAbstractSocket::RemoteHostClosedError);
                    return;
                }
                // Bytes nobody asked for wait for the next order, without waking the thread meanwhile.
                if (watchedFd >= 0 && !watchSocket(false, watchingWrite))
                    return;
            }
            // Nothing is queued here, so this is the only place where a keep-alive is made; it is
            // sent on the item's next turn, not on this one.
            if (keepAliveDue())
                checkKeepAlive();
            return;
        }
        auto next = orders.begin();
        if (awaitingUpload) {
            // After a "102" the appliance reads the file, or "." for none: an
            // order of another caller queued meanwhile would be taken for
            // the file's first line, so it waits until the upload is over.
            next = std::find_if(orders.begin(), orders.end(), [](const std::unique_ptr<FwConnCommonOrder>& order) {
                if (order->kind() == Order::FileUpload || order->kind() == Order::Close)
                    return true;
                const auto* command = dynamic_cast<const FwConnCmdOrder*>(order.get());
                return command && command->command() == QLatin1String(".");
            });
            if (next == orders.end())
                return;
            // Its answer is read before any order queued in front of it is
            // sent, or that order would be given this answer.
            const FwConnCommonOrder* taken = next->get();
            // The upload and its read order move to the front, and the others keep their order.
            // With A, read A, ".", read "." waiting, the queue becomes ".", read ".", A, read A.
            std::stable_partition(orders.begin(), orders.end(), [taken](const std::unique_ptr<FwConnCommonOrder>& order) {
                return order.get() == taken || order->parentOrder() == taken;
            });
            next = orders.begin();
        }
        // The order leaves the queue while it runs, so orders holds just what waits behind it, and
        // dropQueuedOrders does not touch it.
        current = std::move(*next);
        awaitingUpload = false;
        orders.erase(next);
        current->start();
        // A keep-alive's answer waits in the socket for the thread's next
        // sweep, which reads it with those of the other connections: the
        // thread does not wake for each one.
        quietAnswer = current->kind() == Order::ReadAnswer && currentOrderKind == Order::KeepAlive && orders.empty();
        if (watchedFd >= 0 && !watchSocket(!quietAnswer, watchingWrite))
            return;
        switch (current->kind()) {
        case Order::Connect:
            startConnect();
            break;
        case Order::Close:
            startClose();
            break;
        // A login step finishes in the turn that starts it, so the switch for orders in hand below
        // has no case for it.
        case Order::LoginStep:
            loginStep();
            break;
        case Order::Command:
        case Order::KeepAlive:
            writeCommand(true);
            break;
        case Order::ReadAnswer:
            readAnswer();
            break;
        case Order::FileUpload:
            startUpload();
            break;
        default:
            log(Other, QStringLiteral("m_currentOrder id: %1").arg(current->connId()));
            break;
        }
    } else {
        switch (current->kind()) {
        case Order::Connect:
            continueConnect();
            break;
        case Order::Close:
            continueClose();
            break;
        case Order::Command:
        case Order::KeepAlive:
            writeCommand(false);
            break;
        case Order::ReadAnswer:
            readAnswer();
            break;
        case Order::FileUpload:
            continueUpload();
            break;
        default:
            break;
        }
    }
    if (!current)
        return;

    // The deadline counts from start, not from the last byte moved. An order that became done in
    // this same turn is not timed out.
    if (current->stage() != Order::Done && current->elapsedMs() >= FwConns::orderTimeout()) {
        markDisconnected();
        // The read order of the timed-out command is erased by hand, as dropQueuedOrders keeps the
        // children of an order that is no longer queued.
        FwConnCommonOrder* timedOut = current.get();
        for (auto it = orders.begin(); it != orders.end();)
            it = (*it)->parentOrder() == timedOut ? orders.erase(it) : it + 1;
        current->markDone();
        lastError = QAbstractSocket::SocketTimeoutError;
        owner->postError(m_connId, QAbstractSocket::SocketTimeoutError);
        dropQueuedOrders();
        socket->disconnectFromHost();
    }

    if (current && current->stage() == Order::Done) {
        const bool endsSession = current->kind() == Order::ReadAnswer && sessionEndRead;
        // The mark is cleared for each finished order, so an answer that ended the session cannot
        // close a later one.
        sessionEndRead = false;
        // The finished order is destroyed before the close is queued. Its end also clears the
        // parent pointer in the read order and login step that follow it.
        current.reset();
        if (endsSession)
            enqueueClose();
        // The idle time for the keep-alive counts from the end of the last order, whatever its
        // kind.
        idleTimer.restart();
    }
}

// Tells the thread how long this item can be left alone, in milliseconds: 0 asks for a turn now,
// and -1 means that no time is set because nothing is queued or in hand.
qint64 FwConnItem::nextTurnMs() const
{
    using Order = FwConnCommonOrder;
    constexpr qint64 DeferredEventPollMs = 10;
    if (!deferredEvents.empty())
        return DeferredEventPollMs;
    if (!current) {
        // The keep-alive goes at the first sweep after the idle time, a
        // second later at most, with every other one due by then: the sends
        // of a fleet come together however their idle times are spread.
        return orders.empty() ? -1 : 0;
    }
    // An order marked done still needs a turn, in which process removes it and lets the next one
    // start.
    bool ready = current->stage() == Order::Done;
    switch (current->kind()) {
    case Order::Command:
    case Order::KeepAlive:
    case Order::FileUpload:
        ready = ready || readyToWrite();
        break;
    case Order::ReadAnswer:
        ready = ready || readyToRead();
        break;
    case Order::Connect:
        ready = ready || m_socketState == QAbstractSocket::ConnectedState;
        break;
    case Order::Close:
        ready = ready || m_socketState == QAbstractSocket::UnconnectedState ||
                socket->state() == QAbstractSocket::UnconnectedState;
        break;
    default:
        break;
    }
    // Until the socket is ready the item needs no turn before the order's deadline. With a
    // time-out of 30000 ms and 12000 ms gone, the result is 18000; past the deadline it is 0, not
    // a negative number that would read as no time set.
    return ready ? 0 : std::max<qint64>(0, FwConns::orderTimeout() - current->elapsedMs());
}

// Used by the login for its own commands: they carry order id 0, which the dispatcher never gives
// to a caller.
void FwConnItem::enqueueCommand(const QString& command, bool protectAfterAnswer)
{
    enqueue(std::make_unique<FwConnCmdOrder>(m_connId, command, FwConnCommonOrder::Command, 0, true,
                                             protectAfterAnswer));
}

void FwConnItem::enqueueClose()
{
    enqueue(std::make_unique<FwConnCommonOrder>(m_connId, FwConnCommonOrder::Close, 0, true));
}

bool FwConnItem::keepAliveDue() const
{
    // While the appliance waits for a file (after a "102"), a "NOP" would be
    // taken for the file's first line: the next order is the caller's.
    return m_keepAlive && m_authState == Authentication_n::Authenticated && !awaitingUpload;
}

// The idle time must be exceeded, not just reached. The order expects an answer, so a read order
// is queued behind the "NOP".
void FwConnItem::checkKeepAlive()
{
    if (idleTimer.elapsed() > FwConns::keepAliveIdle())
        enqueue(std::make_unique<FwConnCmdOrder>(m_connId, QStringLiteral("NOP"), FwConnCommonOrder::KeepAlive, 0,
                                                 true));
}

// Takes over the order's data as the item's own, as the login steps need the login, password and
// rights after the order is gone. The connection itself is only begun here; continueConnect sees
// its end.
void FwConnItem::startConnect()
{
    auto* order = static_cast<FwConnConnectOrder*>(current.get());
    m_connId = order->connId();
    m_host = order->host();
    m_login = order->login();
    m_password = order->password();
    m_requestedLevel = order->requestedLevel();
    m_autoReconnect = order->autoReconnect();
    // A reconnection counts as armed from the start, so that a failed attempt also records its
    // time. A first connection is armed only when its login succeeds.
    reconnectArmed = order->reconnection();
    // The login and the password travel as the page's bytes, as in the
    // console: one that the page cannot carry is refused before the
    // appliance is reached, and no automatic reconnection tries it again.
    if (!LoginRefusal(m_login, m_password).empty()) {
        m_autoReconnect = false;
        endConnection(FwConns::LoginTextRefused);
        return;
    }
    // The address reached is the one the text reads as in every program of
    // the suite; a text that is neither an address nor a host name is
    // refused before any look-up.
    const QByteArray text = m_host.toUtf8();
    uint32_t address = 0;
    switch (platform::readHostText(std::string_view(text.constData(), size_t(text.size())), address)) {
    case platform::HostText::Dotted:
        socket->connectToHost(QHostAddress(address), Port, QIODevice::ReadWrite);
        break;
    case platform::HostText::Name:
        socket->connectToHost(m_host, Port, QIODevice::ReadWrite);
        break;
    case platform::HostText::Refused:
        log(Other, QString::fromStdString(platform::notAHostMessage(std::string_view(text.constData(),
                                                                                     size_t(text.size())))));
        // No look-up was begun, so the item reports the error itself, with the code Qt gives for a
        // host it cannot find.
        endConnection(QAbstractSocket::HostNotFoundError);
        break;
    }
}

// Waits for the recorded state, which setSocketState changes. The login step queued here has no
// answer to judge: it is the one that sends the first "VERSION".
void FwConnItem::continueConnect()
{
    if (m_socketState != QAbstractSocket::ConnectedState)
        return;
    orders.push_back(std::make_unique<FwConnCommonOrder>(m_connId, FwConnCommonOrder::LoginStep, 0, true));
    current->markDone();
}

// A connected socket is closed in the orderly way, which lets Qt send what it still holds. One
// that is being looked up or connected is aborted, as it has nothing to finish.
void FwConnItem::startClose()
{
    dropQueuedOrders();
    if (socket->state() == QAbstractSocket::ConnectedState)
        socket->disconnectFromHost();
    else if (socket->state() != QAbstractSocket::UnconnectedState)
        socket->abort();
}

// Either state is enough: the recorded one may not have followed the socket yet, and waiting for
// it alone could hold the order until its time-out.
void FwConnItem::continueClose()
{
    if (m_socketState == QAbstractSocket::UnconnectedState || socket->state() == QAbstractSocket::UnconnectedState)
        current->markDone();
}

// ----- reading and writing

bool FwConnItem::isRawMode() const
{
    // The size becomes negative in answerProof and the constructor sets it positive, so it serves
    // as the flag for who reads the descriptor.
    return socket->readBufferSize() < 0;
}

bool FwConnItem::readyToWrite() const
{
    // In the plain phase the Qt socket must have passed on its whole buffer before more is
    // written. In the protected phase the flag tells whether the descriptor can take bytes.
    return isRawMode() ? writeActivated : socket->bytesToWrite() == 0;
}

bool FwConnItem::readyToRead() const
{
    // A record already taken in from the descriptor does not make it readable again, so the
    // stream's own buffer is asked as well; otherwise the end of an answer could wait there
    // unnoticed.
    return isRawMode() ? readActivated || tcpc_buffered(secureLink.tcpc.get()) : socket->bytesAvailable() > 0;
}

bool FwConnItem::hasDataAvailable() const
{
    return !isRawMode() && socket->bytesAvailable() > 0;
}

bool FwConnItem::isReading() const
{
    return current && current->kind() == FwConnCommonOrder::ReadAnswer;
}

// Returns the number of bytes taken, 0 when a full socket took none, and -1 when the connection
// was ended here. Callers must keep the rest for a later turn and touch nothing more after -1.
qint64 FwConnItem::sendBytes(const QByteArray& bytes)
{
    if (!secureLink.protectedStream)
        return socket->write(bytes);
    // Writing counts as blocked until this attempt shows otherwise, and a watch left from an
    // earlier partial write is taken off.
    writeActivated = false;
    if (watchedFd >= 0 && !watchSocket(watchingRead, false))
        return -1;
    const ssize_t written = tcpc_write(secureLink.tcpc.get(), bytes.constData(), size_t(bytes.size()));
    if (!checkChannelError())
        return -1;
    // A socket that took everything can take the next write at once; only a
    // full one is watched until it drains, so an idle item costs no wake-ups.
    if (written == bytes.size())
        writeActivated = true;
    else if (watchedFd >= 0 && !watchSocket(watchingRead, true))
        return -1;
    // A negative result that passed checkChannelError means only that the socket would have
    // blocked, so it is reported as nothing written.
    return written < 0 ? 0 : written;
}

bool FwConnItem::peerHasClosed()
{
    // Nothing is read while idle: a readable socket with no byte to peek at
    // and no record taken in from it has been closed by the appliance.
    readActivated = false;
    // The byte is peeked at, so it stays in the socket for the next reader. A result of 0 is the
    // end of the stream; -1, as when nothing has arrived, does not count as closed.
    char byte;
    return !tcpc_buffered(secureLink.tcpc.get()) &&
           ::recv(int(socket->socketDescriptor()), &byte, 1, MSG_PEEK | MSG_DONTWAIT) == 0;
}

// A stream that would block is in order and gives true. Any other error ends the connection, and
// the caller must stop at false.
bool FwConnItem::checkChannelError()
{
    const uint32_t channelError = secureLink.tcpc->error;
    if (channelError == TCPC_ERROR_NO_ERROR || channelError == TCPC_ERROR_EAGAIN)
        return true;
    endConnection(socketErrorOf(channelError));
    return false;
}

// The common end for errors found by the item itself. The order in hand is only marked done, not
// destroyed, because callers further up still use it; process removes it.
void FwConnItem::endConnection(int socketError)
{
    lastError = socketError;
    markDisconnected();
    if (current)
        current->markDone();
    owner->postError(m_connId, socketError);
    dropQueuedOrders();
    socket->disconnectFromHost();
}

// Called with first set when the order starts, then without it for as long as bytes remain. The
// order is done when its last byte is taken; the answer belongs to the read order behind it.
void FwConnItem::writeCommand(bool first)
{
    if (!readyToWrite())
        return;
    auto* order = static_cast<FwConnCmdOrder*>(current.get());
    if (first) {
        // The text and kind outlive this order: readAnswer stamps them on the answer, and process
        // uses the kind to recognise the answer of a keep-alive.
        currentCommandText = order->command();
        currentOrderKind = order->kind();
        if (owner->commLogActive())
            log(Write, currentCommandText.trimmed());
        QString line = currentCommandText;
        // The appliance reads line by line, so a line feed is added unless the command brought
        // one: "NOP" goes out as 4 bytes.
        if (!line.endsWith(QLatin1Char('\n')))
            line += QLatin1Char('\n');
        // The protocol is the page's 8-bit text: the dispatcher took only
        // lines whose every letter the page holds.
        order->data() = QByteArray::fromStdString(QStringToAnsi(line));
    }
    const qint64 written = sendBytes(order->data());
    if (written < 0)
        return;
    if (written > 0) {
        owner->postBytesWritten(m_connId, written);
        // Only the unsent tail is kept. If 3 of the 4 bytes of "NOP" and its line feed were taken,
        // 1 byte remains and the order stays in hand.
        order->data().remove(0, written);
    }
    if (order->data().isEmpty())
        order->markDone();
}

// Takes one chunk per turn, adds it to readBuffer and asks the framer whether the answer is
// complete. Until it is, the order stays in hand and the next turn goes on from the same buffer.
void FwConnItem::readAnswer()
{
    // An order queued behind a keep-alive does not wait for the sweep.
    if (quietAnswer && !orders.empty() && !hearAnswer())
        return;
    // A quiet answer is tried without a sign from the socket, because reading is not watched
    // meanwhile; if nothing has come, the read just returns.
    if (!readyToRead() && !quietAnswer)
        return;
    QByteArray chunk;
    if (secureLink.protectedStream) {
        // The read notifier stays on while an answer is read: each switch
        // costs the event dispatcher a walk over every watched socket.
        readActivated = false;
        // The chunk has room for one whole record of the protected stream and is cut afterwards to
        // the bytes really read.
        chunk.resize(pstream_record_size(secureLink.tcpc->pstream));
        const ssize_t n = tcpc_read(secureLink.tcpc.get(), chunk.data(), size_t(chunk.size()));
        chunk.resize(n > 0 ? n : 0);
        if (n <= 0) {
            // No bytes and no error mean that the appliance closed. The stream reports no error
            // for this, so one is set here for checkChannelError to end the connection as closed
            // by the remote host.
            if (n == 0 && secureLink.tcpc->error == TCPC_ERROR_NO_ERROR)
                secureLink.tcpc->error = TCPC_ERROR_EOF;
            checkChannelError();
            return;
        }
    } else {
        chunk = socket->read(PlainReadSize);
        if (chunk.isEmpty())
            return;
    }

    // An empty buffer marks the start of a new answer, so the buffer must be cleared whenever an
    // answer ends, or the next one would be added to it.
    if (readBuffer.isEmpty()) {
        responseInProgress = std::make_unique<TavrikResponse>();
        current->setResponse(responseInProgress.get());
        framer.reset();
        downloadAnnounced = false;
    }
    readBuffer += chunk;
    const bool complete = framer.isComplete(readBuffer, *responseInProgress);
    const bool loggedIn = m_authState == Authentication_n::Authenticated;
    // Before the login has ended both limits are 65536 bytes; afterwards a line may hold 1048576
    // and the answer 67108864. They are applied only to an answer that is still open, so one
    // completed by its last chunk is accepted.
    const qsizetype answerLimit = loggedIn ? MaxAnswerBytes : MaxLoginAnswerBytes;
    const qsizetype lineLimit = loggedIn ? MaxStatusLine : MaxLoginAnswerBytes;
    if (!complete && (readBuffer.size() > answerLimit || framer.openLineLength(readBuffer.size()) > lineLimit)) {
        log(Other, QStringLiteral("The answer holds more than %1 bytes, or a status line more than %2: the "
                                  "connection ends")
                       .arg(answerLimit)
                       .arg(lineLimit));
        readBuffer.clear();
        endConnection(QAbstractSocket::SocketResourceError);
        return;
    }
    const bool file = isDownload(*responseInProgress);
    // The first sight of a download is announced once with 0 bytes, ahead of the chunk that showed
    // it, so that the receiver knows of the file before its bytes are counted.
    if (file && !downloadAnnounced) {
        downloadAnnounced = true;
        owner->postBytesRead(m_connId, 0, true);
    }
    owner->postBytesRead(m_connId, chunk.size(), file);
    if (!complete)
        return;

    if (owner->commLogActive())
        log(Read, AnsiToQString(std::string_view(readBuffer.constData(), size_t(readBuffer.size()))));
    current->markDone();
    current->setResponse(nullptr);
    // The answer gets the text and kind of the command that was sent and the order id that the
    // read order took from it, so that the caller can match the two.
    responseInProgress->setCommandText(currentCommandText);
    responseInProgress->setOrderId(current->orderId());
    responseInProgress->setType(currentOrderKind);
    sessionEndRead = responseInProgress->isSessionEnd();
    // Set for a "102" answer; from here process lets only an upload, a "." or a close go next.
    awaitingUpload = responseInProgress->isUploadRequest();
    responses.push_back(std::move(responseInProgress));
    currentCommandText.clear();
    readBuffer.clear();
    // Only the login's proof asks for this. Its answer is still plain text, and everything sent or
    // read after it goes through the protected stream.
    if (current->protectAfterAnswer())
        secureLink.protectedStream = true;
    // While the login is running the answer is not announced: the login step queued behind this
    // order takes it from responses.
    if (m_authState == Authentication_n::NotAuthenticated || m_authState == Authentication_n::Authenticated)
        owner->postReadyRead(m_connId);
    // Idle again: an appliance that closes is heard at once.
    if (quietAnswer)
        hearAnswer();
}

// Watches for reading again after a quiet answer. False means that the watch failed and the
// connection was ended.
bool FwConnItem::hearAnswer()
{
    quietAnswer = false;
    return watchedFd < 0 || watchSocket(true, watchingWrite);
}

// Sends the header with format and checksum; the lines of the file follow in continueUpload. The
// label takes the place of the command text on the answer.
void FwConnItem::startUpload()
{
    if (!readyToWrite())
        return;
    auto* order = static_cast<FwConnUploadFileOrder*>(current.get());
    currentCommandText = order->label();
    currentOrderKind = FwConnCommonOrder::FileUpload;
    QFile& file = order->file();
    log(Write, QStringLiteral("File upload: %1").arg(file.fileName()));
    // The whole file is read for the checksum before a byte is sent, and so it is put back to its
    // start below before the first line is read.
    const qint64 crc = crc32OfFile(file);
    // A negative checksum stands for an empty file as well as for a failure; only an open file of
    // size 0 without an error counts as empty.
    const bool empty = crc < 0 && file.isOpen() && file.size() == 0 && file.error() == QFileDevice::NoError;
    if ((crc < 0 && !empty) || !file.reset()) {
        cancelUpload(order);
        return;
    }
    // An empty file has the all-ones checksum; its "." follows the header.
    const quint64 checksum = empty ? ~quint64(0) : quint64(crc);
    // The checksum is written in hexadecimal without leading zeros: 0x1a2b gives "crc=1a2b", and
    // an empty file gives sixteen times "f".
    const QByteArray header = QStringLiteral("format=base64,crc=%1\n").arg(checksum, 0, 16).toUtf8();
    const qint64 written = sendBytes(header);
    if (written < 0)
        return;
    order->pending() = header.mid(written);
    owner->postBytesWritten(m_connId, written);
}

void FwConnItem::cancelUpload(FwConnUploadFileOrder* order)
{
    // The file went away or cannot be read after the appliance asked for it:
    // nothing of it is sent, but the upload is ended as a cancel ends it, so
    // that the appliance answers and goes on with the next command.
    log(Other, QStringLiteral("File upload cancelled: %1 cannot be read").arg(order->file().fileName()));
    order->file().close();
    order->pending() = QByteArrayLiteral(".\n");
}

// Sends what is left of the last piece before it reads more of the file, so at most one encoded
// line is held in memory however large the file is. A "." line follows the last one.
void FwConnItem::continueUpload()
{
    if (!readyToWrite())
        return;
    auto* order = static_cast<FwConnUploadFileOrder*>(current.get());
    QFile& file = order->file();
    bool last = false;
    QByteArray data;
    if (!order->pending().isEmpty()) {
        data = order->pending();
        last = data == ".\n" && file.atEnd();
    } else if (file.atEnd()) {
        // The base64 alphabet has no full stop, so a line of file data cannot be taken for this
        // end mark.
        data = ".\n";
        last = true;
    } else {
        // Each piece is encoded by itself: 12160 is one more than a multiple of 3, so a full line
        // ends in two padding characters and can be decoded alone.
        data = file.read(UploadLineBytes).toBase64() + '\n';
    }
    const qint64 written = sendBytes(data);
    if (written < 0)
        return;
    // Progress is given in bytes of the file, by its read position, and not in the longer base64
    // text.
    if (written > 0)
        owner->postFileWritten(m_connId, file.pos(), file.size());
    order->pending() = data.mid(written);
    if (last && order->pending().isEmpty())
        order->markDone();
}

// ----- state

std::unique_ptr<TavrikResponse> FwConnItem::takeResponse()
{
    // Answers come out in the order they were completed, and ownership goes to the caller. Null
    // means that none is waiting, which the login treats as an error.
    if (responses.empty())
        return nullptr;
    auto response = std::move(responses.front());
    responses.pop_front();
    return response;
}

std::unique_ptr<CustomSocketEvent> FwConnItem::takeDeferredEvent()
{
    if (deferredEvents.empty())
        return nullptr;
    auto event = std::move(deferredEvents.front());
    deferredEvents.pop_front();
    return event;
}

// Kept in order of arrival. While one is waiting, nextTurnMs asks for a turn every 10 ms and
// isWaitingReconnection stays false.
void FwConnItem::deferEvent(std::unique_ptr<CustomSocketEvent> event)
{
    deferredEvents.push_back(std::move(event));
}

void FwConnItem::setSocketState(int state)
{
    m_socketState = state;
    // A look-up is the start of a new attempt, so the time of the last loss no longer applies.
    if (state == QAbstractSocket::HostLookupState)
        m_lastDisconnection = QDateTime();
}

void FwConnItem::recordError(int socketError)
{
    markDisconnected();
    lastError = socketError;
}

// The time is recorded only for a connection that has logged in once or is a reconnection; a first
// attempt that fails leaves it as it was.
void FwConnItem::markDisconnected()
{
    if (reconnectArmed)
        m_lastDisconnection = QDateTime::currentDateTimeUtc();
}

// More than a query: on a dead connection each call also drops one leftover order from the front,
// so it may take several calls before it gives true. Dead means unconnected or ended by an error.
bool FwConnItem::isIdleClosed()
{
    const bool dead = m_socketState == QAbstractSocket::UnconnectedState || lastError != -1;
    // A login step is not dropped here and keeps the item from counting as idle while it stands at
    // the front.
    if (dead && !orders.empty() && orders.front()->kind() != FwConnCommonOrder::LoginStep)
        orders.pop_front();
    return dead && orders.empty();
}

bool FwConnItem::isWaitingReconnection()
{
    // isIdleClosed runs only when automatic reconnection is on. Events still deferred must be
    // handed out first, so that those of the old connection do not follow the new attempt.
    return m_autoReconnect && isIdleClosed() && deferredEvents.empty();
}

int FwConnItem::commandVersion() const
{
    // A version that is empty or not a number gives 0.
    return m_commandVersion.toInt();
}

bool FwConnItem::isConnected() const
{
    return m_socketState == QAbstractSocket::ConnectedState;
}

QString FwConnItem::peerName() const
{
    return socket->peerName();
}

QHostAddress FwConnItem::peerAddress() const
{
    return socket->peerAddress();
}

qintptr FwConnItem::socketDescriptor() const
{
    return socket->socketDescriptor();
}

void FwConnItem::log(int direction, const QString& text) const
{
    const QString id = QString::number(m_connId);
    if (direction == Write)
        CommLog::logWrite(id, text, m_login, m_host);
    else if (direction == Read)
        CommLog::logRead(id, text, m_login, m_host);
    else
        CommLog::logOther(id, text, m_login, m_host);
}

void FwConnItem::reportState()
{
    owner->postStateChanged(m_connId, m_socketState, m_authState);
}

// ----- login

void FwConnItem::loginStep()
{
    // Only the very first step sends without having an answer to judge. Each later one judges the
    // answer that was just read.
    if (m_loginStep == 0 && m_authState == Authentication_n::NotAuthenticated) {
        m_loginStep = 1;
        // The state must change before the command is queued: enqueue adds the next login step
        // only while authenticating, and without it the login would stop after this answer.
        m_authState = Authentication_n::Authenticating;
        reportState();
        enqueueCommand(QStringLiteral("VERSION"));
    } else {
        deliverLoginAnswer();
        if (Authentication_n::isFailedState(m_authState))
            enqueueClose();
    }
    // The step is done whether it succeeded or failed; the login goes on through the orders queued
    // meanwhile.
    if (current)
        current->markDone();
}

// Takes the answer to the last login command and has it judged. A state is reported when the login
// ends, well or badly, and not between two steps that succeed.
void FwConnItem::deliverLoginAnswer()
{
    switch (m_authState) {
    case Authentication_n::Authenticating: {
        std::unique_ptr<TavrikResponse> answer = takeResponse();
        if (!answer) {
            m_authState = Authentication_n::AuthenticationError;
            reportState();
            return;
        }
        if (advanceLogin(*answer) && m_authState != Authentication_n::Authenticated)
            return;
        reportState();
        return;
    }
    case Authentication_n::LoginRefused:
    case Authentication_n::Authenticated:
    case Authentication_n::MultipleConnection:
    case Authentication_n::NotEnoughPrivilege:
    case Authentication_n::SignatureRefused:
        reportState();
        return;
    default:
        return;
    }
}

void FwConnItem::setLoginFailure(Authentication_n::State state)
{
    m_authState = state;
}

// The steps in turn: 1 reads the version and sends the nonce, 2 checks its signature and sends the
// exponent, 3 sends the proof, 4 starts the protected stream and asks for rights, 5 stores them, 6
// reads the command version, 7 compares the serial number. False ends the login with a failed
// state set.
bool FwConnItem::advanceLogin(const TavrikResponse& answer)
{
    if (!answer.isOk()) {
        if (answer.containsNumber(AnswerClass::LoginRefused))
            setLoginFailure(Authentication_n::LoginRefused);
        else if (answer.containsNumber(AnswerClass::NoPrivilege))
            setLoginFailure(Authentication_n::NotEnoughPrivilege);
        else
            setLoginFailure(Authentication_n::AuthenticationError);
        return false;
    }
    bool goesOn = false;
    switch (m_loginStep) {
    case 1:
        goesOn = startLogin(answer);
        break;
    case 2:
        goesOn = answerNonce(answer);
        break;
    case 3:
        goesOn = answerExponent(answer);
        break;
    case 4:
        goesOn = answerProof(answer);
        break;
    case 5:
        goesOn = answerRights(answer);
        break;
    case 6: {
        IniFile body;
        body.loadFromBuffer(answer.rawData(), true);
        // Replaces the version taken from the proof's answer, which served until now to choose the
        // rights to ask for.
        m_commandVersion = resultValue(body, "Command");
        m_loginStep = 7;
        enqueueCommand(QStringLiteral("SYSTEM PROPERTY"));
        goesOn = true;
        break;
    }
    case 7: {
        IniFile body;
        body.loadFromBuffer(answer.rawData(), true);
        const QString serial = resultValue(body, "SerialNumber");
        // The appliance must be the one whose certificate signed the nonce.
        if (serial != m_identity) {
            setLoginFailure(Authentication_n::AuthenticationError);
            return false;
        }
        // From here on a loss of the connection records its time.
        reconnectArmed = true;
        m_authState = Authentication_n::Authenticated;
        return true;
    }
    default:
        setLoginFailure(Authentication_n::AuthenticationError);
        return false;
    }
    // A step may return false without a reason of its own; the general error is set then, while a
    // more exact state already set by the step is left alone.
    if (!goesOn && m_authState == Authentication_n::Authenticating)
        setLoginFailure(Authentication_n::AuthenticationError);
    return goesOn;
}

// Settles the protocol version, then sends the login with a new random nonce, which the appliance
// has to sign.
bool FwConnItem::startLogin(const TavrikResponse& answer)
{
    IniFile body;
    body.loadFromBuffer(answer.rawData(), true);
    protocol = protocolCode(resultValue(body, "Protocol"));
    if (protocol == 0) {
        setLoginFailure(Authentication_n::UnknownProtocol);
        return false;
    }
    // The login travels as one word of the command line.
    if (!isSafeCommandValue(m_login) || m_login.isEmpty() || m_login.contains(QLatin1Char(' ')))
        return false;
    unsigned char random[NonceBytes];
    if (!fwcrypto_fillrand(random, sizeof random))
        return false;
    char text[33];
    // The text is 32 characters long and goes both into the command and, later, into the
    // comparison with the signed content and the start of the protected stream.
    const int length = str_b64_ntop(random, sizeof random, text, sizeof text);
    OPENSSL_cleanse(random, sizeof random);
    if (length <= 0)
        return false;
    nonce = QString::fromLatin1(text, length);
    m_loginStep = 2;
    // The words are separated by spaces, and so a login with a space was refused above: "a b"
    // would put "b" where the nonce belongs.
    enqueueCommand(QStringLiteral("%1 %2 %3").arg(QStringLiteral("AUTH"), m_login, nonce));
    return true;
}

// Checks the appliance before anything derived from the password is sent: the signature first,
// then the values needed for the key exchange, then the number of connections to the same
// appliance.
bool FwConnItem::answerNonce(const TavrikResponse& answer)
{
    IniFile body;
    body.loadFromBuffer(answer.rawData(), true);
    srpAA = resultValue(body, "AA");
    srpAAS = resultValue(body, "AAS");
    srpN = resultValue(body, "n");
    srpG = resultValue(body, "g");
    srpS = resultValue(body, "s");
    srpSign = resultValue(body, "sign");
    // A signature that is missing, does not verify or verifies over another
    // text than the nonce sent proves nothing of the appliance: the password
    // is not tried.
    const QByteArray sign = srpSign.toLatin1();
    // Checked against the trust values as they are now, not as they were
    // when the connection was opened: an automatic reconnection may come
    // long after a new certificate authority was put in place.
    owner->prepareLogin();
    char signer[128] = {};
    unsigned char* content =
        sign.isEmpty() ? nullptr : fwcrypto_verify_data(sign.constData(), size_t(sign.size()), signer, sizeof signer);
    // The verified content must be the very nonce of this login; a valid signature over an older
    // nonce would not match.
    const bool sameNonce = content && QByteArray(reinterpret_cast<const char*>(content)) == nonce.toLatin1();
    std::free(content);
    if (!sameNonce) {
        setLoginFailure(Authentication_n::SignatureRefused);
        return false;
    }
    // "AAS" is not in this test: it may be absent, and answerExponent then passes a null pointer.
    if (srpN.isEmpty() || srpG.isEmpty() || srpS.isEmpty() || srpAA.isEmpty())
        return false;
    // The signer's name is stored before the connections are counted, and step 7 compares it with
    // the serial number the appliance gives.
    m_identity = QString::fromLatin1(signer);
    if (owner->countIdentity(m_identity) >= 2) {
        setLoginFailure(Authentication_n::MultipleConnection);
        return false;
    }
    // The login goes in as the bytes of the same 8-bit page that carries it in the command line,
    // so that both sides compute with the same name.
    secureLink.srp.reset(srp_client_init(QStringToAnsi(m_login).c_str(), srpN.toLatin1().constData(),
                                         srpG.toLatin1().constData(), srpS.toLatin1().constData()));
    if (!secureLink.srp)
        return false;
    char exponent[SrpBufferSize];
    size_t size = sizeof exponent;
    if (srp_client_get_exp(secureLink.srp.get(), exponent, &size) != SRP_OK)
        return false;
    m_loginStep = 3;
    enqueueCommand(QStringLiteral("%1 %2").arg(QStringLiteral("AUTH"), QString::fromLatin1(exponent)));
    return true;
}

// Computes the session key from the password and the appliance's value "B", prepares the protected
// stream with it and sends the proof of the key.
bool FwConnItem::answerExponent(const TavrikResponse& answer)
{
    IniFile body;
    body.loadFromBuffer(answer.rawData(), true);
    srp_client_t* srp = secureLink.srp.get();
    const QByteArray password = QByteArray::fromStdString(QStringToAnsi(m_password));
    const QByteArray aa = srpAA.toLatin1();
    const QByteArray aas = srpAAS.toLatin1();
    if (srp_client_set_password(srp, password.constData(), aa.constData(),
                                srpAAS.isEmpty() ? nullptr : aas.constData()) != SRP_OK)
        return false;
    if (srp_client_set_exp(srp, resultValue(body, "B").toLatin1().constData()) != SRP_OK)
        return false;
    unsigned char* key = srp_client_get_key(srp);
    if (!key)
        return false;
    tcpc_t* tcpc = secureLink.tcpc.get();
    tcpc->socket = int(socket->socketDescriptor());
    tcpc->kind = TCPC_KIND_PSTREAM;
    const QByteArray nonceBytes = nonce.toLatin1();
    // The stream is only prepared here; bytes still go in plain form until the answer to the proof
    // has been read. The version number is the code plus one, so code 1 starts version 2.
    const int started =
        tcpc_pstream_init(tcpc, key, reinterpret_cast<const unsigned char*>(nonceBytes.constData()),
                          size_t(nonceBytes.size()), 0, protocol + 1);
    // The key is wiped and freed before the result is looked at, so a failed start does not leave
    // it in memory either.
    OPENSSL_cleanse(key, SRP_KEY_LEN);
    std::free(key);
    if (started != 0)
        return false;
    char proof[SrpBufferSize];
    size_t size = sizeof proof;
    if (srp_client_reply(srp, proof, &size) != SRP_OK)
        return false;
    m_loginStep = 4;
    // The last argument makes readAnswer switch to the protected stream once this command's answer
    // is complete.
    enqueueCommand(QStringLiteral("%1 %2").arg(QStringLiteral("AUTH"), QString::fromLatin1(proof)), true);
    return true;
}

// The appliance proves in turn, with "P2", that it holds the same key. Only then does the item
// take the descriptor over from the Qt socket and negotiate the stream.
bool FwConnItem::answerProof(const TavrikResponse& answer)
{
    IniFile body;
    body.loadFromBuffer(answer.rawData(), true);
    const bool verified =
        srp_client_verify(secureLink.srp.get(), resultValue(body, "P2").toLatin1().constData()) == SRP_OK;
    m_commandVersion = resultValue(body, "command");
    if (!verified)
        return false;
    // From this call isRawMode is true, and readiness is judged by the item's own flags instead of
    // the Qt socket's buffers.
    socket->setReadBufferSize(-1);
    if (!tcpc_pstream_client_negociation(secureLink.tcpc.get()))
        return false;
    watchedFd = int(socket->socketDescriptor());
    if (!watchSocket(true, false))
        return false;
    // Writing is not being watched, so without this the rights request would wait for a sign that
    // the socket can take bytes.
    writeActivated = true;
    m_loginStep = 5;
    sendRightsRequest();
    return true;
}

void FwConnItem::sendRightsRequest()
{
    // Rights that the appliance's generation does not know are taken out for good. With 6
    // requested and 2 known, 2 remains; when nothing remains, a bare "AUTH" is sent.
    m_requestedLevel &= Authentication_n::knownRights(Authentication_n::rightsGeneration(m_commandVersion));
    if (m_requestedLevel != 0)
        enqueueCommand(QStringLiteral("AUTH ReqLevel=%1")
                           .arg(Authentication_n::namesFromRights(m_requestedLevel).join(QLatin1Char(','))));
    else
        enqueueCommand(QStringLiteral("AUTH"));
}

// False means that the connection has been ended, and the caller must return without using the
// socket further.
bool FwConnItem::watchSocket(bool read, bool write)
{
    if (!owner->watchSocket(this, watchedFd, read, write)) {
        // The error text is taken first, as the calls below may change errno.
        log(Other, QStringLiteral("cannot watch the socket: %1").arg(QString::fromLocal8Bit(std::strerror(errno))));
        stopWatching();
        endConnection(QAbstractSocket::SocketResourceError);
        return false;
    }
    // Recorded only after success, because callers pass these flags back to keep one direction
    // while they change the other.
    watchingRead = read;
    watchingWrite = write;
    return true;
}

// May be called repeatedly: the descriptor becomes -1 at the first call, and the later ones return
// at once.
void FwConnItem::stopWatching()
{
    if (watchedFd < 0)
        return;
    owner->unwatchSocket(this, watchedFd);
    watchedFd = -1;
    watchingRead = watchingWrite = false;
}

// Both levels come as lists of names separated by commas and are kept as masks. "VERSION" is then
// asked again, this time through the protected stream.
bool FwConnItem::answerRights(const TavrikResponse& answer)
{
    IniFile body;
    body.loadFromBuffer(answer.rawData(), true);
    m_userLevel = Authentication_n::rightsFromNames(resultValue(body, "Level").split(QLatin1Char(',')));
    m_sessionLevel = Authentication_n::rightsFromNames(resultValue(body, "SessionLevel").split(QLatin1Char(',')));
    m_loginStep = 6;
    enqueueCommand(QStringLiteral("VERSION"));
    return true;
}

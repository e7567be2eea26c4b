/*
 * Runs the communication thread that owns the connection items and gives other threads locked
 * entry points to it. Orders enter a pending queue, the loop hands them to their item by
 * connection id, and the items work through them in turns; events for the receiver gather in an
 * outbox and are posted as one batch. An item gets a turn when something schedules it, when its
 * deadline comes, or at the sweep of all items. The turn list that processItems fills is read by
 * the three steps after it, so their order matters. Where locks nest, pendingLock comes first,
 * then itemsLock, then the smaller ones.
 */
#include "crosspgui/connection/FwConns.h"

#include "crosspgui/common/CommLog.h"
#include "crosspgui/connection/FwConnCmdOrder.h"
#include "crosspgui/connection/FwConnConnectOrder.h"
#include "crosspgui/connection/FwConnItem.h"
#include "crosspgui/connection/FwConnUploadFileOrder.h"
#include "crosspgui/connection/SocketAutoReconnectPendingEvent.h"
#include "crosspgui/connection/SocketBytesReadEvent.h"
#include "crosspgui/connection/SocketBytesWrittenEvent.h"
#include "crosspgui/connection/SocketErrorEvent.h"
#include "crosspgui/connection/SocketEventBatch.h"
#include "crosspgui/connection/SocketFileWrittenEvent.h"
#include "crosspgui/connection/SocketIdChangeEvent.h"
#include "crosspgui/connection/SocketReadyReadEvent.h"
#include "crosspgui/connection/SocketStateChangedEvent.h"
#include "crosspgui/connection/SocketWatch.h"
#include "platform/HostAddress.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QTimer>

#include <openssl/crypto.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <sys/resource.h>

namespace {

// The IPv4 address a host text reaches, read by the suite's one reader of
// host texts (as the connection reads it); none for a text that reaches nothing.
std::optional<uint32_t> reachedAddress(const QString& host)
{
    const QByteArray text = host.toUtf8();
    uint32_t address = 0;
    std::string error;
    if (!platform::resolveIPv4(std::string_view(text.constData(), size_t(text.size())), address, error))
        return std::nullopt;
    return address;
}

// Both are in milliseconds: 300000 is five minutes, 30000 is thirty seconds.
constexpr int DefaultOrderTimeout = 300000;
constexpr int DefaultKeepAliveIdle = 30000;
// The destructor waits this long twice, so its waits can add up to ten seconds.
constexpr int ShutdownWaitMs = 5000;

// Shared by the whole process, and atomic because they are set and read on different threads
// without a lock.
std::atomic<int> orderTimeoutMs{DefaultOrderTimeout};
std::atomic<int> keepAliveIdleMs{DefaultKeepAliveIdle};
int connectionIdCounter = 0;   // advanced under the pending lock only

const QString StoppingBanner =
    QStringLiteral("|----------------------------- STOPPING SESSION -----------------------------|");
const QString StartingBanner =
    QStringLiteral("|----------------------------- STARTING SESSION -----------------------------|");
const QString ErrorBanner =
    QStringLiteral("|----------------------------- SOCKET ERROR -----------------------------|");

const QString OpenFileLimitText = QStringLiteral("too many open files");

// Every appliance costs a descriptor: the soft limit goes up to the hard one.
void raiseOpenFileLimit()
{
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur >= limit.rlim_max)
        return;
    // A process may raise its soft limit up to the hard one without special rights.
    limit.rlim_cur = limit.rlim_max;
    if (setrlimit(RLIMIT_NOFILE, &limit) != 0)
        qWarning("Cannot raise the open-file limit to %llu", static_cast<unsigned long long>(limit.rlim_max));
}

// The process holds as many descriptors as it may.
bool atOpenFileLimit()
{
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return false;
    std::error_code error;
    rlim_t open = 0;
    for (std::filesystem::directory_iterator it("/proc/self/fd", error), end; !error && it != end; it.increment(error))
        ++open;
    // The answer turns true one entry below the soft limit: with 1024, from 1023 entries on. The
    // descriptor that lists the directory is itself among the entries.
    return !error && open + 1 >= limit.rlim_cur;
}

} // namespace

FwConns::FwConns(QObject* receiver, int programKind, const QString& programVersion, QThread::Priority priority)
    : receiver(receiver)
{
    // The value is process-wide and the destructor leaves it at 0, so a new object has to put the
    // default back.
    orderTimeoutMs = DefaultOrderTimeout;
    raiseOpenFileLimit();
    start(priority);
    CommLog::openCommLog(programKind, programVersion);
}

// Shuts down in two stages. First stop() queues a QUIT or Close for the connections and gets up to
// five seconds; then the receiver is cut off, the time-out drops to 0 and a sweep gives every item
// left a turn. The loop itself ends only when the end flag is set and no item is left.
FwConns::~FwConns()
{
    stop();
    wait(ShutdownWaitMs);
    {
        // With the receiver null, post() drops what still comes, so the thread addresses nothing
        // more to an object that may be going away.
        std::lock_guard lock(receiverLock);
        receiver = nullptr;
        outbox.clear();
    }
    {
        std::lock_guard lock(finishedLock);
        finished = true;
    }
    setOrderTimeout(0);
    sweepRequested = true;
    wakeUp();
    wait(ShutdownWaitMs);
    orphanAnswers.clear();
    CommLog::closeCommLog();
}

int FwConns::nextConnectionId()
{
    // After the highest int, one call returns 0 and the next returns 1 again.
    if (connectionIdCounter == std::numeric_limits<int>::max()) {
        connectionIdCounter = 0;
        return 0;
    }
    return ++connectionIdCounter;
}

void FwConns::setOrderTimeout(int milliseconds)
{
    orderTimeoutMs = milliseconds;
}

int FwConns::orderTimeout()
{
    return orderTimeoutMs;
}

void FwConns::setKeepAliveIdle(int milliseconds)
{
    keepAliveIdleMs = milliseconds;
}

int FwConns::keepAliveIdle()
{
    return keepAliveIdleMs;
}

int FwConns::reconnectDelay() const
{
    std::lock_guard lock(reconnectLock);
    return m_reconnectDelay;
}

void FwConns::setReconnectDelay(int seconds)
{
    std::lock_guard lock(reconnectLock);
    m_reconnectDelay = seconds;
}

void FwConns::setLoginPreparation(std::function<void()> prepare)
{
    std::lock_guard lock(preparationLock);
    loginPreparation = std::move(prepare);
}

void FwConns::prepareLogin() const
{
    // The function runs under the lock, so a replacement set from another thread waits until the
    // running one has returned.
    std::lock_guard lock(preparationLock);
    if (loginPreparation)
        loginPreparation();
}

// ----- orders from other threads

namespace {

bool endsConnection(const FwConnCommonOrder& order)
{
    // A QUIT command ends a connection just as a Close order does. The kind is tested first
    // because the cast relies on it.
    return order.kind() == FwConnCommonOrder::Close ||
           (order.kind() == FwConnCommonOrder::Command && static_cast<const FwConnCmdOrder&>(order).isQuit());
}

} // namespace

// The caller holds pendingLock and must be on the thread that built the order, since Qt lets an
// object be moved only away from the thread it lives in.
void FwConns::appendPending(std::unique_ptr<FwConnCommonOrder> order)
{
    order->moveToThread(this);
    // The count goes up only for a Connect, as the first test cuts the second one off. The Connect
    // that finds it at 0 begins a new gathering, with its own number and clock; later ones join
    // it.
    if (order->kind() == FwConnCommonOrder::Connect && pendingConnects++ == 0) {
        connectsSince.start();
        ++connectsGathering;
        connectsReleased = false;
    }
    // Until takePendingOrders has taken this end, sendCommand and sendFile drop further orders for
    // the id instead of queueing them behind it.
    if (endsConnection(*order))
        pendingEndIds.insert(order->connId());
    pendingOrders.push_back(std::move(order));
    wakeUp();
}

void FwConns::wakeUp()
{
    // There is no dispatcher before the thread has set up its own. Nothing is lost then: the loop
    // looks at the pending orders before its first sleep.
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance(this))
        dispatcher->wakeUp();
}

// Returns the id at once, while the item is built only when the loop takes the order. The release
// is queued in the receiver's event loop, so opens made one after another in one handler there
// start together as soon as that handler returns.
int FwConns::openConnection(const QString& host, const QString& login, const QString& password,
                            quint32 requestedLevel, bool autoReconnect)
{
    std::lock_guard lock(pendingLock);
    const int id = nextConnectionId();
    // Read before appendPending, which raises the count.
    const bool gatheringStarts = pendingConnects == 0;
    appendPending(
        std::make_unique<FwConnConnectOrder>(id, host, login, password, requestedLevel, autoReconnect, false));
    if (gatheringStarts) {
        std::lock_guard receiverGuard(receiverLock);
        if (receiver)
            QMetaObject::invokeMethod(
                receiver, [this, gathering = connectsGathering] { releaseConnects(gathering); },
                Qt::QueuedConnection);
    }
    return id;
}

void FwConns::releaseConnects(quint64 gathering)
{
    std::lock_guard lock(pendingLock);
    // A release may arrive late. If gathering 3 was already taken because its time ran out and
    // gathering 4 has begun, the release for 3 must not let 4 go early.
    if (gathering != connectsGathering || pendingConnects == 0)
        return;
    connectsReleased = true;
    wakeUp();
}

bool FwConns::connectsDue() const
{
    // The time limit covers a receiver whose event loop is busy, and gatherings for which no
    // release was queued, such as those begun by reconnect().
    return pendingConnects > 0 && (connectsReleased || connectsSince.elapsed() >= OrderGatherMs);
}

bool FwConns::pendingEnds(int connId) const
{
    return pendingEndIds.count(connId) > 0;
}

void FwConns::sendCommand(int connId, const QString& command, quint32 orderId)
{
    // An order for a connection that is not logged in is dropped without notice. This test takes
    // idsLock alone, not itemsLock, which processItems holds through a whole round of turns.
    if (!acceptsOrders(connId))
        return;
    std::lock_guard lock(pendingLock);
    // Tested under the same lock as the append, so no end for this id can be queued between the
    // two.
    if (!pendingEnds(connId))
        appendPending(
            std::make_unique<FwConnCmdOrder>(connId, command, FwConnCommonOrder::Command, orderId, true));
}

void FwConns::sendFile(int connId, const QString& filePath, const QString& label, quint32 orderId)
{
    if (!acceptsOrders(connId))
        return;
    std::lock_guard lock(pendingLock);
    if (!pendingEnds(connId))
        appendPending(std::make_unique<FwConnUploadFileOrder>(connId, filePath, label, orderId));
}

// Three cases: without an item, the orders still pending for the id are withdrawn; a connected
// item is sent QUIT; an item in another state gets a Close order.
void FwConns::closeConnection(int connId)
{
    std::lock_guard pending(pendingLock);
    std::lock_guard lock(itemsLock);
    FwConnItem* item = findItem(connId);
    if (!item) {
        // Not started yet: the connection is simply never opened.
        std::erase_if(pendingOrders, [this, connId](const auto& order) {
            if (order->connId() != connId)
                return false;
            // Keeps the count equal to the Connect orders in the queue; connectsDue and nextTurnMs
            // rely on that.
            pendingConnects -= order->kind() == FwConnCommonOrder::Connect ? 1 : 0;
            return true;
        });
        pendingEndIds.erase(connId);
        return;
    }
    // Set before the end is queued: the state is no longer Authenticated, so acceptsOrders refuses
    // the id from here on.
    item->setAuthClosing();
    if (item->isConnected()) {
        // Otherwise cleanUp would keep the item after the QUIT and reconnect() could open the
        // connection again.
        item->disableAutoReconnect();
        appendPending(std::make_unique<FwConnCmdOrder>(connId, QStringLiteral("QUIT"), FwConnCommonOrder::Command,
                                                       0, true));
    } else {
        appendPending(std::make_unique<FwConnCommonOrder>(connId, FwConnCommonOrder::Close, 0, true));
    }
}

// ----- questions

template <typename T, typename Query>
T FwConns::withItem(int connId, T unknown, Query query) const
{
    // The lock is held while the query runs, so the item cannot be removed under it. An id without
    // an item yields the caller's substitute, such as -1 for commandVersion.
    std::lock_guard lock(itemsLock);
    FwConnItem* item = findItem(connId);
    return item ? query(*item) : unknown;
}

FwConnItem* FwConns::findItem(int connId) const
{
    // Takes no lock itself. The map is changed under itemsLock and idsLock together, so a caller
    // that holds either of them may read it.
    const auto found = itemsById.find(connId);
    return found == itemsById.end() ? nullptr : found->second;
}

// Called with itemsLock held. The raw pointers to the item go first and the item last, as erasing
// it from items destroys it. Its deadlines may stay in the heap: they hold only the id and are
// recognised as stale.
void FwConns::removeItem(FwConnItem* item)
{
    {
        std::lock_guard ids(idsLock);
        // Out of the map before anything else: acceptsOrders uses the item under idsLock alone and
        // must not find one that is about to be destroyed.
        itemsById.erase(item->connId());
    }
    if (item->isScheduled())
        std::erase(scheduledItems, item);
    // The slot is emptied, not erased, because cleanUp and reconnect call this while they walk the
    // list by index.
    std::replace(turnItems.begin(), turnItems.end(), item, static_cast<FwConnItem*>(nullptr));
    std::erase_if(items, [item](const auto& held) { return held.get() == item; });
}

void FwConns::schedule(FwConnItem* item)
{
    // The flag keeps the list free of duplicates: several reasons for a turn between two rounds
    // give one turn.
    if (item->isScheduled())
        return;
    item->setScheduled(true);
    scheduledItems.push_back(item);
}

void FwConns::reschedule(FwConnItem* item, qint64 now)
{
    const qint64 turn = item->nextTurnMs();
    if (turn == 0) {
        schedule(item);
        return;
    }
    if (turn < 0)
        return;
    // Distant deadlines (order time-outs) fall on a grid, so
    // that those of many items come in one turn; a near one (a deferred
    // event's) keeps its time. A deadline registered before that comes
    // first stands: the turn it brings finds the item's next one.
    constexpr qint64 DistantMs = 1000, GridMs = 100;
    // Rounds up, so a distant deadline never comes early: at 250, a wait of 300000 gives 300250
    // and lands on 300300. A wait of 40 stays exactly at 290.
    const qint64 at = turn >= DistantMs ? (now + turn + GridMs - 1) / GridMs * GridMs : now + turn;
    if (item->dueAt() >= 0 && item->dueAt() <= at)
        return;
    // An earlier time replaces the registered one but leaves its entry in the heap. Going from
    // 5000 to 3000, the entry for 5000 no longer matches dueAt and counts as stale.
    item->setDueAt(at);
    deadlines.push_back({at, item->connId()});
    std::push_heap(deadlines.begin(), deadlines.end(), laterFirst);
    // Entries that no longer stand leave when they come up; when they are
    // most of the heap, at once.
    if (deadlines.size() > 2 * items.size() + 64)
        dropStaleDeadlines();
}

// With ten items this runs once the heap has more than 84 entries. An entry stands only while its
// item exists and still has that very time registered.
void FwConns::dropStaleDeadlines()
{
    std::erase_if(deadlines, [this](const Deadline& deadline) {
        const FwConnItem* item = findItem(deadline.connId);
        return !item || item->dueAt() != deadline.at;
    });
    // Erasing from the middle breaks the heap order that push_heap and pop_heap expect.
    std::make_heap(deadlines.begin(), deadlines.end(), laterFirst);
}

void FwConns::scheduleDueItems(qint64 now)
{
    while (!deadlines.empty() && deadlines.front().at <= now) {
        const Deadline due = deadlines.front();
        std::pop_heap(deadlines.begin(), deadlines.end(), laterFirst);
        deadlines.pop_back();
        FwConnItem* item = findItem(due.connId);
        if (item && item->dueAt() == due.at) {
            // Cleared so that the reschedule after this turn registers a new time instead of
            // taking the old one as still standing.
            item->setDueAt(-1);
            schedule(item);
        }
    }
}

// Drops stale entries from the front until one stands, and leaves that one in place for
// scheduleDueItems to take. Gives -1 when none is left.
qint64 FwConns::nearestDeadline()
{
    while (!deadlines.empty()) {
        const FwConnItem* item = findItem(deadlines.front().connId);
        if (item && item->dueAt() == deadlines.front().at)
            return deadlines.front().at;
        std::pop_heap(deadlines.begin(), deadlines.end(), laterFirst);
        deadlines.pop_back();
    }
    return -1;
}

bool FwConns::acceptsOrders(int connId) const
{
    // The item goes only once it is out of the map, which idsLock guards.
    std::lock_guard ids(idsLock);
    const FwConnItem* item = findItem(connId);
    return item && item->authState() == Authentication_n::Authenticated;
}

int FwConns::connectionState(int connId) const
{
    return withItem(connId, int(QAbstractSocket::UnconnectedState), [](FwConnItem& item) { return item.socketState(); });
}

QString FwConns::identity(int connId) const
{
    return withItem(connId, QString(), [](FwConnItem& item) { return item.identity(); });
}

QHostAddress FwConns::peerAddress(int connId) const
{
    return withItem(connId, QHostAddress(), [](FwConnItem& item) { return item.peerAddress(); });
}

quint32 FwConns::requestedLevel(int connId) const
{
    return withItem(connId, quint32(0), [](FwConnItem& item) { return item.requestedLevel(); });
}

quint32 FwConns::userLevel(int connId) const
{
    return withItem(connId, quint32(0), [](FwConnItem& item) { return item.userLevel(); });
}

quint32 FwConns::sessionLevel(int connId) const
{
    return withItem(connId, quint32(0), [](FwConnItem& item) { return item.sessionLevel(); });
}

bool FwConns::setSessionLevel(int connId, quint32 mask)
{
    return withItem(connId, false, [mask](FwConnItem& item) {
        item.setSessionLevel(mask);
        return true;
    });
}

int FwConns::commandVersion(int connId) const
{
    return withItem(connId, -1, [](FwConnItem& item) { return item.commandVersion(); });
}

bool FwConns::isWaitingReconnection(int connId) const
{
    return withItem(connId, false, [](FwConnItem& item) { return item.isWaitingReconnection(); });
}

bool FwConns::disableAutoReconnect(int connId)
{
    return withItem(connId, false, [](FwConnItem& item) {
        item.disableAutoReconnect();
        return true;
    });
}

bool FwConns::setKeepAlive(int connId, bool enabled)
{
    return withItem(connId, false, [enabled](FwConnItem& item) {
        item.setKeepAlive(enabled);
        return true;
    });
}

int FwConns::connectionCount(const QString& address) const
{
    // The address reached, whatever form its text took ("127.0.0.061",
    // "127.0.0.61" or a host name): read before the lock, as a look-up may take long.
    const std::optional<uint32_t> wanted = reachedAddress(address);
    if (!wanted)
        return 0;
    std::lock_guard lock(itemsLock);
    int count = 0;
    for (const auto& item : items) {
        // An item without an IPv4 peer address is judged by its peer name or, failing that, by the
        // host text it was opened with.
        bool isIPv4 = false;
        const uint32_t peer = item->peerAddress().toIPv4Address(&isIPv4);
        const std::optional<uint32_t> reached = isIPv4
            ? std::optional<uint32_t>(peer)
            : reachedAddress(item->peerName().isEmpty() ? item->host() : item->peerName());
        // A text that reaches nothing gives an empty value, which never equals wanted, as that one
        // is known to be set here.
        count += reached == wanted ? 1 : 0;
    }
    return count;
}

int FwConns::countIdentity(const QString& identity) const
{
    std::lock_guard lock(itemsLock);
    return int(std::count_if(items.begin(), items.end(),
                             [&](const auto& item) { return item->identity() == identity; }));
}

std::unique_ptr<TavrikResponse> FwConns::takeAnswer(int connId)
{
    std::lock_guard lock(itemsLock);
    if (FwConnItem* item = findItem(connId))
        return item->takeResponse();
    // cleanUp puts the answer of a closed connection here, so it can still be collected after the
    // item has gone. It is handed out once.
    auto orphan = orphanAnswers.find(connId);
    if (orphan == orphanAnswers.end())
        return nullptr;
    auto answer = std::move(orphan->second);
    orphanAnswers.erase(orphan);
    return answer;
}

// ----- events

void FwConns::post(std::unique_ptr<CustomSocketEvent> event)
{
    std::lock_guard lock(receiverLock);
    if (!receiver)
        return;
    // The clock starts with the first event, so it measures how long the oldest one has waited.
    if (outbox.empty())
        outboxSince.start();
    outbox.push_back(std::move(event));
}

void FwConns::postOutbox(qint64 waitedMs)
{
    std::lock_guard lock(receiverLock);
    // A wait of 0 posts whatever is there; a longer one leaves events that are still fresh to
    // gather more.
    if (outbox.empty() || outboxSince.elapsed() < waitedMs)
        return;
    if (receiver)
        QCoreApplication::postEvent(receiver, new SocketEventBatch(std::move(outbox)));
    // Leaves the moved-from container in a known empty state, so that the next post() starts the
    // clock again.
    outbox.clear();
}

void FwConns::postStateChanged(int connId, int socketState, int authState)
{
    post(std::make_unique<SocketStateChangedEvent>(connId, socketState, authState));
}

void FwConns::postError(int connId, int socketError)
{
    post(std::make_unique<SocketErrorEvent>(connId, socketError));
}

void FwConns::postReadyRead(int connId)
{
    post(std::make_unique<SocketReadyReadEvent>(connId));
}

void FwConns::postBytesRead(int connId, qint64 bytes, bool file)
{
    // A count of 0 is still reported here, while the written events need at least one byte.
    if (bytes >= 0)
        post(std::make_unique<SocketBytesReadEvent>(connId, bytes, file));
}

void FwConns::postBytesWritten(int connId, qint64 bytes)
{
    if (bytes > 0)
        post(std::make_unique<SocketBytesWrittenEvent>(connId, bytes));
}

void FwConns::postFileWritten(int connId, qint64 bytes, qint64 total)
{
    if (bytes > 0 && total > 0)
        post(std::make_unique<SocketFileWrittenEvent>(connId, bytes, total));
}

void FwConns::stateChanged(QAbstractSocket::SocketState socketState, FwConnItem* item)
{
    std::lock_guard lock(itemsLock);
    schedule(item);
    const QString id = QString::number(item->connId());
    if (socketState == QAbstractSocket::UnconnectedState)
        CommLog::logOther(id, StoppingBanner, item->login(), item->peerName());
    else if (socketState == QAbstractSocket::ConnectingState)
        CommLog::logOther(id, StartingBanner, item->login(), item->peerName());
    // While an answer is being read and data is still waiting, the change is held back, so the
    // receiver does not hear of a disconnection before the rest of the answer.
    // deliverDeferredEvents later does what is skipped here: recording the state, posting the
    // event and announcing the reconnection.
    if (item->hasDataAvailable() && item->isReading()) {
        item->deferEvent(std::make_unique<SocketStateChangedEvent>(item->connId(), socketState, item->authState()));
        return;
    }
    item->setSocketState(socketState);
    postStateChanged(item->connId(), socketState, item->authState());
    announceReconnection(*item, socketState);
}

void FwConns::announceReconnection(const FwConnItem& item, int socketState)
{
    if (socketState == QAbstractSocket::UnconnectedState && item.autoReconnect())
        post(std::make_unique<SocketAutoReconnectPendingEvent>(item.connId(), reconnectDelay()));
}

void FwConns::error(QAbstractSocket::SocketError socketError, FwConnItem* item)
{
    std::lock_guard lock(itemsLock);
    schedule(item);
    CommLog::logOther(QString::number(item->connId()), ErrorBanner, item->login(), item->peerName());
    // Running out of descriptors shows up as a resource error, so only that error is worth the
    // count of open files.
    if (socketError == QAbstractSocket::SocketResourceError && atOpenFileLimit())
        CommLog::logOther(QString::number(item->connId()), OpenFileLimitText, item->login(), item->peerName());
    if (item->hasDataAvailable() && item->isReading()) {
        item->deferEvent(std::make_unique<SocketErrorEvent>(item->connId(), socketError));
        return;
    }
    item->recordError(socketError);
    postError(item->connId(), socketError);
}

void FwConns::tcpSocketWriteActivated(FwConnItem* item)
{
    std::lock_guard lock(itemsLock);
    // Only marks the item and gives it a turn; the writing is left to process() in the next round.
    item->setWriteActivated();
    schedule(item);
}

void FwConns::tcpSocketReadActivated(FwConnItem* item)
{
    std::lock_guard lock(itemsLock);
    item->setReadActivated();
    schedule(item);
}

void FwConns::socketActivated(FwConnItem* item)
{
    std::lock_guard lock(itemsLock);
    schedule(item);
}

bool FwConns::watchSocket(FwConnItem* item, int fd, bool read, bool write)
{
    // The watch exists only while run() loops. Setting errno lets this refusal carry a reason as a
    // failed system call would.
    if (!socketWatch) {
        errno = EBADF;
        return false;
    }
    return socketWatch->set(fd, item, read, write);
}

void FwConns::unwatchSocket(FwConnItem* item, int fd)
{
    if (socketWatch)
        socketWatch->remove(fd, item);
}

// ----- the loop

void FwConns::run()
{
    // Ends a sleep when an item's next deadline comes.
    QTimer due;
    // The timer is connected to nothing: its expiry is an event, and that alone ends the wait for
    // more events.
    due.setSingleShot(true);
    due.setTimerType(Qt::PreciseTimer);
    SocketWatch watch([this](void* key, bool readable, bool writable) {
        // The key is the item pointer that watchSocket handed over, so the cast gives back the
        // same item.
        auto* item = static_cast<FwConnItem*>(key);
        if (writable)
            tcpSocketWriteActivated(item);
        if (readable)
            tcpSocketReadActivated(item);
    });
    // The watch lives on this function's stack, so the pointer is good only until it is reset
    // after the loop.
    socketWatch = &watch;
    turnClock.start();
    for (;;) {
        // Orders come first, so a new item gets its turn in the same round. Deferred events follow
        // the turns that may have read the last data, and cleanUp follows them because it keeps
        // items that still have one. reconnect comes last and works on what cleanUp left.
        takePendingOrders();
        processItems();
        deliverDeferredEvents();
        cleanUp();
        reconnect();
        if (isFinished()) {
            postOutbox(0);
            break;
        }
        // The thread sleeps until a socket is ready, an order for an open
        // connection comes, the opens that came are let go (or have waited
        // their 10 ms), or the sweep is due; without a connection or an
        // order, until an order or the end. The events of the turns that
        // follow one another at once are posted together before it sleeps,
        // or once the oldest has waited its 10 ms.
        const qint64 sleep = nextTurnMs();
        if (sleep == 0) {
            postOutbox(OutboxGatherMs);
            // Does not wait, but still lets socket and timer events in, which a run of busy rounds
            // would otherwise hold up.
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            continue;
        }
        postOutbox(0);
        if (sleep > 0)
            due.start(int(sleep));
        else
            due.stop();
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    socketWatch = nullptr;
    // The thread's error queue and random generators go now, before waiters
    // learn that the loop ended, not later while the thread itself unwinds.
    OPENSSL_thread_stop();
}

qint64 FwConns::nextTurnMs()
{
    std::lock_guard pending(pendingLock);
    std::lock_guard lock(itemsLock);
    std::lock_guard stoppingGuard(stoppingLock);
    const qint64 now = turnClock.elapsed();
    const qint64 deadline = nearestDeadline();
    const qint64 wakeAt = deadline < 0 ? sweepAt : std::min(sweepAt, deadline);
    // Without items there is nothing to sweep: -1 sleeps until woken, while 0 during a stop leads
    // straight to the round in which cleanUp sets the end flag.
    qint64 sleep = items.empty() ? (stopping ? 0 : -1) : std::max<qint64>(0, wakeAt - now);
    if (!scheduledItems.empty())
        return 0;
    // More orders than connects means that one is for an existing connection, which does not wait
    // for the gathering: three orders with two connects give 0.
    if (pendingOrders.size() > pendingConnects)
        return 0;
    if (pendingConnects > 0) {
        const qint64 gathered =
            connectsReleased ? 0 : std::max<qint64>(0, OrderGatherMs - connectsSince.elapsed());
        // A sleep of -1 means no limit, so it has to be replaced; the minimum would keep -1 and
        // leave the opens waiting.
        sleep = sleep < 0 ? gathered : std::min(sleep, gathered);
    }
    return sleep;
}

bool FwConns::isFinished() const
{
    // In the order cleanUp takes them: the items, then the end flag.
    std::lock_guard lock(itemsLock);
    std::lock_guard finishedGuard(finishedLock);
    return finished && items.empty();
}

void FwConns::takePendingOrders()
{
    std::lock_guard pending(pendingLock);
    if (pendingOrders.empty())
        return;
    // Decided once, so the connects of one gathering are either all taken or all left.
    const bool connectsTaken = connectsDue();
    std::lock_guard lock(itemsLock);
    std::deque<std::unique_ptr<FwConnCommonOrder>> waiting;
    // An order that is no Connect and finds no item is not kept: it is destroyed when the queue is
    // replaced below.
    for (std::unique_ptr<FwConnCommonOrder>& order : pendingOrders) {
        if (order->kind() == FwConnCommonOrder::Connect) {
            if (!connectsTaken) {
                waiting.push_back(std::move(order));
                continue;
            }
            auto item = std::make_unique<FwConnItem>(this);
            {
                std::lock_guard ids(idsLock);
                // The id is read here, before the order is moved into the item.
                itemsById[order->connId()] = item.get();
            }
            item->enqueue(std::move(order));
            schedule(item.get());
            items.push_back(std::move(item));
        } else if (FwConnItem* item = findItem(order->connId())) {
            item->enqueue(std::move(order));
            schedule(item);
        }
    }
    pendingOrders = std::move(waiting);
    // The ends that were queued have gone to their items, so the set starts afresh with the next
    // one.
    pendingEndIds.clear();
    if (connectsTaken)
        pendingConnects = 0;
}

void FwConns::processItems()
{
    // Reconnection delays and limits changed from other threads are looked
    // at least this often while there are connections.
    constexpr qint64 LongestSweepMs = 1000;
    std::lock_guard lock(itemsLock);
    const qint64 now = turnClock.elapsed();
    // Reads and clears the request in one step, so one made during the turns counts for the next
    // round.
    const bool sweep = sweepRequested.exchange(false) || now >= sweepAt;
    // Must run before the list is chosen, so that the items now due are part of this round.
    scheduleDueItems(now);
    turnItems.clear();
    if (sweep) {
        for (const auto& item : items)
            turnItems.push_back(item.get());
        sweepAt = now + LongestSweepMs;
        m_commLogActive = CommLog::isCommLogActive();
    } else {
        turnItems.swap(scheduledItems);
    }
    scheduledItems.clear();   // a sweep takes them all
    // Cleared before the first turn: an item scheduled again while the turns run then enters the
    // new list and gets another turn in the next round.
    for (FwConnItem* item : turnItems)
        item->setScheduled(false);
    for (FwConnItem* item : turnItems)
        item->process();
    for (FwConnItem* item : turnItems)
        reschedule(item, now);
}

void FwConns::deliverDeferredEvents()
{
    std::lock_guard lock(itemsLock);
    // Hands over at most one event per item and round. The error or state is recorded only now,
    // because it was left out when the event was deferred.
    for (FwConnItem* item : turnItems) {
        std::unique_ptr<CustomSocketEvent> event = item->takeDeferredEvent();
        if (!event)
            continue;
        if (event->type() == QEvent::Type(CustomSocketEvent::Error)) {
            item->recordError(static_cast<SocketErrorEvent*>(event.get())->socketError());
            post(std::move(event));
        } else if (event->type() == QEvent::Type(CustomSocketEvent::StateChanged)) {
            const int socketState = static_cast<SocketStateChangedEvent*>(event.get())->socketState();
            item->setSocketState(socketState);
            post(std::move(event));
            announceReconnection(*item, socketState);
        } else {
            post(std::move(event));
        }
    }
}

void FwConns::cleanUp()
{
    std::lock_guard lock(itemsLock);
    std::lock_guard stoppingGuard(stoppingLock);
    for (size_t i = turnItems.size(); i-- > 0;) {
        FwConnItem* item = turnItems[i];
        // An item with a deferred event stays, so its last event still reaches the receiver.
        if (!item || !item->isIdleClosed() || item->hasDeferredEvent())
            continue;
        // Each answer takes the place of the one before it, so the id keeps the last one.
        while (auto answer = item->takeResponse())
            orphanAnswers[item->connId()] = std::move(answer);
        // A closed item that is to reconnect stays for reconnect(), which needs its host and
        // login, unless the thread is stopping.
        if (!item->autoReconnect() || stopping)
            removeItem(item);
    }
    if (stopping && items.empty()) {
        std::lock_guard finishedGuard(finishedLock);
        finished = true;
    }
}

void FwConns::reconnect()
{
    std::lock_guard pending(pendingLock);
    std::lock_guard lock(itemsLock);
    std::lock_guard stoppingGuard(stoppingLock);
    if (stopping)
        return;
    const int delay = reconnectDelay();
    for (size_t i = turnItems.size(); i-- > 0;) {
        FwConnItem* item = turnItems[i];
        // The slot is null when cleanUp has just removed the item.
        if (!item || !item->isWaitingReconnection())
            continue;
        const QDateTime lost = item->lastDisconnection();
        // Without a time of loss no delay can be counted, so the item goes instead of waiting for
        // ever.
        if (!lost.isValid()) {
            removeItem(item);
            continue;
        }
        // With a delay of 10, an item lost 7 seconds ago waits on; it is looked at again on its
        // next turn, at the sweep at the latest.
        if (lost.secsTo(QDateTime::currentDateTimeUtc()) < delay)
            continue;
        // The reconnection is a new connection with a new id. The receiver is told of the change
        // now, before the new item exists and can send events under that id.
        const int newId = nextConnectionId();
        appendPending(std::make_unique<FwConnConnectOrder>(newId, item->host(), item->login(), item->password(),
                                                           item->requestedLevel(), true, true));
        post(std::make_unique<SocketIdChangeEvent>(item->connId(), newId));
        // Last, as the order and the event above still read from the item.
        removeItem(item);
    }
}

void FwConns::stop()
{
    {
        std::lock_guard pending(pendingLock);
        std::lock_guard lock(itemsLock);
        for (const auto& item : items) {
            // An item that is already idle gets no order: once stopping is set, cleanUp removes it
            // even if it was to reconnect.
            if (item->isConnected())
                appendPending(std::make_unique<FwConnCmdOrder>(item->connId(), QStringLiteral("QUIT"),
                                                               FwConnCommonOrder::Command, 0, true));
            else if (!item->isIdleClosed())
                appendPending(
                    std::make_unique<FwConnCommonOrder>(item->connId(), FwConnCommonOrder::Close, 0, true));
        }
    }
    std::lock_guard stoppingGuard(stoppingLock);
    stopping = true;
    // cleanUp looks only at items that had a turn, so the sweep brings the idle ones before it
    // without delay.
    sweepRequested = true;
    wakeUp();
}

#pragma once

#include "crosspgui/connection/Authentication_n.h"
#include "crosspgui/connection/TavrikResponse.h"

#include <QAbstractSocket>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QSocketDescriptor>
#include <QThread>

#include <atomic>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class FwConnCommonOrder;
class FwConnItem;
class CustomSocketEvent;
class SocketWatch;

// The communication thread: owns every connection item, takes the orders
// other threads queue, runs each item's order engine, reopens lost
// connections and posts what the user interface must learn (events 1001 to
// 1008, gathered over its turns) to its receiver. Lock order everywhere:
// pending orders, items, stopping, receiver; the connection ids' lock is
// taken last and alone.
class FwConns : public QThread
{
    Q_OBJECT

public:
    FwConns(QObject* receiver, int programKind, const QString& programVersion, QThread::Priority priority);
    // Shuts every connection down: "QUIT" or a close for each, 5000 ms for
    // the thread, then every order times out and 5000 ms more.
    ~FwConns() override;

    // The error posted for a login or password that the page cannot carry
    // (LoginRefusal of commonlib/AnsiField): the appliance is not reached.
    static constexpr int LoginTextRefused = -2;

    int openConnection(const QString& host, const QString& login, const QString& password, quint32 requestedLevel,
                       bool autoReconnect);
    void sendCommand(int connId, const QString& command, quint32 orderId);
    void sendFile(int connId, const QString& filePath, const QString& label, quint32 orderId);
    // The dispatcher's close: "QUIT" for a connected item, else a close order.
    void closeConnection(int connId);
    // True when the item exists and its login has succeeded.
    bool acceptsOrders(int connId) const;

    int connectionState(int connId) const;
    QString identity(int connId) const;
    QHostAddress peerAddress(int connId) const;
    quint32 requestedLevel(int connId) const;
    quint32 userLevel(int connId) const;
    quint32 sessionLevel(int connId) const;
    bool setSessionLevel(int connId, quint32 mask);
    int commandVersion(int connId) const;   // -1 when unknown
    bool isWaitingReconnection(int connId) const;
    bool disableAutoReconnect(int connId);
    bool setKeepAlive(int connId, bool enabled);
    // Connections that reach the address the text names, whatever form it
    // takes (a dotted address written with leading zeros, a host name): the
    // peer's address, or the host text they were opened with, read alike.
    int connectionCount(const QString& address) const;
    // Items with that identity; called by a login with the item lock held.
    int countIdentity(const QString& identity) const;
    std::unique_ptr<TavrikResponse> takeAnswer(int connId);
    // An item's protected stream watched by the thread's socket watch (in
    // the thread; false, with errno, when it cannot be), and forgotten.
    bool watchSocket(FwConnItem* item, int fd, bool read, bool write);
    void unwatchSocket(FwConnItem* item, int fd);

    // Whether the communication log is on, as the last sweep found it: a look
    // for its flag file for every command and answer would cost more than
    // either.
    bool commLogActive() const { return m_commLogActive; }

    static void setOrderTimeout(int milliseconds);
    static int orderTimeout();
    // Idle time before a keepalive "NOP" (30000 ms).
    static void setKeepAliveIdle(int milliseconds);
    static int keepAliveIdle();
    int reconnectDelay() const;
    // Seconds before a lost connection is reopened (60).
    void setReconnectDelay(int seconds);
    // What every login needs done just before it checks the appliance's
    // signature (the program hands the trust values it holds by then to the
    // secure channel library). Runs in this thread, so it must not touch
    // another thread's objects.
    void setLoginPreparation(std::function<void()> prepare);
    // Called by a login, in this thread.
    void prepareLogin() const;

    // Posting to the receiver, gathered over the turns until the thread
    // sleeps; nothing once it is gone.
    void postStateChanged(int connId, int socketState, int authState);
    void postError(int connId, int socketError);
    void postReadyRead(int connId);
    void postBytesRead(int connId, qint64 bytes, bool file);
    void postBytesWritten(int connId, qint64 bytes);
    void postFileWritten(int connId, qint64 bytes, qint64 total);

public slots:
    void error(QAbstractSocket::SocketError socketError, FwConnItem* item);
    void stateChanged(QAbstractSocket::SocketState socketState, FwConnItem* item);
    // An item's socket can take more bytes, or has bytes or its end to read.
    void tcpSocketWriteActivated(FwConnItem* item);
    void tcpSocketReadActivated(FwConnItem* item);
    // The socket of an item read or sent bytes of its own.
    void socketActivated(FwConnItem* item);

protected:
    void run() override;

private:
    static int nextConnectionId();
    void appendPending(std::unique_ptr<FwConnCommonOrder> order);
    bool pendingEnds(int connId) const;
    // Called in the caller's thread once it is back in its event loop.
    void releaseConnects(quint64 gathering);
    bool connectsDue() const;
    FwConnItem* findItem(int connId) const;
    // query(item) under the item lock, or unknown when there is no such item.
    template <typename T, typename Query>
    T withItem(int connId, T unknown, Query query) const;
    void post(std::unique_ptr<CustomSocketEvent> event);
    // The events gathered go to the receiver in one post, once the oldest
    // has waited waitedMs.
    void postOutbox(qint64 waitedMs);
    // A connection that is lost and comes back by itself says when it will.
    void announceReconnection(const FwConnItem& item, int socketState);
    void stop();
    void takePendingOrders();
    void processItems();
    void deliverDeferredEvents();
    void cleanUp();
    void reconnect();
    bool isFinished() const;
    // How long the loop may sleep before an item needs its turn or the
    // pending orders are due: 0 not at all, -1 (no connection, no order)
    // until an order or the end comes.
    qint64 nextTurnMs();
    // Ends that sleep (from any thread).
    void wakeUp();

    void removeItem(FwConnItem* item);
    // The item gets a turn before the next sweep; under the item lock.
    void schedule(FwConnItem* item);
    // After its turn: again at the next one, or by its deadline.
    void reschedule(FwConnItem* item, qint64 now);
    // The items whose deadline has come get a turn.
    void scheduleDueItems(qint64 now);
    // The nearest deadline still registered (-1: none); the ones that no
    // longer stand go.
    qint64 nearestDeadline();
    void dropStaleDeadlines();

    std::vector<std::unique_ptr<FwConnItem>> items;
    // The sockets of the items' protected streams; while run() runs.
    SocketWatch* socketWatch = nullptr;
    // Changed under the item lock and idsLock both, so either lock reads it:
    // a caller that only asks whether a connection takes orders does not
    // wait for a turn of the thread.
    std::unordered_map<int, FwConnItem*> itemsById;
    mutable std::mutex idsLock;
    // A turn runs the items that have something to do: an order, socket
    // activity, a state change, a deadline that came (scheduledItems, each
    // once). Every item gets its turn at the sweep, once a second (sweepAt,
    // on turnClock), so a turn costs what the busy connections cost, not the
    // fleet.
    std::vector<FwConnItem*> scheduledItems;
    std::vector<FwConnItem*> turnItems;
    // The items' deadlines (order time-out, deferred event), nearest first
    // (a heap): each gets its item a turn of its own, so a deadline costs its
    // item, not a sweep; keep-alives go at the sweep. An entry stands while its item still has that time
    // (FwConnItem::dueAt); the others go when they come up.
    struct Deadline {
        qint64 at;
        int connId;
    };
    std::vector<Deadline> deadlines;
    // The heap's order: the nearest deadline on top.
    static bool laterFirst(const Deadline& a, const Deadline& b) { return a.at > b.at; }
    QElapsedTimer turnClock;
    qint64 sweepAt = 0;
    bool m_commLogActive = false;   // the thread's alone
    // The shutdown asks for a sweep: every item closes, every order times out.
    std::atomic<bool> sweepRequested{false};
    mutable std::recursive_mutex itemsLock;
    std::deque<std::unique_ptr<FwConnCommonOrder>> pendingOrders;
    // The connections of the pending orders that close or quit them.
    std::unordered_multiset<int> pendingEndIds;
    // The orders for open connections go out at the loop's next turn. The
    // opens are taken together once the thread that gave them is back in its
    // event loop, or at the latest 10 ms (OrderGatherMs) after the oldest
    // pending one, so that a close given just after its open finds the open
    // still pending and the connection is never opened.
    size_t pendingConnects = 0;
    QElapsedTimer connectsSince;
    // Which gathering of opens the caller's event loop has let go.
    quint64 connectsGathering = 0;
    bool connectsReleased = false;
    static constexpr qint64 OrderGatherMs = 10;
    mutable std::mutex pendingLock;
    bool finished = false;
    mutable std::mutex finishedLock;
    std::mutex receiverLock;
    QObject* receiver;
    // The events gathered since the last post, and since when; under the
    // receiver lock.
    std::vector<std::unique_ptr<CustomSocketEvent>> outbox;
    QElapsedTimer outboxSince;
    static constexpr qint64 OutboxGatherMs = 10;
    std::mutex stoppingLock;
    bool stopping = false;
    std::map<int, std::unique_ptr<TavrikResponse>> orphanAnswers;
    mutable std::mutex reconnectLock;
    int m_reconnectDelay = 60;
    mutable std::mutex preparationLock;
    std::function<void()> loginPreparation;
};

#pragma once

#include "crosspgui/connection/Authentication_n.h"
#include "crosspgui/connection/CustomSocketEvent.h"
#include "crosspgui/connection/TavrikCustomProto.h"
#include "crosspgui/connection/TavrikResponse.h"

#include "securechannel/srp.h"
#include "securechannel/tcpc.h"

#include <QAbstractSocket>
#include <QDateTime>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QObject>
#include <QPointer>

#include <atomic>
#include <deque>
#include <memory>

class FwConns;
class FwConnCommonOrder;
class FwConnCmdOrder;
class FwConnUploadFileOrder;
class QTcpSocket;

// One connection of the monitor to one appliance (TCP port 1300): the login,
// then the protected stream over the same socket. Works through a FIFO of
// orders, one turn per loop of the communication thread, never waiting on
// the network. Every access holds the item lock of its FwConns.
class FwConnItem : public QObject
{
    Q_OBJECT

public:
    static constexpr quint16 Port = 1300;

    explicit FwConnItem(FwConns* owner);
    ~FwConnItem() override;

    // Accepts or refuses an order; takes it over either way.
    void enqueue(std::unique_ptr<FwConnCommonOrder> order);
    // One turn of the order engine.
    void process();
    // When the item needs its next turn: 0 now, else in that many
    // milliseconds (its order's time-out), -1 only on an event or at the
    // thread's sweep (its keep-alive).
    qint64 nextTurnMs() const;

    bool isIdleClosed();
    bool isWaitingReconnection();
    std::unique_ptr<TavrikResponse> takeResponse();
    std::unique_ptr<CustomSocketEvent> takeDeferredEvent();
    void deferEvent(std::unique_ptr<CustomSocketEvent> event);
    bool hasDeferredEvent() const { return !deferredEvents.empty(); }
    void setSocketState(int state);
    void recordError(int error);
    bool hasDataAvailable() const;
    bool isReading() const;

    int connId() const { return m_connId; }
    int socketState() const { return m_socketState; }
    Authentication_n::State authState() const { return m_authState; }
    QString identity() const { return m_identity; }
    int commandVersion() const;
    QString host() const { return m_host; }
    QString login() const { return m_login; }
    QString password() const { return m_password; }
    quint32 requestedLevel() const { return m_requestedLevel; }
    quint32 userLevel() const { return m_userLevel; }
    quint32 sessionLevel() const { return m_sessionLevel; }
    bool autoReconnect() const { return m_autoReconnect; }
    QDateTime lastDisconnection() const { return m_lastDisconnection; }
    bool isConnected() const;
    QString peerName() const;
    QHostAddress peerAddress() const;
    qintptr socketDescriptor() const;

    void setAuthClosing() { m_authState = Authentication_n::ClosingOnRequest; }
    void disableAutoReconnect() { m_autoReconnect = false; }
    void setSessionLevel(quint32 mask) { m_sessionLevel = mask; }
    void setKeepAlive(bool enabled) { m_keepAlive = enabled; }
    void setReadActivated() { readActivated = true; }
    void setWriteActivated() { writeActivated = true; }
    // Among the items that get a turn before the next sweep of all of them.
    bool isScheduled() const { return scheduled; }
    void setScheduled(bool value) { scheduled = value; }
    // When the thread gives the item a turn by itself (on its turn clock),
    // -1 at none: the thread keeps the time it registered last.
    qint64 dueAt() const { return m_dueAt; }
    void setDueAt(qint64 at) { m_dueAt = at; }

protected:
    virtual void checkKeepAlive();
    virtual void startConnect();
    virtual void continueConnect();
    virtual void startClose();
    virtual void continueClose();
    virtual void loginStep();
    virtual void deliverLoginAnswer();
    virtual void writeCommand(bool first);
    virtual void readAnswer();
    virtual void startUpload();
    virtual void continueUpload();
    virtual bool advanceLogin(const TavrikResponse& answer);

private slots:
    void error(QAbstractSocket::SocketError socketError);
    void stateChanged(QAbstractSocket::SocketState socketState);

private:
    struct SrpFree {
        void operator()(srp_client_t* client) const { srp_client_free(client); }
    };
    struct TcpcFree {
        void operator()(tcpc_t* conn) const;
    };
    struct SecureLink {
        bool protectedStream = false;
        std::unique_ptr<srp_client_t, SrpFree> srp;
        std::unique_ptr<tcpc_t, TcpcFree> tcpc;
    };

    bool isRawMode() const;
    bool keepAliveDue() const;
    bool readyToWrite() const;
    bool readyToRead() const;
    // Sends bytes through the protected stream once it is on, else in clear;
    // the count written, or -1 after a failure that ended the connection.
    qint64 sendBytes(const QByteArray& bytes);
    bool peerHasClosed();
    bool checkChannelError();
    void markDisconnected();
    void dropQueuedOrders();
    void endConnection(int socketError);
    void enqueueCommand(const QString& command, bool protectAfterAnswer = false);
    void enqueueClose();
    void reportState();
    void cancelUpload(FwConnUploadFileOrder* order);
    void log(int direction, const QString& text) const;
    void setLoginFailure(Authentication_n::State state);
    bool startLogin(const TavrikResponse& answer);
    bool answerNonce(const TavrikResponse& answer);
    bool answerExponent(const TavrikResponse& answer);
    bool answerProof(const TavrikResponse& answer);
    bool answerRights(const TavrikResponse& answer);
    void sendRightsRequest();
    // Changes what the watched socket is watched for; false (the connection
    // ended with a resource error) when the watch refuses it.
    bool watchSocket(bool read, bool write);
    void stopWatching();
    // The answer being read is watched for again; false as watchSocket.
    bool hearAnswer();

    int m_connId = 0;
    FwConns* owner;
    QTcpSocket* socket;
    // The protected stream's socket in the thread's socket watch, from the
    // login's proof until it closes (-1 before and after), and what for.
    int watchedFd = -1;
    bool watchingRead = false;
    bool watchingWrite = false;
    bool readActivated = false;
    bool writeActivated = false;
    bool scheduled = false;
    // The keep-alive answer being read is not watched for: each turn of the
    // item (the sweep at the latest) tries to read it.
    bool quietAnswer = false;
    qint64 m_dueAt = -1;
    SecureLink secureLink;
    QElapsedTimer idleTimer;
    std::deque<std::unique_ptr<FwConnCommonOrder>> orders;
    std::unique_ptr<FwConnCommonOrder> current;
    bool closing = false;
    int m_socketState = QAbstractSocket::UnconnectedState;
    int lastError = -1;
    QDateTime m_lastDisconnection;
    bool reconnectArmed = false;
    std::deque<std::unique_ptr<CustomSocketEvent>> deferredEvents;
    QByteArray readBuffer;
    QString m_identity;
    QString m_commandVersion;
    TavrikCustomProto framer;
    int protocol = 0;
    // Read by other threads without the item lock (FwConns::acceptsOrders).
    std::atomic<Authentication_n::State> m_authState = Authentication_n::NotAuthenticated;
    int m_loginStep = 0;
    QString m_host;
    QString m_login;
    QString m_password;
    QString srpAA, srpAAS, srpG, srpS, srpN, srpSign;
    QString nonce;
    std::deque<std::unique_ptr<TavrikResponse>> responses;
    std::unique_ptr<TavrikResponse> responseInProgress;
    bool downloadAnnounced = false;
    bool sessionEndRead = false;
    bool awaitingUpload = false; // the last answer asked for a file upload
    QString currentCommandText;
    int currentOrderKind = 0;
    quint32 m_requestedLevel = 0;
    quint32 m_userLevel = 0;
    quint32 m_sessionLevel = 0;
    bool m_autoReconnect = false;
    bool m_keepAlive = true;
};

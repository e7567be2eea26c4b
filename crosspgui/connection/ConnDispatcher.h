#pragma once

#include "crosspgui/connection/Authentication_n.h"
#include "crosspgui/connection/TavrikResponse.h"

#include <QAbstractSocket>
#include <QHostAddress>
#include <QObject>
#include <QThread>

#include <deque>
#include <functional>
#include <memory>

class CustomSocketEvent;
class FwConns;

// The user-interface thread's only entry to the connection layer: owns the
// communication thread, turns calls into orders, hands out order ids (never
// 0) and turns the communication thread's events into signals.
class ConnDispatcher : public QObject
{
    Q_OBJECT

public:
    // Also registers destroyInstance as the shutdown's dispatcher step.
    static void createInstance(int programKind, const QString& programVersion,
                               QThread::Priority priority = QThread::IdlePriority);
    static ConnDispatcher* instance();
    // Shuts the communication thread down (every connected appliance gets
    // "QUIT") and forgets the instance.
    static void destroyInstance();

    ~ConnDispatcher() override;

    int openConnection(const QString& host, const QString& login, const QString& password, quint32 requestedLevel,
                       bool autoReconnect);
    // What every login needs done just before it checks the appliance's
    // signature, the automatic reconnections' included (the program hands its
    // current trust values to the secure channel library). It runs in the
    // communication thread.
    void setLoginPreparation(std::function<void()> prepare);
    void closeConnection(int connId);
    bool isConnecting(int connId) const;
    bool isConnected(int connId) const;
    void disableAutoReconnect(int connId);
    // A new order id; 0 (refused, nothing queued) when the connection has not
    // finished its login, the line holds a carriage return, line feed or NUL,
    // or a letter the appliances' 8-bit page (Windows-1252) lacks: a line goes
    // as the page's bytes.
    quint32 sendCommand(int connId, const QString& command);
    // 0 (refused) as sendCommand. An empty file goes as an empty upload; one
    // that cannot be read ends the upload with nothing sent.
    quint32 sendFile(int connId, const QString& filePath, const QString& label);
    int connectionCount(const QString& address) const;
    quint32 requestedLevel(int connId) const;
    bool hasUserLevel(int connId, quint32 mask) const;
    quint32 sessionLevel(int connId) const;
    void setSessionLevel(int connId, quint32 mask);
    bool hasLevel(int connId, quint32 mask) const;
    bool isWaitingReconnection(int connId) const;
    int commandVersion(int connId) const;
    QString identity(int connId) const;
    QHostAddress peerAddress(int connId) const;
    void setOrderTimeout(int milliseconds);
    void setKeepAlive(int connId, bool enabled);

    FwConns* communicationThread() const { return fwConns.get(); }

signals:
    void commandResponse(int connId, const TavrikResponse& response);
    void socketStateChanged(int connId, QAbstractSocket::SocketState socketState, Authentication_n::State authState);
    void socketError(int connId, QAbstractSocket::SocketError socketError);
    void socketIdChange(int connId, int newConnId);
    void socketAutoReconnectPending(int connId, int secondsBeforeAutoConnection);
    void socketFileWritten(int connId, qint64 bytes, qint64 totalBytes);
    void socketBytesRead(int connId, qint64 bytes, bool file);
    void socketBytesWritten(int connId, qint64 bytes);

protected:
    void customEvent(QEvent* event) override;

private:
    ConnDispatcher(int programKind, const QString& programVersion, QThread::Priority priority);
    quint32 nextOrderId();
    // One event of the communication thread turned into its signal.
    void deliver(const CustomSocketEvent& event);

    std::unique_ptr<FwConns> fwConns;
    quint32 lastOrderId = 0;
    // The events of the batches that came and are not delivered yet.
    std::deque<std::unique_ptr<CustomSocketEvent>> inbox;
};

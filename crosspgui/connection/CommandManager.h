#pragma once

#include "crosspgui/connection/Authentication_n.h"
#include "crosspgui/connection/TavrikResponse.h"

#include <QAbstractSocket>
#include <QList>
#include <QObject>

class QEventLoop;

// The client of one connection: sends commands, remembers the order ids it
// waits for and re-emits only its own answers, in the order of its commands.
class CommandManager : public QObject
{
    Q_OBJECT

public:
    explicit CommandManager(int connId, QObject* parent = nullptr);

    int connId() const { return m_connId; }
    // Binds the manager to another connection; the answers still awaited
    // from the previous one are forgotten.
    void setConnId(int connId);
    // The command-set version of the connection; -1 when unknown.
    int commandVersion() const;

    // The new order id, or 0 when the dispatcher refused the command (then
    // nothing is recorded).
    quint32 send(const QString& command);
    // Blocking sends: the answer, or an empty one (no status line) when
    // busy, not connected, refused, or when the connection is lost meanwhile.
    TavrikResponse sendAndWait(const QString& command);
    TavrikResponse sendFileAndWait(const QString& filePath, const QString& label);
    // The shared message, naming the command, when the last command given
    // was refused unsent for a letter the appliances' 8-bit page
    // (Windows-1252) lacks; empty otherwise. The window that built the
    // command shows it.
    QString refusal() const { return lastRefusal; }

signals:
    void commandResponse(const TavrikResponse& response, quint32 ticket);

public slots:
    void dispatcherCommandResponse(int connId, const TavrikResponse& response);
    void dispatcherSocketStateChanged(int connId, QAbstractSocket::SocketState socketState,
                                      Authentication_n::State authState);

protected:
    // The last command was refused unsent for another reason.
    void forgetRefusal() { lastRefusal.clear(); }

private:
    // Hands the command to the dispatcher and notes why it was refused.
    quint32 dispatch(const QString& command);
    template <typename Send>
    TavrikResponse waitFor(Send send);
    void answerArrived();

    int m_connId;
    QList<quint32> pendingIds;
    bool busy = false;
    bool responseArrived = false;
    TavrikResponse lastResponse;
    quint32 waitingId = 0;
    QEventLoop* waitLoop = nullptr;
    QString lastRefusal;
};

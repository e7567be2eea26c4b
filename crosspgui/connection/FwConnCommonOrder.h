#pragma once

#include "crosspgui/connection/TavrikResponse.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>

// One order of a connection's queue; the base of every kind. Close (1),
// login step (2) and read answer (4) use it as it is.
class FwConnCommonOrder : public QObject
{
    Q_OBJECT

public:
    enum Kind { Connect = 0, Close = 1, LoginStep = 2, Command = 3, ReadAnswer = 4, FileUpload = 5, KeepAlive = 6 };
    enum Stage { Queued = 0, Running = 1, Done = 2 };

    FwConnCommonOrder(int connId, int kind, quint32 orderId, bool expectsAnswer, bool protectAfterAnswer = false,
                      FwConnCommonOrder* parent = nullptr);

    int connId() const { return m_connId; }
    int kind() const { return m_kind; }
    int stage() const { return m_stage; }
    quint32 orderId() const { return m_orderId; }
    bool expectsAnswer() const { return m_expectsAnswer; }
    bool protectAfterAnswer() const { return m_protectAfterAnswer; }
    FwConnCommonOrder* parentOrder() const { return m_parent; }

    // Running: its timer starts. The order time-out is a deadline from
    // there, so that an appliance that sends or takes its bytes slowly
    // cannot hold a connection for longer.
    void start();
    qint64 elapsedMs() const { return m_timer.isValid() ? m_timer.elapsed() : 0; }
    void markDone() { m_stage = Done; }

    // The answer being read (read orders).
    TavrikResponse* response() const { return m_response; }
    void setResponse(TavrikResponse* response) { m_response = response; }

public slots:
    void parentDestroyed();

private:
    int m_connId;
    int m_kind;
    int m_stage = Queued;
    QElapsedTimer m_timer;
    bool m_expectsAnswer;
    quint32 m_orderId;
    bool m_protectAfterAnswer;
    FwConnCommonOrder* m_parent;
    TavrikResponse* m_response = nullptr;
};

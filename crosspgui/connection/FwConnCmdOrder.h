#pragma once

#include "crosspgui/connection/FwConnCommonOrder.h"

#include <QByteArray>

// A command line to send (kind 3), or the keepalive "NOP" (kind 6).
class FwConnCmdOrder : public FwConnCommonOrder
{
    Q_OBJECT

public:
    FwConnCmdOrder(int connId, const QString& command, int kind, quint32 orderId, bool expectsAnswer,
                   bool protectAfterAnswer = false, FwConnCommonOrder* parent = nullptr);

    // The command line as given.
    QString command() const { return m_command; }
    // The bytes still to be sent.
    QByteArray& data() { return m_data; }
    const QByteArray& data() const { return m_data; }
    bool isQuit() const { return m_data == "QUIT"; }

private:
    QString m_command;
    QByteArray m_data;
};

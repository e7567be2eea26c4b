#pragma once

#include "crosspgui/connection/FwConnCommonOrder.h"

#include <QString>

// Opens the connection to an appliance (kind 0); reconnection marks an order
// that reopens a connection that was lost.
class FwConnConnectOrder : public FwConnCommonOrder
{
    Q_OBJECT

public:
    FwConnConnectOrder(int connId, const QString& host, const QString& login, const QString& password,
                       quint32 requestedLevel, bool autoReconnect, bool reconnection,
                       FwConnCommonOrder* parent = nullptr);

    QString host() const { return m_host; }
    QString login() const { return m_login; }
    QString password() const { return m_password; }
    quint32 requestedLevel() const { return m_requestedLevel; }
    bool autoReconnect() const { return m_autoReconnect; }
    bool reconnection() const { return m_reconnection; }

private:
    QString m_host;
    QString m_password;
    QString m_login;
    quint32 m_requestedLevel;
    bool m_autoReconnect;
    bool m_reconnection;
};

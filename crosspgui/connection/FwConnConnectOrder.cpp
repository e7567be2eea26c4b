/*
 * Holds what startConnect copies into the connection item. The base gets order id 0, as no caller
 * waits for this order's answer, and no protected stream follows it.
 */
#include "crosspgui/connection/FwConnConnectOrder.h"

FwConnConnectOrder::FwConnConnectOrder(int connId, const QString& host, const QString& login,
                                       const QString& password, quint32 requestedLevel, bool autoReconnect,
                                       bool reconnection, FwConnCommonOrder* parent)
    : FwConnCommonOrder(connId, Connect, 0, true, false, parent)
    , m_host(host)
    , m_password(password)
    , m_login(login)
    , m_requestedLevel(requestedLevel)
    , m_autoReconnect(autoReconnect)
    , m_reconnection(reconnection)
{
}

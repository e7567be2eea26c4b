#include "crosspgui/data/DataSource.h"

#include "crosspgui/connection/ConnDispatcher.h"

DataSource::DataSource(const QString& name, const QString& address, const QString& login, const QString& password,
    bool readOnly, int connectionId)
    : name(name)
    , address(address)
    , login(login)
    , password(password)
    , currentConnectionId(connectionId)
    , readOnly(readOnly)
    , previousConnectionId(connectionId)
{
}

bool DataSource::isConnected() const
{
    const ConnDispatcher* dispatcher = ConnDispatcher::instance();
    return currentConnectionId != -1 && dispatcher && dispatcher->isConnected(currentConnectionId);
}

bool DataSource::isConnecting() const
{
    const ConnDispatcher* dispatcher = ConnDispatcher::instance();
    return currentConnectionId != -1 && dispatcher && dispatcher->isConnecting(currentConnectionId);
}

QByteArray DataSource::loginBase64() const
{
    return login.toUtf8().toBase64();
}

QByteArray DataSource::passwordBase64() const
{
    return password.toUtf8().toBase64();
}

void DataSource::setConnectionId(int id)
{
    currentConnectionId = id;
    previousConnectionId = id;
}

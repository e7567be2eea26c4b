#pragma once

#include <QDateTime>
#include <QSharedPointer>
#include <QString>

class ClientDataContainer;

// Connection indicator of a data source's row.
enum SourceLedState { LedConnecting = 0, LedConnected = 1, LedDisconnecting = 2, LedDisconnected = 3, LedNone = 4 };

// One appliance as the user configured it. Shared by the data-source model
// and its users; the password is kept for the current connection only and
// never saved.
class DataSource {
public:
    DataSource() = default;
    DataSource(const QString& name, const QString& address, const QString& login, const QString& password,
        bool readOnly, int connectionId);

    // False without a connection id, else the connection layer's state.
    bool isConnected() const;
    bool isConnecting() const;
    // Base64 of the UTF-8 bytes.
    QByteArray loginBase64() const;
    QByteArray passwordBase64() const;

    // Sets the current and the previous connection id.
    void setConnectionId(int id);
    // The previous connection id, which stops a pending reconnection.
    int connectionId() const { return previousConnectionId; }

    bool autoConnect = true;
    int ledState = LedNone;
    QString name;
    QString address;
    QString login;
    QString password;
    QString serial;
    int type = 0;
    QDateTime upSince;
    QString comment;
    int currentConnectionId = -1;
    bool removeOnDisconnect = false;
    bool readOnly = true;
    ClientDataContainer* dataContainer = nullptr;

private:
    int previousConnectionId = -1;
};

using DataSourcePtr = QSharedPointer<DataSource>;

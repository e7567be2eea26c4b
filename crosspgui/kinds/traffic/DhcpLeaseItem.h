#pragma once

#include <QDateTime>
#include <QHostAddress>
#include <QString>

// One address lease of the appliance's DHCP server, read from a line such as
// "IPAddress=192.168.1.20 State=active Start=... End=... MacAddress=...
// Hostname=pc20".
class DhcpLeaseItem
{
public:
    enum State { Unknown = 0, Free, Active, Expired, Released, Abandoned, Reset };

    DhcpLeaseItem() = default;
    explicit DhcpLeaseItem(const QString& line);

    // The lease names an address.
    bool isValid() const { return !m_address.isNull(); }

    const QHostAddress& address() const { return m_address; }
    int state() const { return m_state; }
    const QDateTime& start() const { return m_start; }
    const QDateTime& end() const { return m_end; }
    const QString& macAddress() const { return m_macAddress; }
    const QString& hostName() const { return m_hostName; }

    // The state's code for its word (any letter case); Unknown for another.
    static int stateFromWord(const QString& word);
    static QString stateText(int state);

private:
    QHostAddress m_address;
    int m_state = Unknown;
    QDateTime m_start;
    QDateTime m_end;
    QString m_macAddress;
    QString m_hostName;
};

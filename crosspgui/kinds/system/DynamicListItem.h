#pragma once

#include <QDateTime>
#include <QString>

// One entry of a dynamic address list: its source and destination ranges
// shown as one text, its kind and when it leaves the list. Read from a line
// such as "Range1=10.0.0.5:10.0.0.5 Range2=0.0.0.0:255.255.255.255
// Timeout=600"; the ends of a range are joined by ":" below command set 9
// and by "-" from 9 (IPv6 entries).
class DynamicListItem
{
public:
    enum Kind { HostToAny = 0, HostToHost, HostToNetwork, NetworkToNetwork, NetworkToHost, NetworkToAny };

    // An empty line leaves the defaults.
    DynamicListItem(int commandVersion, const QString& line);

    void decode(const QString& line);

    const QString& text() const { return m_text; }
    // Null: the entry never expires.
    const QDateTime& expiration() const { return m_expiration; }
    int kind() const { return m_kind; }
    const QString& rangeSeparator() const { return m_rangeSeparator; }

    static QString kindText(int kind);

private:
    QString m_text;
    QDateTime m_expiration;
    int m_kind = HostToAny;
    int m_commandVersion;
    QString m_rangeSeparator;
};

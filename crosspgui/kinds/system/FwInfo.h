#pragma once

#include <QDateTime>
#include <QString>

// The product-model number of an appliance model text (the shared model
// table); 0 for a text outside the table.
int firewallModelIndex(const QString& model);

// An appliance's clock: its time zone, its UTC offset, its local time as last
// reported and the skew between its clock and the workstation's, from which
// its present time is estimated; and its product-model number.
class FwInfo {
public:
    FwInfo() = default;

    // The offset text (even empty), then the skew computed anew.
    void setUtcOffset(const QString& offset);
    // The reported appliance time, and the offset when one is given.
    void setFirewallTime(const QDateTime& time, const QString& offset);
    // Needs a valid appliance time and an offset of 9 characters ("UTC+01:00":
    // the sign 4th, the hours 5th and 6th, the minutes 8th and 9th); else
    // nothing changes.
    void computeClockSkew();
    // The appliance time last reported plus the time elapsed since on the
    // workstation's clock, less one second.
    QDateTime currentFirewallTime() const;

    QString timeZone() const { return m_timeZone; }
    void setTimeZone(const QString& value) { m_timeZone = value; }
    QString timeZoneAbbreviation() const { return m_timeZoneAbbreviation; }
    void setTimeZoneAbbreviation(const QString& value) { m_timeZoneAbbreviation = value; }
    QString utcOffset() const { return m_utcOffset; }
    QDateTime utcTime() const { return m_utcTime; }
    QDateTime firewallTime() const { return m_firewallTime; }
    // Workstation time minus appliance time, in seconds.
    int clockSkew() const { return m_clockSkew; }
    // firewallModelIndex of the displayed model; 0 until the properties are known.
    int modelIndex() const { return m_modelIndex; }
    void setModelIndex(int value) { m_modelIndex = value; }

private:
    QString m_timeZone;
    QString m_timeZoneAbbreviation;
    QString m_utcOffset;
    QDateTime m_utcTime;
    QDateTime m_firewallTime;
    int m_clockSkew = 0;
    int m_modelIndex = 0;
};

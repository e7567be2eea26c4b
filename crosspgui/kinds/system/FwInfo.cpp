/*
 * Derives the appliance's UTC time and its clock skew from the time and offset it reported, then
 * uses both to tell its present time.
 */
#include "crosspgui/kinds/system/FwInfo.h"

#include "fwmodels/FirewallModels.h"

int firewallModelIndex(const QString& model)
{
    return StrToFirewallModel(model.toStdString());
}

void FwInfo::setUtcOffset(const QString& offset)
{
    m_utcOffset = offset;
    computeClockSkew();
}

void FwInfo::setFirewallTime(const QDateTime& time, const QString& offset)
{
    // An empty offset keeps the one already known.
    if (!offset.isEmpty())
        m_utcOffset = offset;
    m_firewallTime = time;
    computeClockSkew();
}

void FwInfo::computeClockSkew()
{
    // The offset has nine characters, such as "GMT+02:00": the sign at index 3, hours at 4 and
    // minutes at 7. For another length or unreadable digits the earlier results stay.
    if (!m_firewallTime.isValid() || m_utcOffset.size() != 9)
        return;
    bool hoursOk = false;
    bool minutesOk = false;
    const int hours = m_utcOffset.mid(4, 2).toInt(&hoursOk);
    const int minutes = m_utcOffset.mid(7, 2).toInt(&minutesOk);
    if (!hoursOk || !minutesOk)
        return;
    const qint64 offsetSeconds = hours * 3600 + minutes * 60;
    // Going to UTC reverses the sign: 12:00 at "GMT+02:00" becomes 10:00.
    const QDateTime moved
        = m_firewallTime.addSecs(m_utcOffset.at(3) == QLatin1Char('+') ? -offsetSeconds : offsetSeconds);
    // Keeps the date and time digits but labels them as UTC, whatever time zone the reported value
    // carried.
    m_utcTime = QDateTime(moved.date(), moved.time(), Qt::UTC);
    m_clockSkew = static_cast<int>(m_utcTime.toLocalTime().secsTo(QDateTime::currentDateTime()));
}

QDateTime FwInfo::currentFirewallTime() const
{
    // Reported 12:00:00, 10:00:00 in UTC, with a skew of 5: when this computer reads 10:01:05 UTC,
    // the result is 12:00:00 + 65 - 5 - 1 seconds, 12:00:59.
    return m_firewallTime.addSecs(m_utcTime.secsTo(QDateTime::currentDateTimeUtc()) - m_clockSkew - 1);
}

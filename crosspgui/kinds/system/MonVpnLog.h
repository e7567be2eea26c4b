/*
 * Holds one VPN log line, compared by time alone, in the form MonRankedLogs needs to sort it and
 * follow its rank.
 */
#pragma once

#include "crosspgui/kinds/system/MonLogLine.h"
#include "crosspgui/kinds/system/MonRankedLogs.h"

#include <QDateTime>

// One line of an appliance's IKE/IPsec log.
class MonVpnLog : public MonLogLine
{
public:
    explicit MonVpnLog(const QString& line = QString());
    void decode(const QString& line) override;
    bool operator<(const MonVpnLog& other) const { return time < other.time; }

    QDateTime time;
    int errorLevel = 0;   // 0 information, 1 warning, 2 error
    int phase = 0;
    QString message;
    QString peerIdentity;
    QString spiIn;
    QString spiOut;
    QString initiatorCookie;
    QString responderCookie;
    QString side;
    QString localNetwork;
    QString remoteNetwork;
    // -1 for a line without a rank: no rank floor removes it and it does not raise lastRank.
    int rank = -1;
};

using MonVpnLogs = MonRankedLogs<MonVpnLog>;

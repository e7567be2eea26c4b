#pragma once

#include "crosspgui/data/ThreadDecoderObject.h"

#include <QDateTime>
#include <QString>

// The high-availability state of an appliance of command set 7 or older,
// gathered from "ha state", "config ha show", "ha peerproperty", "ha info"
// and "ha info peer".

struct HAGlobal {
    bool sync = false;
    int timeout = 0;
    bool initialized = false;
    bool passiveUpdateAllowed = false;
    bool passiveUpdate = false;
    bool sendArp = false;
    int sendArpPeriod = 0;
    bool backupLink = false;
    bool rebootNeeded = false;   // "ha peerproperty" answered 01800b00
};

struct HACommunication {
    QString interface;
    QString masterIp;
    QString slaveIp;
    QString interface2;
    QString masterIp2;
    QString slaveIp2;
};

struct HAHeartBeat {
    int heartBeatBackupLink = 0;
    int limit = 0;
    int failoverPeriod = 0;
};

struct HAInfo {
    QString state;
    int quality = 0;
    bool sync = false;
    bool ha = false;
    int zelSessionsSend = 0;
    int zelSessionsRecv = 0;
    int lastLinkDuration = 0;
    int currentLinkDuration = 0;
    QDateTime lastPingFailed;
    int heartbeat = 3;
    bool present = false;   // the peer answered "ha info peer"
};

struct HAPeerProperty {
    QString model;
    QString version;
    QString systemId;
    QString active;
    QString backupVersion;
    QDateTime date;
    QString boot;
};

class HA : public ThreadDecoderObject
{
public:
    // What the answer of each request id fills.
    enum Answer { ConfigShow = 1, PeerProperty = 2, Info = 3, InfoPeer = 4 };

    // The part of the record of that answer; another id changes nothing.
    void decode(int id) override;

    bool running = false;
    bool activated = false;
    HAGlobal global;
    HACommunication communication;
    HAHeartBeat heartBeat;
    HAInfo localInfo;
    HAInfo peerInfo;
    HAPeerProperty peerProperty;
};

// "Ok", "Warning", "Critical", "Unreachable" for 0 to 3; empty otherwise.
QString heartbeatText(int heartbeat);
// "Passive" for a passive state (any letter case), else "Active".
QString haStateText(const HAInfo& info);
// "Backup" for a backup partition (any letter case), else "Main".
QString partitionText(const HAPeerProperty& property);
// The backup version, "<None>" when empty or "N/A".
QString backupVersionText(const HAPeerProperty& property);

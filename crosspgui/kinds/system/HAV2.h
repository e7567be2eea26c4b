/*
 * Holds the decoded state of a high-availability cluster: its settings, and one record per member
 * with its two links. HAV2 fills settings and property from the answer texts through decode, one
 * request id at a time, so a part keeps its defaults until its answer has been decoded. The codes
 * are stored as plain integers with the enum values below, and the text methods check their range
 * before they use them as an index.
 */
#pragma once

#include "crosspgui/data/ThreadDecoderObject.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

// The high-availability cluster of an appliance of command set 8 or later,
// gathered from "config ha show", "ha info" and "ha checksync".

enum HALinkStatus { LinkUnknown = 0, LinkNotAvailable = 1, LinkOk = 2, LinkFailing = 3, LinkFaulty = 4 };
// From here to HAMemberState the value 0 is also the result for a word that is not recognised.
enum HAMode { ModeUnknown = 0, ModeActive = 1, ModePassive = 2 };
enum HAForcedMode { ForcedNo = 0, ForcedActive = 1, ForcedPassive = 2 };
enum HAPartition { PartitionUnknown = 0, PartitionNone = 1, PartitionMain = 2, PartitionBackup = 3 };
// stateText uses these values as an array index, so a new state needs a text at the same position.
enum HAMemberState { MemberNone = 0, MemberStarting = 1, MemberWaitingPeer = 2, MemberRunning = 3, MemberReady = 4,
                     MemberReboot = 5, MemberDown = 6, MemberInitializing = 7 };
// Bits that can be combined; ForwardAll is the sum of the four others and must grow with them.
enum HAForwardFlags { ForwardConnections = 1, ForwardHosts = 2, ForwardUsers = 4, ForwardSip = 8, ForwardAll = 15 };

struct HAV2Settings {
    bool state = false;
    bool initialized = false;
    int timeout = 0;
    int forward = 0;   // HAForwardFlags
    int waitingPeerTimeout = 0;
    bool purgeArp = false;
    bool sendArp = false;
    int sendArpPeriod = 0;
    QString interface;
    QString interface2;
    // Stays 0 when the interface name is empty or has no weight.
    int interfaceWeight = 0;
    int interface2Weight = 0;
    // Set by the CheckSync answer, like lastConfigSync; the other fields come from ConfigShow.
    bool sync = false;
    QDateTime lastConfigSync;
};

struct HALink {
    QString address;
    int status = LinkUnknown;
    QDateTime changed;

    QString statusText() const;
};

struct HAClusterMember {
    QString name;
    // While false, decoding has filled only the name; the other fields are defaults.
    bool reachable = false;
    QString model;
    QString version;
    bool supervisor = false;
    int zelDumpVersion = 0;
    int connSyncVersion = 0;
    int clusterBalancingVersion = 0;
    int forced = ForcedNo;
    int mode = ModeUnknown;
    int partition = PartitionUnknown;
    QString backupVersion;
    QDateTime backupDate;
    bool antivirus = false;
    int quality = 0;
    int priority = 0;
    int uptime = 0;
    int state = MemberNone;
    HALink link;
    HALink backupLink;

    QString modeText() const;
    QString partitionText() const;
    QString stateText() const;
};

struct HAV2Property {
    QList<HAClusterMember> members;
    bool fileSyncPossible = false;
    bool connectionSyncPossible = false;
    bool normalClusterBalancing = false;

    bool hasActiveMember() const;
    bool hasPassiveMember() const;
    // A copy of the first reachable member of that mode; an unnamed one when none.
    HAClusterMember memberWithMode(int mode) const;
    QStringList memberNames() const;
};

class HAV2 : public ThreadDecoderObject
{
public:
    // The ids differ from those of HA, where ConfigShow is 1 and Info is 3, so a plain number must
    // not be passed from one class to the other.
    enum Answer { ConfigShow = 0, Info = 1, CheckSync = 2 };

    void decode(int id) override;

    HAV2Settings settings;
    HAV2Property property;
};

// The word's value (any letter case); 0 for a word not listed.
int haForwardFromText(const QString& text);
int haLinkStatusFromText(const QString& text);
int haModeFromText(const QString& text);
int haForcedModeFromText(const QString& text);
int haPartitionFromText(const QString& text);
int haMemberStateFromText(const QString& text);

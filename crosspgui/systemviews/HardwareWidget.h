#pragma once

#include "crosspgui/data/ClientId.h"

#include <QWidget>

class ClientHAContainer;
class SystemProperties;
struct HAClusterMember;
class QGridLayout;
class QGroupBox;
class QLabel;
class QTreeView;
class RaidModel;
class SystemDiskModel;
class SystemDiskSortModel;
class TreeView;
class TreeViewColumnsMenu;

// The content of the hardware view: the high-availability pair or cluster,
// the 3G modem, the cryptographic card, the RAID arrays and the log disks of
// one appliance, each box hidden when the appliance lacks that hardware.
class HardwareWidget : public QWidget
{
    Q_OBJECT

public:
    HardwareWidget();

    // Switches to another appliance (the same one again changes nothing)
    // and redraws every box.
    void setClientId(const ClientId& newClient);

    void updateGprs();
    // Each of these redraws its box only when changed is true.
    // The high-availability pane: the cluster's presentation from command
    // set 8 on, the pair's up to 7 and when the appliance reported none.
    void updateHighAvailability(bool changed);
    void updateCryptoCard(bool changed);
    void updateRaid(bool changed);
    void updateDisks(bool changed);
    void updateAll();

private:
    // The labels of one member box of the pair (this appliance or its peer).
    struct PairMemberBox {
        QGroupBox* box = nullptr;
        QLabel* serial = nullptr;
        QLabel* version = nullptr;
        QLabel* activePart = nullptr;
        QLabel* backupPart = nullptr;
        QLabel* statusWarning = nullptr;
        QLabel* status = nullptr;
        QLabel* qualityWarning = nullptr;
        QLabel* quality = nullptr;
        QLabel* sessionsSent = nullptr;
        QLabel* sessionsReceived = nullptr;
        QLabel* linkDuration = nullptr;
        QLabel* lastLinkDuration = nullptr;
        QLabel* heartbeatFailed = nullptr;
        QLabel* heartbeatStatus = nullptr;
    };
    // The labels of one member box of the cluster (active or passive).
    struct ClusterMemberBox {
        QGroupBox* box = nullptr;
        QLabel* model = nullptr;
        QLabel* version = nullptr;
        QLabel* qualityWarning = nullptr;
        QLabel* quality = nullptr;
        QLabel* mode = nullptr;
        QLabel* activePartition = nullptr;
        QLabel* backupVersion = nullptr;
        QLabel* backupDate = nullptr;
        QLabel* priority = nullptr;
        QLabel* uptime = nullptr;
        QLabel* stateWarning = nullptr;
        QLabel* state = nullptr;
        QLabel* mainLinkWarning = nullptr;
        QLabel* mainLink = nullptr;
        QLabel* backupLinkWarning = nullptr;
        QLabel* backupLink = nullptr;
        QLabel* supervisor = nullptr;
        QLabel* zelDumpVersion = nullptr;
        QLabel* connSyncVersion = nullptr;
        QLabel* balancingVersion = nullptr;
    };

    void setupForm();
    QGroupBox* setupHighAvailability();
    void setupPairMember(PairMemberBox& member, bool active);
    void setupClusterMember(ClusterMemberBox& member, bool active);
    QLabel* warningPicture(QWidget* parent, const QString& name);
    bool isClusterShown() const;
    void setHaBoxesHidden(bool hide);
    void setHaMessage(const QString& text);
    // The cases that hide the member boxes: not answered yet, no such
    // feature, not initialized, then inactive when not empty (the message
    // of the presentation's remaining early case). False when none applied.
    bool showHaEarlyCase(const ClientHAContainer* kind, const SystemProperties& properties, bool initialized,
                         const QString& inactive);
    void updateHa();
    void updateHaV2();
    void fillActiveMember(const HAClusterMember& member);
    void fillPassiveMember(const HAClusterMember& member);
    static void fillClusterMember(const ClusterMemberBox& box, const HAClusterMember& member);

    QGroupBox* setupGprs();
    QGroupBox* setupCryptoCard();
    QLabel* valueLabel(QWidget* parent, const QString& name);
    void addPair(QGridLayout* grid, int row, int column, const char* captionName, const char* caption,
                 QLabel* value);

    ClientId client;
    QGroupBox* gbHighAvailability = nullptr;
    QLabel* imgWarning = nullptr;
    QLabel* labHA = nullptr;
    PairMemberBox activeFw;
    PairMemberBox passiveFw;
    ClusterMemberBox activeMember;
    ClusterMemberBox passiveMember;
    RaidModel* raidModel;
    SystemDiskModel* diskModel;
    SystemDiskSortModel* diskSortModel;
    bool diskColumnsPending = true;
    TreeViewColumnsMenu* diskColumnsMenu = nullptr;

    QGroupBox* gbGprs = nullptr;
    QLabel* labGprsSignalQualityIcon = nullptr;
    QLabel* labOperatorValue = nullptr;
    QGroupBox* gbCryptocard = nullptr;
    QLabel* imgCryptoState = nullptr;
    QLabel* labCryptoState = nullptr;
    QGroupBox* gbCryptoCardError = nullptr;
    QLabel* labLibVersionValue = nullptr;
    QLabel* labDriverVersionValue = nullptr;
    QLabel* labStatsErrorValue = nullptr;
    QLabel* labInternalErrorValue = nullptr;
    QLabel* labAsymErrorValue = nullptr;
    QLabel* labSymErrorValue = nullptr;
    QLabel* labRdmByteFlowValue = nullptr;
    QLabel* labDESFlowValue = nullptr;
    QLabel* labRdmGenRequestValue = nullptr;
    QLabel* labDHRequestValue = nullptr;
    QLabel* labRSARequestValue = nullptr;
    QLabel* labDESRequestValue = nullptr;
    QGroupBox* gbRaid = nullptr;
    QTreeView* tvRaid = nullptr;
    QGroupBox* gbDisks = nullptr;
    TreeView* tvDisks = nullptr;
};

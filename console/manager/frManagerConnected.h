#pragma once

// The connected page of the manager view: the tree of the appliance's
// configuration areas, the Disconnect button, and the boxes "General
// informations", "Network information" and "Current state", which read what
// they show from the session and refresh themselves on timers and after a
// module returns.

#include "console/manager/frManagerBasic.h"

#include "firewall/modules/src/network/OHA.h"

#include <QElapsedTimer>

class QAction;
class QGroupBox;
class QMenu;
class QPushButton;
class QSplitter;
class TReliefLabel;
class TdmManagerModules;
class TfrmManagerModules;

// The base of the boxes: a panel of labels with the caption on the left and
// the value on the right.
class TfrmManagerBasicBox : public TfrmManagerBasic {
    Q_OBJECT
public:
    TfrmManagerBasicBox(QWidget* parent, uint8_t ownerKind);
    QWidget* panContent;

protected:
    // A label of the box (in panel, by default panContent).
    TReliefLabel* AddLabel(const char* name, const char* caption, QWidget* panel = nullptr);
    // The multi-line value below the last label.
    QLabel* AddWrappedValue(const char* name);
    // An empty value hides the label when hideEmpty.
    static void SetValue(TReliefLabel* label, const std::string& value, bool hideEmpty);
    void ApplyEnabled(bool) override {}
};

class TfrmManagerBoxGeneral : public TfrmManagerBasicBox {
    Q_OBJECT
public:
    explicit TfrmManagerBoxGeneral(QWidget* parent);
    TReliefLabel *lbFwName, *lbFwModel, *lbFwVersion, *lbFwBackupTitle;
    QLabel* lbFwBackup;
    QMenu* pmCopySerial;
    QAction* miCopySerial;
    void UpdateControls(TSessionItem* item, bool wait) override;
};

class TfrmManagerBoxState : public TfrmManagerBasicBox {
    Q_OBJECT
public:
    explicit TfrmManagerBoxState(QWidget* parent);
    TReliefLabel *lbUserName, *lbSince, *lbUptime, *lbPrivilegesTitle;
    QLabel* lbPrivileges;
    QTimer* tmFWDate;
    // Seconds since the epoch; -1 unknown.
    int64_t ConnectionMoment = -1, BootMoment = -1;

    uint8_t GetOwnerKind() const override { return okConnected; }
    void UpdateControls(TSessionItem* item, bool wait) override;
    void RefreshTimes(TSessionItem* item = nullptr);
    // "<moment>", with " (<duration>)" once more than a minute has passed.
    static std::string MomentText(int64_t moment, int64_t seconds);
};

class TfrmManagerBoxNetwork : public TfrmManagerBasicBox {
    Q_OBJECT
public:
    explicit TfrmManagerBoxNetwork(QWidget* parent);
    QLabel* lbActiveSlots;
    QWidget* panActiveSlots;
    TReliefLabel *lbSlotFilterG, *lbSlotFilter, *lbSlotNat, *lbSlotVpn, *lbSlotUrl;
    QLabel* lbPeerInfos;
    QWidget* panPeerInfos;
    TReliefLabel *lbPeerVersionMain, *lbPeerModel, *lbPeerLicence, *lbPeerVersionBackup;
    QWidget* panLivefeed;
    QLabel *lbLivefeed, *lbAUNoDnsServer;
    QTimer* tmHAPeer;
    // What the high-availability module last told of the peer; role 0 unknown, 1 master, 2 slave.
    THAInformation Peer;
    int32_t PeerState = -1;

    void UpdateControls(TSessionItem* item, bool wait) override;
    void RefreshSlots(TSessionItem* item = nullptr);
    void RefreshPeer(TSessionItem* item = nullptr);
    void RefreshAutoUpdate(TSessionItem* item = nullptr);
    bool PeerStateChanged(TFirewallSession& session);

    void ShowPeer();
};

class TfrmManagerConnected : public TfrmManagerBasic {
    Q_OBJECT
public:
    TfrmManagerConnected(QWidget* parent, bool globalMode);
    ~TfrmManagerConnected() override;

    QWidget *panModules, *panDisconnect, *panCenter, *panContent, *panMainLeft, *panMainRight;
    QPushButton* btDisconnect;
    TfrmManagerModules* frmMngModules;
    QSplitter* spSizer;
    TfrmManagerHeader* frmMngHeader;
    QFrame* bvCenter;
    QGroupBox *gbGeneral, *gbNetwork, *gbState;
    TfrmManagerBoxGeneral* frmBoxGeneral;
    TfrmManagerBoxState* frmBoxState;
    TfrmManagerBoxNetwork* frmBoxNetwork;
    TdmManagerModules* Modules;
    // Disables and enables the main window's commands that need a connection.
    std::function<void(bool enabled)> EnableConnectedCommands;

    void UpdateControls(TSessionItem* item, bool wait) override;
    void Translate() override;
    void BeginModuleCall();
    void EndModuleCall();
    void RefreshBoxes(int flags);
    void RecordConnectionTime();
    int64_t ConnectedSeconds() const;
    void SetRedrawLocked(bool locked);

private:
    QElapsedTimer connected_;
    bool destroying_ = false;
};

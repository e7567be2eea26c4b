#pragma once

// The working area of the network window: the tree of the appliance's
// interfaces and the frame of the one selected. Each interface is committed
// to the appliance as soon as the user leaves it (another node, an add or a
// removal, the window's OK); activating the changes is the window's job.

#include "firewall/modules/Network/src/FCheckSummary.h"
#include "firewall/modules/Network/src/InterfaceTree.h"

#include "commonlib/ZelColors.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QAction;
class QLabel;
class QPushButton;
class QStackedWidget;
class QToolButton;
class QTreeWidgetItem;
class TDDNSConfigList;
class TBridge;
class TDialup;
class TFirewallSession;
class TInterface;
class TInterfaces;
class TNetworkConfig;
class TdmNetwork;
class TfrmBridgeConfiguration;
class TfrmDialupConfiguration;
class TfrmEthernetConfiguration;
class TfrmInterfaceConfiguration;
class TfrmVLanConfiguration;
class TfrmWifiConfiguration;

class TfrmNetworkConfiguration : public QWidget {
    Q_OBJECT
public:
    explicit TfrmNetworkConfiguration(QWidget* parent = nullptr);
    ~TfrmNetworkConfiguration() override;

    void Setup(TFirewallSession* session);
    // Commits the selected interface; false on error.
    bool CommitCurrent();
    bool HasActiveInterface(bool showMessage) const;
    bool BridgesComplete(bool showMessage);
    bool CanEdit() const;

    // Set by every command that succeeded.
    bool Changed() const { return changed_; }
    TCheckSections& CheckSections() { return checks_; }
    const std::vector<TDialup*>& PrincipalGateways() const { return principal_; }
    const std::vector<TDialup*>& BackupGateways() const { return backup_; }
    TInterface* Selected() const;
    // Selects the interface's node (after committing the one left).
    bool Select(const TInterface* item);

    void AddVlan();
    void AddBridge();
    void AddDialup();
    void RemoveSelected();
    // The selected Ethernet, Wi-Fi or VLAN out of its bridge, its addressing
    // asked for.
    void DetachSelected();
    // A node let go on target (null: outside any node); whether it may.
    bool CanDrop(const QTreeWidgetItem* dragged, const QTreeWidgetItem* target) const;
    void Drop(QTreeWidgetItem* dragged, QTreeWidgetItem* target, TDropPlace place);

    // Runs action unless a command of this window is already running (a
    // second click while the appliance answers is ignored); false then.
    bool Guarded(const std::function<void()>& action);

    // Called when the window must close (the VLAN limit was changed).
    std::function<void()> OnClose;

    TInterfaceTree* TreeInterfaces;
    QLabel* lblTitleImage;
    QLabel* lblTitle;
    QStackedWidget* pcInterfaces;
    TfrmEthernetConfiguration* frmEthernet;
    TfrmVLanConfiguration* frmVLan;
    TfrmWifiConfiguration* frmWifi;
    TfrmBridgeConfiguration* frmBridge;
    TfrmDialupConfiguration* frmDialup;
    QToolButton* bAdd;
    QAction* miAddBridge;
    QAction* miAddVlan;
    QAction* miAddDialup;
    QPushButton* bRemove;
    QPushButton* bDetach;
    // The tree's context menu.
    QAction* miTreeNewBridge;
    QAction* miTreeNewVLan;
    QAction* miTreeNewDialup;
    QAction* miTreeRemove;
    QAction* miTreeUnlink;

private:
    // Where a moved node goes: beside sibling (before or after it), else
    // under parent (at the end, or at the front when not after), else after
    // the anchor of its kind; a VLAN without any goes under its physical
    // interface's node.
    struct TNodePlace {
        QTreeWidgetItem* sibling = nullptr;
        QTreeWidgetItem* parent = nullptr;
        bool after = true;
    };
    TNodePlace PlaceOfDrop(const QTreeWidgetItem* dragged, QTreeWidgetItem* target, TDropPlace place) const;
    void MoveNode(QTreeWidgetItem* node, const TNodePlace& place);
    // A copy of the node's interface changed by edit, committed against
    // it; on success the interface (and the reference copy of the same
    // name) takes the copy's values and the node moves.
    bool CommitMove(QTreeWidgetItem* node, const std::function<bool(TInterface&)>& edit, const TNodePlace& place);
    bool Detach(QTreeWidgetItem* node, bool reset, const TNodePlace& place);
    bool Attach(QTreeWidgetItem* node, TBridge* bridge, const TNodePlace& place);

    void FillTree();
    QTreeWidgetItem* AddNode(TInterface* item);
    QTreeWidgetItem* NodeOf(const TInterface* item) const;
    QTreeWidgetItem* Anchor(uint8_t kind) const;
    // At the top level after the anchor of the kind, or first.
    void InsertAfterAnchor(QTreeWidgetItem* node, uint8_t kind);
    static TInterface* InterfaceOf(const QTreeWidgetItem* node);
    void PaintNode(QTreeWidgetItem* node);
    void ShowSelected();
    void SelectionChanging(QTreeWidgetItem* current, QTreeWidgetItem* previous);
    void TakeReference(const TInterface& item);
    // The edited interface against its reference copy; false on error.
    bool Commit(TInterface& edited, TInterface& reference);
    TfrmInterfaceConfiguration* FrameOf(const TInterface& item) const;
    TInterface* FutureVlanParent() const;
    void UpdateButtons();
    TColor NextFreeColor() const;
    void RemoveInterface(TInterface* item);

    TFirewallSession* session_ = nullptr;
    TNetworkConfig* config_ = nullptr;
    std::unique_ptr<TDDNSConfigList> clients_;
    TCheckSections checks_;
    std::unique_ptr<TdmNetwork> images_;
    std::unique_ptr<TInterfaces> referenceHolder_;
    TInterface* reference_ = nullptr;
    std::vector<TDialup*> principal_;
    std::vector<TDialup*> backup_;
    bool changed_ = false;
    bool busy_ = false;
    bool selecting_ = false;
};

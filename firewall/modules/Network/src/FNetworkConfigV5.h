#pragma once

// The network configuration window of appliances of command version 1: the
// interfaces as a tree with one set of pages per kind, the router and the
// static routes. Every edit goes straight into the session's configuration;
// OK checks it and sends the whole network file, Cancel puts back the
// configuration as the window found it.

#include "firewall/modules/frames/src/FSessionBasic.h"
#include "firewall/modules/src/network/ONetworkV5_0.h"

#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTabWidget;
class QTableWidget;
class QTreeWidget;
class QTreeWidgetItem;
namespace OZEL {
class TZELConfig;
}

namespace FNetworkConfigV5 {

using OInterfacesV5_0::TInterface;
using ONetworkV5_0::TNetworkConfig;

class TforNetworkConfigV5 : public TforSessionBasic {
    Q_OBJECT
public:
    TforNetworkConfigV5(TFirewallSession* session, QWidget* owner = nullptr);
    ~TforNetworkConfigV5() override;

    // The checks, then the sending; true when the window closed.
    bool OkClick();
    void CancelAction() override;
    // Selects the node of that interface and shows its page.
    void SelectInterface(const TInterface* item);
    // A new bridge set up by the bridge wizard with its members.
    void AddBridgeClick();
    // A free VLAN slot filled by the VLAN wizard, under the selected node.
    void AddVlanClick();
    // A new dial-up set up by the dial-up wizard, while the appliance takes more.
    void AddDialupClick();
    // The selected dial-up, bridge or VLAN, once confirmed.
    void RemoveClick();
    // The first colour of the palette that no node of the tree uses.
    TColor FreeColor() const;

    QTabWidget* pcNetwork;
    QWidget* tsTree;
    QWidget* tsRouting;
    QTreeWidget* tvNetwork;
    QPushButton* bAdd;
    QAction* miAddBridge;
    QAction* miAddVlan;
    QAction* miAddDialup;
    QPushButton* bRemove;
    QLabel* lbTitle;
    QStackedWidget* pcInterfaces;
    // One tab set per kind: Ethernet, VLAN, bridge, dial-up.
    QTabWidget* tsRInterface;
    QTabWidget* tsVLan;
    QTabWidget* tsBridge;
    QTabWidget* tsDialup;
    QPushButton* bRoutingAddr;
    QLineEdit* edCommentRouter;
    QTableWidget* grStaticRoute;

protected:
    void showEvent(QShowEvent* event) override;
    bool CloseQuery(int result) override;

private:
    // The controls of one page, null where the kind has none.
    struct TPage {
        QTabWidget* tabs = nullptr;
        QLineEdit* name = nullptr;
        QLineEdit* comment = nullptr;
        QCheckBox* enabled = nullptr;
        QLineEdit* mtu = nullptr;
        QCheckBox* dhcp = nullptr;
        QCheckBox* external = nullptr;
        QCheckBox* privateBox = nullptr;
        QLineEdit* tag = nullptr;
        QComboBox* physical = nullptr;
        QTableWidget* addresses = nullptr;
        QLineEdit* hostName = nullptr;
        QLineEdit* leaseTime = nullptr;
        QCheckBox* defaultRoute = nullptr;
        QLineEdit* macAddress = nullptr;
        QLineEdit* gateway = nullptr;
        QComboBox* state = nullptr;
        QLineEdit* login = nullptr;
        QLineEdit* password = nullptr;
        QComboBox* type = nullptr;
        std::string lastName; // the name as last accepted
    };

    TPage& PageOf(const TInterface& item);
    void BuildPages();
    void BuildRouting();
    void BuildTree();
    void RefreshNode(QTreeWidgetItem* node);
    void ShowPage(TInterface* item);
    void EnableActions();
    void FillAddresses(TPage& page, const TInterface& item);
    void ShowTab(TPage& page, QWidget* tab, bool shown);
    TInterface* Selected() const;
    void FillRoutes();
    void TakeRoutes();
    void ExportRoutes();
    void ImportRoutes();
    QTreeWidgetItem* NodeOf(const TInterface* item) const;

    TNetworkConfig& config_;
    std::unique_ptr<TNetworkConfig> snapshot_;
    std::unique_ptr<OZEL::TZELConfig> zel_; // the intrusion-prevention settings as read
    TPage pages_[4];
    bool filling_ = false;
    bool closing_ = false; // OK's sequence ended: the window closes
};

// Loads the file into the session's configuration and shows the window;
// true when it closed with OK.
bool ShowNetworkConfigV5(TFirewallSession* session, QWidget* owner = nullptr);

} // namespace FNetworkConfigV5

#pragma once

// The network configuration window of appliances of command version 1: the
// interfaces as a tree with one set of pages per kind, the router and the
// static routes. Every edit goes straight into the session's configuration;
// OK checks it and sends the whole network file, Cancel puts back the
// configuration as the window found it.

#include "firewall/modules/Network/src/InterfaceTree.h"
#include "firewall/modules/frames/src/FSessionBasic.h"
#include "firewall/modules/Network/src/ONetworkCheckV5.h"
#include "firewall/modules/Network/src/ONetworkSendV5.h"
#include "firewall/modules/src/network/ONetworkV5_0.h"

#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QColor;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTabWidget;
class QTableWidget;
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
    // The selected Ethernet interface or VLAN out of its bridge (a VLAN
    // becomes a free slot again).
    void UnlinkClick();
    // A node let go on target (null: outside any node).
    void DropNode(QTreeWidgetItem* dragged, QTreeWidgetItem* target);
    // The first tab of the selected node's page, its name edit focused.
    void RenameClick();
    // The first colour of the palette that no node of the tree uses.
    TColor FreeColor() const;

    // The colour dialog of the pages and of the routes' colour cells; true
    // when a colour was chosen.
    std::function<bool(QColor&)> ChooseColor;

    QTabWidget* pcNetwork;
    QWidget* tsTree;
    QWidget* tsRouting;
    TInterfaceTree* tvNetwork;
    // The tree's popup menu.
    QAction* miTreeNewBridge;
    QAction* miTreeNewVLan;
    QAction* miTreeNewDialup;
    QAction* miTreeRemove;
    QAction* miTreeUnlinkFromBridge;
    QPushButton* bAdd;
    QAction* miAddBridge;
    QAction* miAddVlan;
    QAction* miAddDialup;
    QPushButton* bRemove;
    QLabel* lbTitle;
    QLabel* lbTitleImage;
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
    enum TPageIndex { piEthernet, piVLan, piBridge, piDialup };
    // The controls of one page, null where the kind has none.
    struct TPage {
        QTabWidget* tabs = nullptr;
        QLineEdit* name = nullptr;
        QLineEdit* comment = nullptr;
        QPushButton* color = nullptr;
        QLabel* device = nullptr;
        QLabel* vlanWarning = nullptr;
        QLabel* physicalDisabled = nullptr;
        QCheckBox* enabled = nullptr;
        QLineEdit* mtu = nullptr;
        QCheckBox* dhcp = nullptr;
        QCheckBox* external = nullptr;
        QCheckBox* privateBox = nullptr;
        QComboBox* media = nullptr;
        QComboBox* netType = nullptr;
        QComboBox* throughput = nullptr;
        QLineEdit* throughputValue = nullptr;
        QLineEdit* tag = nullptr;
        QComboBox* physical = nullptr;
        QTableWidget* addresses = nullptr;
        QLineEdit* hostName = nullptr;
        QLineEdit* leaseTime = nullptr;
        QCheckBox* defaultRoute = nullptr;
        QLineEdit* macAddress = nullptr;
        QGroupBox* passthrough = nullptr;
        QCheckBox* forward[5] = {};
        QCheckBox* preserveRouting = nullptr;
        QLineEdit* gateway = nullptr;
        QCheckBox* localGateway = nullptr;
        QComboBox* state = nullptr;
        QLineEdit* login = nullptr;
        QLineEdit* password = nullptr;
        QComboBox* type = nullptr;
        QCheckBox* dialDefault = nullptr;
        QGroupBox* mode = nullptr;
        QRadioButton* onDemand = nullptr;
        QRadioButton* permanent = nullptr;
        QComboBox* pppoeInterface = nullptr;
        QLineEdit* pppoeService = nullptr;
        QLineEdit* modemAddress = nullptr;
        QLineEdit* phone = nullptr;
        QLineEdit* initString = nullptr;
        std::string lastName;    // the name as last accepted
        std::string enteredName; // the name when the edit was entered
    };

    TPage& PageOf(const TInterface& item);
    void BuildPages();
    void BuildRouting();
    void BuildTree();
    void BuildTreeMenu();
    // The interface lists of the VLAN and dial-up pages; a list that showed
    // renamedFrom shows renamedTo.
    void FillInterfaceLists(const std::string& renamedFrom = {}, const std::string& renamedTo = {});
    // The route rows leaving by from, and the automatic object names of from
    // in their destinations and gateways, take to.
    void RenameInRoutes(const std::string& from, const std::string& to);
    static TInterface* InterfaceOf(const QTreeWidgetItem* node);
    QTreeWidgetItem* NewNode(TInterface* item);
    // Out of the tree, and back under parent (null: the top level) at index
    // (-1: the end).
    void TakeNode(QTreeWidgetItem* node);
    void InsertNode(QTreeWidgetItem* node, QTreeWidgetItem* parent, int index);
    // The dragged node before the target; when it stood first, the target
    // then goes before it.
    void SwapNodes(QTreeWidgetItem* dragged, QTreeWidgetItem* target);
    // Where an Ethernet interface leaving its bridge goes at the top level:
    // before the first dial-up, else after the last Ethernet interface, else
    // after the last bridge, else at the end.
    int EthernetTopLevelIndex() const;
    // The tree as it stands, for the checks and the renumbering.
    std::vector<ONetworkCheckV5::TTreeNode> TreeNodes() const;
    void RefreshNode(QTreeWidgetItem* node);
    void ShowPage(TInterface* item);
    void EnableActions();
    void FillAddresses(TPage& page, const TInterface& item);
    void ConnectPage(TPage& page);
    // The throughput list showing value: the preset of that value (the value
    // edit disabled), else "<Customize>".
    static void ShowThroughput(TPage& page, int64_t value);
    // Unchecking an enabled Ethernet interface that carries valid VLANs asks first.
    bool MayDisable(const TInterface& item);
    // A dial-up switched on while another is on, when the appliance takes
    // only one at a time: asks, then switches the others off.
    bool MaySwitchOn(TInterface& item);
    // Another DHCP interface with the default route: asks, then clears it.
    bool MayTakeDefaultRoute(const TInterface& item);
    void RefreshNodes();
    void ShowTab(TPage& page, QWidget* tab, bool shown);
    TInterface* Selected() const;
    // The router's gateway as the button shows it, empty for none.
    std::string RouterName() const;
    // The objects module's choice among the hosts (and networks) of kinds,
    // with "<none>" when offerNone; name: the current choice in, the chosen
    // one out. False when nothing was chosen.
    bool ChooseObject(uint16_t kinds, bool offerNone, std::string& name);
    void FillRoutes();
    // A route with the first Ethernet interface and colour 0.
    ONetworkV5_0::TStaticRoute DefaultRoute() const;
    void AppendRouteRow(const ONetworkV5_0::TStaticRoute& route);
    // The valid Ethernet interfaces and VLANs, and the protected loopback
    // "loopback1", in the order of the interface list.
    QStringList RouteInterfaceNames() const;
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
    // What the sendings of this window left: once a network file was
    // accepted, the snapshot is the configuration the appliance runs.
    ONetworkSendV5::TSendProgress progress_;
};

// Loads the file into the session's configuration and shows the window;
// true when it closed with OK.
bool ShowNetworkConfigV5(TFirewallSession* session, QWidget* owner = nullptr);

} // namespace FNetworkConfigV5

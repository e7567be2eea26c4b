#pragma once

// The routes window: the default router and the static routes ("General")
// and, from command set 6, the principal and backup gateways, failover and
// load balancing ("Advanced"). Every edit is sent at once; OK activates what
// was sent, leaving otherwise cancels it. When an edit that is sent as a
// removal and an addition loses its addition, the old entry is sent back;
// when that fails too the window reloads the routing from the appliance and
// OK waits for a reload that succeeds.

#include "firewall/modules/src/network/ORouteCmd.h"
#include "firewall/modules/frames/src/FSessionBasic.h"
#include "firewall/modules/src/model/OFWObjectV2Select.h"
#include "firewall/modules/src/network/ONetwork.h"
#include "firewall/modules/src/rules/OProfils.h"
#include "firewall/modules/src/rules/OZEL.h"

#include "commonlib/FileSystemName.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
class TZELObjectBtn;

class TforRoutesConfiguration : public TforSessionBasic {
    Q_OBJECT
public:
    enum { colRemote, colGateway, colInterface, colColor, colComment };
    enum { colGatewayHost, colGatewayCheck, colGatewayComment };
    enum TLoadBalancing { lbNone, lbSource, lbDestination };

    explicit TforRoutesConfiguration(TFirewallSession* session, QWidget* owner = nullptr);
    ~TforRoutesConfiguration() override;

    // Loads the network configuration, drops pending route changes, reads
    // the load balancing and fills the pages; false when the network
    // configuration cannot be read.
    bool Open();
    // After the window closed otherwise than with OK: the configuration
    // restored and what was sent cancelled.
    void Abandon();
    static bool Launch(TFirewallSession* session);

    void IsModified(bool& modified) override;
    bool HasRight(uint32_t right) const;
    bool OutOfStep() const { return outOfStep_; }

    // "General".
    void ChooseDefaultRouter();
    void AddRoute();
    void RemoveRoute();
    void ChooseRemote(QTreeWidgetItem* row);
    void ChooseRouteGateway(QTreeWidgetItem* row);
    void ChooseRouteColor(QTreeWidgetItem* row);
    void SetRouteInterface(QTreeWidgetItem* row, const std::string& name);
    void SetRouteComment(QTreeWidgetItem* row, const std::string& comment);
    bool ExportRoutes();
    bool ImportRoutes();
    // The name the export proposes: the appliance's name (else its serial)
    // and "-StaticRoutes", "/" and control characters replaced.
    std::string ProposedExportName() const;
    // The interfaces a route may leave by, in order.
    std::vector<std::string> RouteInterfaces() const;

    // "Advanced".
    void AddGateway(bool principal);
    void RemoveGateway();
    void MoveGateway(int by);
    void ToggleGateway();
    void ChooseGatewayHost();
    void ChooseGatewayCheck();
    void SetGatewayComment(const std::string& comment);
    void SetFailover(bool on);
    void ChooseLoadBalancing(int choice);
    bool CheckGroupShown() const;

    // How objects, colours and files are chosen (dialogs by default).
    std::function<bool(TFWObjectV2Select&)> SelectObjects;
    std::function<bool(TColor&)> ChooseColor;
    // The name proposed is 8-bit text; the file chosen is the file system's name.
    std::function<TPath(const std::string& proposed)> ChooseSaveFile;
    std::function<TPath()> ChooseOpenFile;

    QTabWidget* pcRoutes;
    QWidget* tsGeneral;
    QWidget* tsAdvanced;
    TZELObjectBtn* bDefaultRouter;
    QLineEdit* edCommentRouter;
    QTreeWidget* TreeStaticRoutes;
    QPushButton* bAddRoute;
    QPushButton* bRemoveRoute;
    QPushButton* bImport;
    QPushButton* bExport;
    QCheckBox* cbGatewayFailover;
    QRadioButton* rbNoLoadBalancing;
    QRadioButton* rbLoadBalancingSource;
    QRadioButton* rbLoadBalancingDestination;
    QButtonGroup* rgLoadBalancing;
    QTreeWidget* tlMainGateways;
    QTreeWidget* tlBackupGateways;
    QPushButton* bAddGateway;
    QPushButton* bRemoveGateway;
    QPushButton* bUpGateway;
    QPushButton* bDownGateway;
    QPushButton* bToggleGateway;
    QSpinBox* edThreshold;

protected:
    bool CloseQuery(int result) override;
    void showEvent(QShowEvent* event) override;

private:
    TRouting& Routing() const;
    TStaticRouteList& Routes() const;
    TGatewayConfig& Gateways() const;
    bool Advanced() const;
    bool Writable() const;

    // General page.
    void FillRouter();
    void FillRoutes();
    void FillRouteRow(QTreeWidgetItem* row);
    TStaticRoute* RouteOf(const QTreeWidgetItem* row) const;
    bool Listed(const TStaticRoute* route) const;
    // Sends the edited route again under its old remote (see the class comment).
    void ResendRoute(QTreeWidgetItem* row, const TStaticRoute& old);
    // Applies change to the row's route and sends the route again when it changed and has a remote.
    void EditRoute(QTreeWidgetItem* row, const std::function<void(TStaticRoute&)>& change);
    bool RoutesChanged() const;

    // Advanced page.
    void FillGateways();
    QTreeWidget* TableOf(bool principal) const;
    QTreeWidgetItem* FocusedGateway(bool& principal) const;
    TGateway* GatewayOf(const QTreeWidgetItem* row) const;
    void Focus(QTreeWidget* table, int index);
    // Sends a changed gateway as its removal then its addition at position;
    // on a refused addition the old gateway is sent back. True when the
    // change reached the appliance.
    bool ReplaceGateway(TGateway& gateway, bool principal, const TGateway& old, bool newPrincipal, int position,
                        int oldPosition);
    // Applies change to the row's gateway and sends it again at its place.
    void EditGateway(QTreeWidgetItem* row, bool principal, const std::function<void(TGateway&)>& change);
    void EditFirstPrincipal(const std::string& host, const std::string& comment);
    void SetLoadBalancingButtons(int choice);
    void EnableLoadBalancing();

    // The routing read again after an edit left the appliance and the window apart.
    void Reload();
    void UpdateOk();
    bool Busy();

    TRouteCmd command_;
    TNetworkConfig backup_;
    OZEL::TZELConfig zel_;
    TProfileList profiles_;
    bool hostLbRead_ = false;
    bool connLbRead_ = false;
    int lastChoice_ = -1;
    bool routesChanged_ = false;
    bool gatewaysChanged_ = false;
    bool outOfStep_ = false;
    bool busy_ = false;
    std::vector<std::unique_ptr<TStaticRoute>> fresh_; // rows not sent yet
};


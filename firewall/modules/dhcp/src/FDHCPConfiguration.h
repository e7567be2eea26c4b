#pragma once

// The DHCP configuration window: whether the server runs, the domain name,
// the dynamic DNS update and the lease times; the servers announced to the
// clients (objects of the appliance); the ranges leased from, the hosts with
// a fixed lease and, per network of the appliance that holds them, the
// gateway given to its clients. "&Send" checks, asks, sends the differences
// and activates; a refusal cancels what was sent and keeps the window open.

#include "compo/CONFIGURATOR.h"
#include "firewall/modules/dhcp/src/OZELDHCPCmd.h"
#include "firewall/modules/src/model/OFWObjectV2Select.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class TFWHostV2;
class TFWRangeV2;
class TFirewallSession;
class TZELDurationEdit;
class TZELModify;
class TZELObjectBtn;

class TforDHCPConfiguration : public TforConfigurator {
    Q_OBJECT
public:
    // Columns of the three tables (the range table's gateway column is hidden).
    enum { colRangeObject, colRangeBegin, colRangeEnd, colRangeGateway };
    enum { colHost, colHostMac, colHostGateway };
    enum { colNetwork, colNetworkMask, colNetworkGateway };
    // The rubrics the checks bring forward.
    enum { rbGlobal = 0, rbWins = 4, rbTime = 6, rbWpad = 9, rbRange = 10, rbHost = 11, rbGateway = 12 };

    explicit TforDHCPConfiguration(TFirewallSession* session, QWidget* owner = nullptr);
    ~TforDHCPConfiguration() override;

    // Reads the settings and shows them; false, the window empty and "&Send"
    // disabled, when they cannot be read.
    bool Init();
    static void Launch(TFirewallSession* session);

    void IsModified(bool& modified) override;
    bool CheckConfiguration();
    // The model prepared for the upload from the controls.
    void Collect();
    TDHCPInfo* Info() const { return info_.get(); }

    // The tables' editing.
    void AddHosts();
    void RemoveHosts();
    // The host choice for a row; false (the row deleted when it is a new one) when none was chosen.
    bool SelectHostRows(QTreeWidgetItem* row, bool fresh);
    void AddRange();
    void RemoveRange();
    // Network or host row: the global default gateway when it serves the row's network.
    void ApplyDefaultGateway(QTreeWidgetItem* row);
    // Network or host row: a host of the row's network chosen as its gateway.
    void ChooseGateway(QTreeWidgetItem* row);
    // Network or host row: no gateway.
    void ClearGateway(QTreeWidgetItem* row);
    void DefaultGatewayChanged(TFWObjectV2* old);

    // A range [first, last] meeting a row of the range table other than own (-1: none).
    bool RangeIntersects(const std::string& first, const std::string& last, int own) const;
    // The host filter of the host selection (rowHost: the row being edited).
    bool HostAccepted(TFWObjectV2& object, TFWObjectV2* rowHost) const;
    bool RangeAccepted(TFWObjectV2& object) const;

    // How objects are chosen: the objects module by default; filter may be empty.
    std::function<bool(TFWObjectV2Select&, const TObjectFilterEvent& filter)> SelectObjects;

    QCheckBox* cbEnableDHCP;
    QLineEdit* ediDomainName;
    QCheckBox* cbDNSUpdate;
    TZELDurationEdit* ediDefaultLT;
    TZELDurationEdit* ediMinLT;
    TZELDurationEdit* ediMaxLT;
    TZELObjectBtn* butDefaultGateway;
    TZELObjectBtn* butDNS1;
    TZELObjectBtn* butDNS2;
    TZELObjectBtn* butWINS;
    TZELObjectBtn* butSMTP;
    TZELObjectBtn* butPOP;
    TZELObjectBtn* butNTP;
    TZELObjectBtn* butNews;
    TZELObjectBtn* butCallManager;
    QCheckBox* cbEnableWPAD;
    QTreeWidget* tlRange;
    QPushButton* butAddRange;
    QPushButton* butRemoveRange;
    QTreeWidget* tlDHCPHost;
    QPushButton* butAddDhcpHost;
    QPushButton* butRemoveDhcpHost;
    QPushButton* butHostDefaultGateway;
    QPushButton* butHostGateway;
    QTreeWidget* tlGateway;
    QPushButton* butNetworkDefaultGateway;
    QPushButton* butNetworkGateway;
    TZELModify* ZELModify;

protected:
    bool CloseQuery(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct TServerButton {
        TZELObjectBtn* button;
        TDHCPServer option;
        TSelectKinds kinds;
        bool anyKind; // the stored name looked up among every kind
    };

    void Fill();
    void EnablePages();
    bool Apply();
    bool Fault(int rubric, QWidget* focus, const std::string& text);
    void ChooseServer(const TServerButton& server);
    // The network (address and mask) of an address; false when none of the appliance holds it.
    bool NetworkOf(const std::string& address, std::string& network, std::string& mask) const;
    // The network address (address AND mask) of an address's network; empty when none.
    std::string NetworkKey(const std::string& address) const;
    void AddNetworkRow(const std::string& network, const std::string& mask, bool message, TFWObjectV2* gateway);
    QTreeWidgetItem* NetworkRowOf(const std::string& address) const;
    void PruneNetworkRows();
    void ApplyGatewayToRanges(const std::string& network, const std::string& mask, TFWObjectV2* gateway);
    void NetworkGatewayChanged(TFWObjectV2* old, TFWObjectV2* now);
    void SetRowGateway(QTreeWidgetItem* row, TFWObjectV2* gateway);
    void SetRangeGateway(QTreeWidgetItem* row, TFWObjectV2* gateway);
    QTreeWidgetItem* AddRangeRow(TFWRangeV2* range, const std::string& name, const std::string& begin,
                                 const std::string& end);
    void FillHostRow(QTreeWidgetItem* row, TFWHostV2* host);
    bool Select(TFWObjectV2Select& request, const TObjectFilterEvent& filter = {});

    TFirewallSession* session_;
    TZELDHCPCmd command_;
    std::unique_ptr<TDHCPInfo> info_;
    std::vector<TServerButton> servers_;
    bool loaded_ = false;
    bool serverReload_ = false;
    bool hostReload_ = false;
    bool rangeReload_ = false;
};

#pragma once

// The pages every interface frame of the network window shares: identity
// (name, colour, description, dynamic DNS client), the address list whose
// edits are sent to the appliance at once, the DHCP settings and the modules
// that use the interface. Other fields only change the interface of the
// session's model; the window commits them when the user leaves it.

#include "commonlib/ZelSection.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <string>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class TAddress;
class TDDNSConfigList;
class TFirewallSession;
class TInterface;
class TTranslator;
class TfrmCheckUsing;

class TfrmInterfaceConfiguration : public QWidget {
    Q_OBJECT
public:
    using TChange = std::function<void(TInterface& item)>;
    enum Column { colAddress = 0, colMask = 1, colComment = 2 };

    explicit TfrmInterfaceConfiguration(QWidget* parent = nullptr);
    ~TfrmInterfaceConfiguration() override;

    virtual void Init(TFirewallSession* session, TDDNSConfigList* clients, TChange change);
    // Shows the first fault (its page, its message) and answers false.
    virtual bool Validate();
    virtual void ShowInterface();

    TInterface* Interface() const { return interface_; }
    void Changed();
    void FillDynamicDnsClients();
    bool IsDynamicDnsClientUsed(const std::string& name) const;
    void FocusName();
    void SetCheckSections(const TSections& answer);
    // The modify right and the network right.
    bool CanEdit() const;

    // Called after an address command succeeded.
    TChange OnAddressChanged;
    // How the dynamic DNS window opens and the clients are read again
    // (the dynamic DNS module by default).
    std::function<bool(QObject* button)> EditDynamicDnsClients;
    std::function<bool(TDDNSConfigList& clients)> LoadDynamicDnsClients;
    // How a colour is chosen (the colour dialog by default); false: kept.
    std::function<bool(QColor& colour)> ChooseColor;

    QTabWidget* pcInterface;
    QWidget* tsIdentity;
    QLabel* lblNetworkDevice;
    QLabel* lblDeviceNumber;
    QLineEdit* edName;
    QPushButton* bColor;
    QLineEdit* edDescription;
    QGroupBox* gbDynamicDns;
    QComboBox* cbDynamicDns;
    QLabel* lblDynamicDnsWarning;
    QPushButton* bEditDynamicDns;
    QWidget* tsAddress;
    QTableWidget* grAddresses;
    QPushButton* bAddAddress;
    QPushButton* bRemoveAddress;
    QWidget* tsDHCP;
    QLabel* lblDhcpInfo;
    QLineEdit* edHostname;
    QLineEdit* edLeaseTime;
    QCheckBox* cbDefaultRoute;
    QCheckBox* cbRequestDNS;
    QWidget* tsStatus;
    TfrmCheckUsing* frmCheckUsing;
    QPushButton* bCheckResult;

    void AddAddressRow();
    void RemoveAddressRow();
    // A cell's text accepted (what the grid's editor does on commit).
    void AcceptCell(int row, int column, const QString& text);

protected:
    void SetInterfaceShown(TInterface* item);
    void SetPageVisible(QWidget* page, bool visible);
    void ShowPage(QWidget* page);
    // The dynamic DNS client chosen: the interface names it (or none).
    void ApplyDynamicDnsChoice();
    // Shows the fault's page, its message and focuses control; false.
    bool Fault(QWidget* page, int message, QWidget* control);
    // The DHCP box clicked or shown: the DHCP page instead of the address
    // page (unless the pages stay as they are), a question before a dynamic
    // DNS client is dropped; false when the user kept DHCP.
    bool SwitchDhcp(QCheckBox* box, bool switchPages, bool askForClient);
    // A line edit taking digits only.
    static QLineEdit* DigitsEdit(const char* name, QWidget* parent);
    // A text of the frame's code in the language of its translator (attached by Init).
    QString TranslatedText(const char* text) const;

    TFirewallSession* session_ = nullptr;
    TDDNSConfigList* clients_ = nullptr;
    TInterface* interface_ = nullptr;
    std::string shownName_;

private:
    void ShowColor();
    void FillAddressGrid();
    void SetRow(int row, const TAddress& address);
    void EditClients();
    bool SendAddress(const std::function<bool()>& send);

    TChange change_;
    TTranslator* translator_ = nullptr;
    TSections checkAnswer_;
    std::unique_ptr<TAddress> unsent_;
    bool showing_ = false;
};

// The session holds the modify right and the network right.
bool CanModifyNetwork(const TFirewallSession* session);

// The text typed into a name or comment: double quotes dropped, and for a
// name blanks and tabs turned into "_".
QString TypedName(const QString& text);
QString TypedComment(const QString& text);

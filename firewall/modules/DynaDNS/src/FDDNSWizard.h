#pragma once

// The wizard that adds a dynamic DNS client or modifies one: the published
// domain, the provider account, the provider's settings (update server,
// service, renewal, protocol) and a summary page that can reset a broken
// configuration. The client is written only when the wizard ends with OK.

#include "compo/FCustomWizard.h"

#include <functional>
#include <memory>
#include <string>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QStackedWidget;
class TDDNSClient;
class TDDNSConfigList;
class TFirewallSession;
class TFWObjectV2;
class TFWObjectV2Select;
class TZELObjectBtn;

// The texts of the tables of providers, services and protocols as lists show
// them, by index (0: none).
std::string DDNSProviderText(int index);
std::string DDNSServiceText(int index);
std::string DDNSProtocolText(int index);
// The provider's default update server and web site: settings, empty unless set.
std::string DDNSDefaultServer();
std::string DDNSProviderWebSite();
// The message of a broken client's code; empty for an unknown code.
std::string DDNSBrokenText(int code);

class TforDDNSWizard : public TforCustomWizard {
    Q_OBJECT
public:
    enum Page { pGeneral = 0, pAccount = 1, pProvider = 2, pSummary = 3 };

    // client: the client modified (none: a new one); list: the names in use.
    TforDDNSWizard(TFirewallSession* session, TDDNSClient* client, const TDDNSConfigList& list,
                   QWidget* owner = nullptr);

    // After OK: a new client made from the controls (when adding), or the
    // modified client given the controls' values (none returned then).
    std::unique_ptr<TDDNSClient> Commit();

    // How hosts are chosen (the objects window by default).
    std::function<bool(TFWObjectV2Select&)> SelectObjects;

    // General
    QLabel* lblInfo;
    QGroupBox* panBroken;
    QLabel* lblBrokenReason;
    QLineEdit* edName;
    QLineEdit* edDomain;
    QCheckBox* cbWildcard;
    // Account
    QComboBox* cbProvider;
    QLineEdit* edLogin;
    QLineEdit* edPassword;
    // Provider
    QStackedWidget* pcProvider;
    QWidget* tsDynDNSSimple;
    QWidget* tsDynDNSAdvanced;
    QComboBox* cbService;
    QLabel* panServerWarning;
    TZELObjectBtn* bServer;
    QPushButton* bAdvanced;
    QSpinBox* seDelay;
    QComboBox* cbProtocol;
    QCheckBox* cbOffline;
    QPushButton* bSimple;
    // Summary
    QGroupBox* panReset;
    QPushButton* bReset;

protected:
    bool PageChanging(int from, int to) override;
    void NextClicked(bool finish) override;

private:
    void Initialise();
    bool CheckPage(int page);
    void ChooseServer();
    void ShowServerWarning();
    TFWObjectV2* FindHost(const std::string& name) const;
    void WriteInto(TDDNSClient& client) const;

    TFirewallSession* session_;
    TDDNSClient* client_;
    const TDDNSConfigList& list_;
    bool editing_;
    bool broken_;
    bool reset_ = false;
};

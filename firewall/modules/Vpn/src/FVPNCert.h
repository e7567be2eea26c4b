#pragma once

// "VPN Certificates": the appliance's VPN certificates as a tree of three
// categories (private keys, peer certificates, certification authorities)
// with the details of the selected one; certificates added through the
// wizard, removed through the configuration check, an authority's
// revocation list replaced or dropped, and the internal certificate managed.
// In choose mode the window returns the selected certificate.

#include "firewall/modules/Vpn/src/OVPNCert.h"

#include "compo/BasicForm.h"

#include "commonlib/FileSystemName.h"

#include <cstdint>
#include <string>

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QStackedWidget;
class QTextBrowser;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class TFirewallSession;
class TfrmCertificateViewer;

// The category filter's bits.
inline constexpr uint8_t kShowPrivateKeys = 1, kShowPeers = 2, kShowAuthorities = 4;
inline constexpr uint8_t kShowAllCertificates = kShowPrivateKeys | kShowPeers | kShowAuthorities;

class TVPNCertificates : public TforBasic {
    Q_OBJECT
public:
    enum TMode { mdChoose = 0, mdConfiguration = 1 };
    TVPNCertificates(TFirewallSession* session, TMode mode, uint8_t filter, QWidget* owner = nullptr);

    // The set read from the appliance; false when no list could be read.
    bool Load();
    // The tree of the shown categories, the entry named select selected.
    void RebuildTree(const std::string& select = {});
    // The selected entry; none for a category or no selection.
    TCertificate* SelectedEntry() const;
    TCertificatesList& List() { return list_; }

    void bAddClick();
    void bRemoveClick();
    void bSendClick();
    void bCheckClick();
    void ModifyCrlClick(const TPath& file);
    void NoCrlClick();
    void bVPNlCertificateClick();

    QTreeWidget* tvCert;
    QPushButton* bAdd;
    QPushButton* bRemove;
    QPushButton* bVPNlCertificate;
    QPushButton* bSend;
    QStackedWidget* pcCert;
    QWidget* tsGlobalInfo;
    QLabel* labNumber;
    QTextBrowser* htmlHelp;
    QWidget* tsProperties;
    QLabel* labCertName;
    TfrmCertificateViewer* frmCertificateViewer;
    QToolButton* bCRLUpdate;
    QMenu* pmCRL;
    QAction* Modifythecrl1;
    QAction* NoCRL;
    QPushButton* bCheck;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The category (0 private keys, 1 peers, 2 authorities) of a node or of
    // the top-level node it lies under; -1 for none.
    int CategoryOf(const QTreeWidgetItem* node) const;
    void SelectionChanged();
    void UpdateInformation();
    void ShowProperties();
    void ShowInViewer(const TCertificate& entry, bool withCrl);
    void SelectCategory(int category);

    TFirewallSession* session_;
    TMode mode_;
    uint8_t filter_;
    TCertificatesList list_;
    TVPNCertStore store_;
    int counts_[3] = {0, 0, 0};
    QTreeWidgetItem* categories_[3] = {nullptr, nullptr, nullptr};
    bool showsCrl_ = false;
};

// The three categories' captions (messages 457 to 459) and the container's (460).
std::string CertificateCategoryCaption(int kind);

// The window on the session's appliance in configuration mode; false when
// another one is open or nothing could be read (then message 775).
bool ShowCertificatesConfiguration(TFirewallSession* session);
// The same shown embedded in host until it closes.
bool ShowCertificatesConfigurationIn(QWidget* host, TFirewallSession* session);
// The window in choose mode over the filter's categories; true with the
// chosen entry copied into certificate.
bool ChooseCertificate(uint8_t filter, TCertificate& certificate, TFirewallSession* session,
                       const std::string& caption);

#pragma once

// "VPN Pre-shared key configuration": the appliance's IPsec pre-shared keys
// listed, added, edited and removed, the differences sent, and the active
// VPN slot offered for reactivation. Keys are masked unless shown on
// request.

#include "firewall/modules/Vpn/src/VpnKeys.h"

#include "compo/BasicForm.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class TFirewallSession;
class TZELKeyButton;

class TforPSK : public TforBasic {
    Q_OBJECT
public:
    explicit TforPSK(TFirewallSession* session, QWidget* owner = nullptr);
    ~TforPSK() override;

    // Reads the appliance's keys and fills the table; false, the refusal
    // shown, when they cannot be read.
    bool Load();
    // The table into the working keys (rows without a name left out).
    void CollectKeys();
    // Row by row; the first failure is shown and its row focused.
    bool ValidateKeys();
    void bOKClick();
    void IsModified(bool& modified) override;
    // The key window on the row's key.
    void EditKey(QTreeWidgetItem* row);
    void AddRow();
    void DeleteRow();

    const TPSKConfig& Working() const { return working_; }

    QTreeWidget* grKey;
    QPushButton* bAdd;
    QPushButton* bDelete;
    QCheckBox* cbShowPassword;
    TZELKeyButton* btVPNKey;

    static constexpr int kName = 0, kType = 1, kIdentity = 2, kKeyHex = 3, kKeyText = 4;

private:
    void Fill();
    QTreeWidgetItem* NewRow(const TPSK* key);
    void SetKey(QTreeWidgetItem* row, const std::string& hex);
    std::string KeyHex(const QTreeWidgetItem* row) const;
    int TypeOf(const QTreeWidgetItem* row) const;
    void ShowKeys();
    void NameEdited(QTreeWidgetItem* row);
    void IdentityEdited(QTreeWidgetItem* row);

    TFirewallSession* session_;
    std::unique_ptr<TPSKCmd> command_;
    TPSKConfig working_, reference_;
    bool filling_ = false;
};

// Opens the window on the session's appliance; true when it closed with OK.
bool ShowPreSharedKeys(TFirewallSession* session);

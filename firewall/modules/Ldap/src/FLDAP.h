#pragma once

// The directory setup form: whether access to the appliance's directory is
// on, the public access of its own directory, or the connection, structure,
// filters and attribute mapping of an external one, the default method and
// hash of new users, the firewall identifier and the directory password.
// "Send" sends what changed; with no directory yet the creation wizard runs
// first.

#include "compo/BasicForm.h"
#include "firewall/modules/Ldap/src/LdapControls.h"
#include "firewall/modules/src/model/OLdapCmd.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QSpinBox;
class QTabWidget;
class QTableWidget;
class TZELPasswordButton;

class TforLDAPSetup : public TforBasic {
    Q_OBJECT
public:
    enum Column { colAttribute = 0, colMapped = 1 };

    explicit TforLDAPSetup(TFirewallSession* session, QWidget* owner = nullptr);

    // Fills the form, running the wizard first when the appliance has no directory.
    bool OpenSetup();
    // Reads the directory and shows it; false (the first controls kept) when it cannot be read.
    bool ReadSettings();
    bool Validate();
    // Validates and takes the controls over into LdapInfo; false when refused or not confirmed.
    bool SaveSettings();
    bool SendSettings();
    void IsModified(bool& modified) override;
    // The export's run: the form on the session; true when it sent.
    static bool Launch(TFirewallSession* session);

    void CheckDirectory();
    void RunWizard();
    void LoadTemplate(const std::string& type);
    void AddMappingRow(const std::string& attribute, const std::string& mapped);
    // The mapping grid's row: its attribute (empty when none is chosen) and mapped value.
    std::string RowAttribute(int row) const;
    std::string RowMapped(int row) const;

    TLdapInfo LdapInfo;
    ldapui::TChooseCertificate ChooseCertificate;
    ldapui::TSelectObjects SelectObjects;
    // How the wizard runs (ShowLDAPWizard unless a caller replaces it).
    std::function<bool(bool confirmInit, bool& cancelled)> Wizard;

    QCheckBox* cbLDAPActive;
    QTabWidget* pcGeneral;
    QWidget* tsInternalLDAP;
    QWidget* tsExternalLDAP;
    QWidget* TSStructure;
    QWidget* tsExternalAdvanced;
    QWidget* TsMapping;
    QLineEdit* edInternalOrganizationName;
    QLineEdit* edInternalDomainCountry;
    QCheckBox* CbLDAPPublicPlain;
    QCheckBox* CbLDAPPublicSsl;
    ldapui::TCertificateButton* BInternalLdapCertificate;
    ldapui::TObjectButton* ZelDAPExternalServer;
    QSpinBox* NeExternalPort;
    ldapui::TObjectButton* ZELLDAPServerBackup;
    QSpinBox* neServerBackupPort;
    QLineEdit* edExternalBase;
    QLineEdit* edExternalLogin;
    QCheckBox* CbActiveSSL;
    QCheckBox* CbTrustCA;
    ldapui::TCertificateButton* bExternalLdapCertificate;
    QPushButton* bCheckExternalLDAP;
    QLineEdit* edExternalCADn;
    QGroupBox* GBEnableUserCreation;
    QLineEdit* EdUserDn;
    QGroupBox* GbEnableGroupcreation;
    QLineEdit* EdGroupDn;
    QGroupBox* gbEnableConfigurationBranch;
    QLineEdit* edConfigurationBranch;
    QGroupBox* gbEnableSpecificUserFilter;
    QLineEdit* edSpecificUserFilter;
    QGroupBox* gbEnableSpecificGroupFilter;
    QLineEdit* edSpecificGroupFilter;
    QGroupBox* gbeProtectedChars;
    QLineEdit* edProtectedChars;
    QCheckBox* cbCnDn;
    QComboBox* CbAuthentificationMethod;
    QLabel* labHashMethod;
    QComboBox* CbHashMethod;
    QLineEdit* neFwid;
    QLabel* labFwid;
    QWidget* panActiveMapping;
    QCheckBox* CbActiveMapping;
    TZELPasswordButton* bModifyLdapPassword;
    QTableWidget* grMapping;
    QPushButton* btNew;
    QPushButton* btDelete;
    QPushButton* bmLoadTemplate;
    QMenu* pmTemplate;
    QPushButton* bLDAPWizard;

protected:
    bool CloseQuery(int result) override;
    void showEvent(QShowEvent* event) override;

private:
    QWidget* MakeInternalPage();
    QWidget* MakeExternalPage();
    QWidget* MakeStructurePage();
    QWidget* MakeAdvancedPage();
    QWidget* MakeMappingPage();
    // The five check groups of the structure page, with their fields.
    std::vector<std::pair<QGroupBox*, QLineEdit*>> Groups() const;
    void ShowPage(QWidget* page, bool shown);
    void EnableControls(bool active);
    void MethodRule();
    void SslRule(bool userToggled);
    void LoginRule();
    void CbActiveMappingClick();
    void PasswordChanged();
    // The controls as settings, without questions.
    void TakeOver(TLdapInfo& info) const;
    bool MappingValid();
    bool Refuse(const std::string& text, QWidget* page);
    // The web enrolment that uses the directory offered to be switched off.
    void OfferEnrolmentOff();
    bool SendEnabled() const;

    TFirewallSession* Session;
    TLdapCmd LdapCmd;
    bool InitialActive = false;
    bool rightsHeld_ = false;
    QStringList pickList_;
};

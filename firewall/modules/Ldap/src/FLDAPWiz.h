#pragma once

// The directory creation wizard: the appliance's own directory, an external
// LDAP server or an Active Directory domain, made from nothing (or replacing
// the present one), then the authentication service switched on. A refused
// step is shown and keeps the wizard open on its page; what follows it is
// not sent.

#include "compo/FCustomWizard.h"
#include "firewall/modules/src/model/OAuth.h"
#include "firewall/modules/src/model/OAuthentication.h"
#include "firewall/modules/Ldap/src/LdapControls.h"
#include "firewall/modules/src/model/OLdapCmd.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class TFirewallSession;

class TforLDAPWizard : public TforCustomWizard {
    Q_OBJECT
public:
    enum Kind { kInternal, kExternal, kActiveDirectory };

    TforLDAPWizard(TFirewallSession* session, bool confirmInit, QWidget* owner = nullptr);

    // Reads the present directory and authentication settings and resets the pages.
    void InitWizard();
    Kind ChosenKind() const;
    // The checks of the page shown; a refusal is shown on its field.
    bool ValidatePage();
    // Creates the directory and switches authentication on; false when a step was refused.
    bool Finish();

    // Where certificates and objects are chosen.
    ldapui::TChooseCertificate ChooseCertificate;
    ldapui::TSelectObjects SelectObjects;

    QWidget* tsAuthenticationMethod;
    QWidget* tsLDAPConfig;
    QWidget* tsAuthenticationActivation;
    QLabel* htmlLDAPWelcome;
    QRadioButton* rbInternalLDAP;
    QRadioButton* rbExternalLDAP;
    QRadioButton* rbActiveDirectory;
    QStackedWidget* pcAddressList;
    QWidget* tsInternalLDAP;
    QWidget* tsExternalLDAP;
    QWidget* tsActiveDirectory;
    QLineEdit* edInternalOrganizationName;
    QLineEdit* edInternalDomainCountry;
    QLineEdit* edPassword;
    QLineEdit* edPasswordConfirm;
    QCheckBox* cbLDAPPublicAccess;
    QCheckBox* CbLDAPPublicPlain;
    QCheckBox* CbLDAPPublicSsl;
    ldapui::TCertificateButton* BInternalLdapCertificate;
    ldapui::TObjectButton* ZelLDAPExternalServer;
    QSpinBox* edExternalPort;
    QLineEdit* edExternalBase;
    QLineEdit* edExternalCADn;
    QLineEdit* edExternalLogin;
    QLineEdit* edExternalPassword;
    QLineEdit* edExternalPasswordConfirm;
    QCheckBox* CbActiveSSL;
    QCheckBox* CbTrustCA;
    ldapui::TCertificateButton* bExternalLdapCertificate;
    ldapui::TObjectButton* ZelDomainController;
    QLineEdit* edDomainName;
    QLabel* labDomainNameDN;
    QLineEdit* edActivDirLogin;
    QLineEdit* edActivDirPassword;
    QLineEdit* edActivDirPasswordConfirm;
    QGroupBox* gbeProtectedChars;
    QLineEdit* edProtectedChars;
    QGroupBox* gbInternalEnrolmentConfig;
    QCheckBox* cbEnableLDAPWebEnrolment;
    QWidget* panExternalLDAP;
    QCheckBox* cbAuthentication;
    QCheckBox* cbActiveDirAuthentication;
    ldapui::TObjectButton* zelBtnKerberosPort;

protected:
    bool PageChanging(int from, int to) override;
    void PageChanged(int index) override;
    void NextClicked(bool finish) override;

private:
    QWidget* MakeMethodPage();
    QWidget* MakeInternalPage();
    QWidget* MakeExternalPage();
    QWidget* MakeActiveDirectoryPage();
    QWidget* MakeActivationPage();
    void ShowKind();
    void CbActiveSSLClick();
    void PublicAccessRule();
    void edDomainNameChange();
    void tsAuthenticationActivationShow();
    bool OldAuthentication() const;
    // Shows the configuration page of the kind with text on focus; false.
    bool Refuse(const std::string& text, QWidget* focus);
    bool ValidateInternal();
    bool ValidateExternal();
    bool ValidateActiveDirectory();
    // The password rules of an external directory or a domain.
    bool ValidateLogin(QLineEdit* login, QLineEdit* password, QLineEdit* confirm);
    bool BuildInternal();
    void BuildExternal();
    void BuildActiveDirectory();
    void SwitchAuthenticationOn(Kind kind);
    void FinishClick();

    // The Kerberos port button with its caption.
    QWidget* kerberosRow_;
    TFirewallSession* Session;
    bool ConfirmInit;
    TLdapCmd LdapCmd;
    TLdapInfo LdapInfo;
    OAuthentication::TAuthProperties AuthProperties;
    OAuth::TAuth Auth;
};

// Runs the wizard unless the appliance has a certificate authority (message
// 845); Cancelled tells whether it was cancelled (or refused to start); true
// when it made a directory.
bool ShowLDAPWizard(TFirewallSession* session, bool confirmInit, bool& cancelled);

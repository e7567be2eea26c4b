#pragma once

// "User edition" of firmware-5 appliances: a directory user record with its
// contact data, authentication and calendar, administration rights and VPN
// access, and its certificate. Send writes the controls into the record and
// sends what changed against the record as it was when the dialog opened.

#include "firewall/modules/ObjectsDB/src/OUserCmd.h"
#include "firewall/modules/src/network/OFWUsersV5_0.h"

#include "compo/BasicForm.h"

#include <array>
#include <string>

class QCheckBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class TFirewallSession;
class TSecretEdit;
class TTranslator;
class TUserAuthenticationBox;
class TUserCertificatePage;

class TdlgUserEditV5 : public TforBasic {
    Q_OBJECT
public:
    TdlgUserEditV5(TFirewallSession* session, OFWUsersV5_0::TFWUser& record, bool readOnly, QWidget* owner = nullptr);
    ~TdlgUserEditV5() override;
    // The record as the appliance last took it: as it came in, or as last sent.
    void RestoreRecord();

    QTabWidget* pcUser;
    QWidget* tsUser;
    QWidget* tsAuthentication;
    QWidget* tsPrivileges;
    QLabel* labIconName;
    QLineEdit* edName;
    QLineEdit* edFirstName;
    QLineEdit* edLogin;
    QLineEdit* edMail;
    QLineEdit* edPhone;
    QLineEdit* edDescription;
    TUserAuthenticationBox* Authentication;
    QCheckBox* cbEnabled;
    // "Modify", "Log", "Filter", "VPN", "User", "PKI", "Object", "URL", "Other".
    std::array<QCheckBox*, 9> cbRights;
    QCheckBox* cbIPsec;
    TSecretEdit* edSharedKey;
    QCheckBox* cbPPTP;
    TSecretEdit* edPPTPPassword;
    TUserCertificatePage* Certificate;
    TTranslator* Translator;

protected:
    bool CloseQuery(int result) override;

private:
    QWidget* MakeUserPage();
    QWidget* MakePrivilegesPage();
    void Fill();
    void UpdateAuthentication();
    void UpdateRights();
    void UpdateCertificateButtons();
    void EnterPrivileges();
    void ModifyPassword();
    void WriteControls();
    // The method and password, then the record's other changes; true when both succeeded.
    bool SendChanges();
    bool SendAuthentication();

    TFirewallSession* session_;
    OFWUsersV5_0::TFWUser& record_;
    OFWUsersV5_0::TFWUser previous_;
    bool readOnly_;
    uint32_t level_;
    OUserCmdV5::TUserCmd builder_;
    bool calendarsListed_ = false;
    std::string password_, hashName_;
};

// Hides the session's wait window and shows the dialog on the record; true on
// OK. Read-only, its pages are disabled and OK only closes. A cancelled
// dialog leaves the record as the appliance last took it.
bool ExecuteUserEditV5(TFirewallSession* session, OFWUsersV5_0::TFWUser& record, bool readOnly);

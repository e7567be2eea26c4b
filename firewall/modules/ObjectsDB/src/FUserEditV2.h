#pragma once

// "User edition" of the current family: a directory user object of the
// session's model with its identity, authentication and calendar,
// administration rights, certificate and VPN access. The dialog writes into
// the user object, which sends its own changes when it commits.

#include "firewall/modules/ObjectsDB/src/OUserCmd.h"

#include "compo/BasicForm.h"
#include "compo/ValidationError.h"

#include <cstdint>
#include <memory>
#include <string>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QTabWidget;
class TFirewallSession;
class TFWUserV2;
class TSecretEdit;
class TTavrikEdit;
class TTranslator;
class TUserAuthenticationBox;
class TUserCertificatePage;

class TdlgUserEditV2 : public TforBasic {
    Q_OBJECT
public:
    TdlgUserEditV2(TFirewallSession* session, TFWUserV2& user, bool readOnly, bool forceNoAuthentication,
                   QWidget* owner = nullptr);
    ~TdlgUserEditV2() override;

    QTabWidget* pcUser;
    QWidget* tsUser;
    QWidget* tsAuthentication;
    QWidget* tsPrivileges;
    QWidget* tsAccess;
    QLabel* labIconName;
    QLineEdit* edLogin;
    QLineEdit* edName;
    QLineEdit* edFirstName;
    TTavrikEdit* edMail;
    TTavrikEdit* edPhone;
    QLineEdit* edDescription;
    TUserAuthenticationBox* Authentication;
    QCheckBox* cbEnabled;
    QCheckBox* cbModify;
    QListWidget* clbUserRights;
    TUserCertificatePage* Certificate;
    QGroupBox* gbVPN;
    QCheckBox* cbIPsec;
    TSecretEdit* edSharedKey;
    QCheckBox* cbPPTP;
    TSecretEdit* edPPTPPassword;
    QCheckBox* cbSSLVPN;
    QCheckBox* cbOverrideProfile;
    QComboBox* cbProfiles;
    TTranslator* Translator;

protected:
    bool CloseQuery(int result) override;

private:
    QWidget* MakeUserPage();
    QWidget* MakePrivilegesPage();
    QWidget* MakeAccessPage();
    void EnableByRights();
    void Fill();
    void FillProfiles();
    void UpdateAuthentication();
    void UpdateRights();
    void UpdateAccess();
    void EnterPrivileges();
    bool Validate(TValidationError& error);
    void WriteIdentity();
    bool Send();

    TFirewallSession* session_;
    TFWUserV2& user_;
    bool readOnly_;
    bool forceNoAuthentication_;
    uint32_t level_;
    bool calendarsListed_ = false;
    OUserCmd::TUserCmd builder_;
};

// Reads the user's details and shows the dialog on it; false without a user
// or when its details cannot be read (nothing shown then). A preset method
// (not 0) replaces the user's method first. A cancelled dialog gives the user
// back what it held before. The user reads its details again on next use.
bool ExecuteUserEditV2(TFirewallSession* session, TFWUserV2* user, bool readOnly, uint8_t presetMethod,
                       bool forceNoAuthentication);

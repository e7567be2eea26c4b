#pragma once

// The user creation wizard of firmware-5 appliances: the user's names, login
// and password, then its contact data; the directory's default method decides
// how the user authenticates.

#include "firewall/modules/ObjectsDB/src/OUserCmd.h"
#include "firewall/modules/src/network/OFWUsersV5_0.h"

#include "compo/FCustomWizard.h"

#include <memory>

class QLabel;
class QLineEdit;
class TFirewallSession;
class TTranslator;

class TforUserWizardV5 : public TforCustomWizard {
    Q_OBJECT
public:
    // record: the user to fill; none makes one, handed over by TakeRecord after OK.
    TforUserWizardV5(TFirewallSession* session, OFWUsersV5_0::TFWUser* record, QWidget* owner = nullptr);
    ~TforUserWizardV5() override;

    OFWUsersV5_0::TFWUser& Record() const { return *record_; }
    std::unique_ptr<OFWUsersV5_0::TFWUser> TakeRecord() { return std::move(created_); }

    QLineEdit* edUserName;
    QLineEdit* edUserFirstName;
    QLineEdit* edUserLogin;
    QLineEdit* edPassword;
    QLineEdit* edConfirmPassword;
    QLineEdit* edUserMail;
    QLineEdit* edUserPhone;
    QLineEdit* edUserDescription;
    TTranslator* Translator;

protected:
    void showEvent(QShowEvent* event) override;
    void PageChanged(int index) override;
    void NextClicked(bool finish) override;

private:
    bool PasswordsShown() const;
    void UpdateFinish();
    // The first failing check selects its page and field and shows its message.
    bool Validate();
    bool Create();

    TFirewallSession* session_;
    std::unique_ptr<OFWUsersV5_0::TFWUser> created_;
    OFWUsersV5_0::TFWUser* record_;
    std::unique_ptr<OUserCmdV5::TUserCmd> builder_;
    uint8_t defaultMethod_ = 0;
    QLabel* labPassword_;
    QLabel* labConfirm_;
};

// With no record the wizard makes one, handed back on OK (the caller owns it).
bool ExecuteUserWizardV5(TFirewallSession* session, std::unique_ptr<OFWUsersV5_0::TFWUser>& record);

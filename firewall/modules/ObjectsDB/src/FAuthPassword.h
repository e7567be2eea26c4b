#pragma once

// The "Authentication password" dialogs of the user forms: a directory user's
// new password, typed twice, and the hash method the appliance stores it
// with when the directory's password method allows a choice.

#include "compo/BasicForm.h"

#include <string>

class QComboBox;
class QLabel;
class QLineEdit;
class TFWUserV2;
class TTranslator;

class TdlgAuthPassword : public TforBasic {
    Q_OBJECT
public:
    explicit TdlgAuthPassword(QWidget* owner = nullptr);

    // hashName preselects the entry of that name (letter case ignored),
    // "<no changes>" when none; firstEntry forces "<no changes>".
    void Setup(const std::string& password, const std::string& hashName, bool hashEnabled, bool firstEntry);
    const std::string& Password() const { return password_; }
    // Empty for "<no changes>".
    const std::string& HashName() const { return hashName_; }

    QLineEdit* edPassword;
    QLineEdit* edPasswordConfirm;
    QLabel* labHash;
    QComboBox* cbHash;
    TTranslator* Translator;

protected:
    bool CloseQuery(int result) override;

private:
    void edPasswordChange();
    // The checks of OK: empty, not confirmed, a double quote or TAB.
    bool CheckPassword();

    std::string password_, hashName_;
};

// True on OK; password and hashName then hold what was entered.
bool ShowAuthPasswordDialog(std::string& password, std::string& hashName, bool hashEnabled);
// On OK the user's password and hash method (6: no change) are replaced.
bool ShowAuthPasswordDialogV2(TFWUserV2& user, bool hashEnabled);

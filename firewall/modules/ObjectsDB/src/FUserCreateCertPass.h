#pragma once

// The two secrets of a user certificate's creation: the pass phrase of the
// appliance's certificate authority, and the password of the PKCS#12
// container, typed twice.

#include "compo/BasicForm.h"

#include <string>

class QLineEdit;
class TTranslator;

class TforUserCertPassword : public TforBasic {
    Q_OBJECT
public:
    explicit TforUserCertPassword(QWidget* owner = nullptr);

    QLineEdit* edCAPassphrase;
    QLineEdit* edPKCS12Password;
    QLineEdit* edConfirmPassword;
    TTranslator* Translator;

protected:
    bool CloseQuery(int result) override;

private:
    void PasswordChange();
};

// True on OK; the two texts then hold what was typed.
bool AskCertificatePasswords(std::string& caPassphrase, std::string& pkcs12Password);

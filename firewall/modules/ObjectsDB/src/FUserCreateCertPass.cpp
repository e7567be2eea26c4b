/*
 * Modal prompt for the two secrets needed to create a user certificate. Each keystroke
 * re-evaluates the OK button, CloseQuery checks the container password's characters, and
 * AskCertificatePasswords hands both texts over only after OK.
 */
#include "firewall/modules/ObjectsDB/src/FUserCreateCertPass.h"

#include "firewall/modules/src/SessionUi.h"

#include "commonlib/AnsiText.h"
#include "commonlib/Format.h"
#include "commonlib/MessageTable.h"
#include "commonlib/ZelString.h"
#include "compo/Translator.h"
#include "compo/ZelMessageDlg.h"

#include <QApplication>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TforUserCertPassword::TforUserCertPassword(QWidget* owner) : TforBasic(owner)
{
    setObjectName("forUserCertPassword");
    setWindowTitle("Create a user certificate");
    auto* form = new QFormLayout(ClientArea());
    form->setContentsMargins(12, 12, 12, 4);
    // All three edits hide their text and report to PasswordChange, although only the container
    // password and its confirmation decide whether OK is enabled.
    auto add = [&](const char* name, const char* caption) {
        auto* edit = new QLineEdit(ClientArea());
        edit->setObjectName(name);
        edit->setEchoMode(QLineEdit::Password);
        connect(edit, &QLineEdit::textChanged, this, [this] { PasswordChange(); });
        form->addRow(new QLabel(caption, ClientArea()), edit);
        return edit;
    };
    edCAPassphrase = add("edCAPassphrase", "CA Passphrase:");
    edPKCS12Password = add("edPKCS12Password", "PKCS#12 Password:");
    edConfirmPassword = add("edConfirmPassword", "Confirm password:");
    Translator = new TTranslator(this);
    Translator->setObjectName("Translator");
    // The edits start empty and no change has been signalled yet, so the button's first state is
    // set here.
    bOK->setEnabled(false);
    resize(340, 170);
}

void TforUserCertPassword::PasswordChange()
{
    // An empty CA passphrase does not hold OK back.
    bOK->setEnabled(!edPKCS12Password->text().isEmpty() && edPKCS12Password->text() == edConfirmPassword->text());
}

bool TforUserCertPassword::CloseQuery(int result)
{
    // Only OK is checked, so the dialog can be cancelled with any text in the edits.
    if (result != mrOk)
        return TforBasic::CloseQuery(result);
    std::string found;
    if (HasNoQuoteOrTab(QStringToAnsi(edPKCS12Password->text()), found))
        return true;
    edPKCS12Password->setFocus();
    // The dialog stays open even when there is no session interface to show the message; the focus
    // is then the only hint.
    if (ISessionUi* ui = SessionUi())
        ui->ShowMessage(Format(GlobalTranslationContainer().GetMessage(1459), {found}), 1, 0);
    return false;
}

bool AskCertificatePasswords(std::string& caPassphrase, std::string& pkcs12Password)
{
    TforUserCertPassword dialog(QApplication::activeWindow());
    if (dialog.exec() != mrOk)
        return false;
    // The caller's strings are written only at this point, so cancelling leaves them untouched.
    caPassphrase = QStringToAnsi(dialog.edCAPassphrase->text());
    pkcs12Password = QStringToAnsi(dialog.edPKCS12Password->text());
    return true;
}

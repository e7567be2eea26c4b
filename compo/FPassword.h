#pragma once

#include <QDialog>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;
class TTranslator;
class TTranslatorRepository;
class TZelInfoZone;

// The password entry: one masked entry, optionally a confirmation that must
// equal it, a minimum length and a help text. OK is enabled only while the
// entries agree and the length is reached; a password that holds a double
// quote or a TAB is refused.
class TdlgPassword : public QDialog {
public:
    explicit TdlgPassword(QWidget* owner = nullptr);

    // Set before the dialog is shown.
    bool Confirm = false;
    int MinLength = 0;
    std::string HelpText;
    // The entry is a new pass phrase keying a cipher: one that would share
    // its key with another phrase is refused.
    bool NewPassPhrase = false;

    // The first entry.
    std::string Password() const;

    // Checks the entries; the dialog ends with OK only when they pass.
    void btOKClick();

    QLabel* labPassword1;
    QLineEdit* ePassword1;
    QWidget* panHelp;
    QLabel* stHelp;
    QWidget* panConfirm;
    QLabel* labPassword2;
    QLineEdit* ePassword2;
    QWidget* PanHelpPassword;
    TZelInfoZone* izHelpText;
    QPushButton* btOK;
    QPushButton* btCancel;
    TTranslator* Translator;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void UpdateOkButton();
    std::string LengthHint() const;

    // The messages, in the language of the last showing.
    std::string textNoMatch_ = "The passwords do not match.";
    std::string textMinLength_ = "(%d chars or more)";
    std::string textCharNotAllowed_ = "Char %s is not allowed in password!";
};

// Shows the password entry modally, its translator on repository (none: the
// English texts), with caption unless it is empty. On OK the first entry goes
// to password and the answer is true; otherwise password stays as it was.
bool ShowPasswordDialog(const std::string& caption, std::string& password, bool confirm,
    TTranslatorRepository* repository, int minLength, const std::string& helpText);
// The same, asking twice for a new pass phrase that keys a cipher.
bool ShowNewPassPhraseDialog(const std::string& caption, std::string& phrase, TTranslatorRepository* repository);

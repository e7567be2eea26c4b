#pragma once

// The change of a project's password (or its removal with "No password").

#include "compo/BasicForm.h"

#include "commonlib/FileSystemName.h"

#include <string>

class QLabel;
class QLineEdit;
class QPushButton;
class TTranslator;

class TforProjectPassword : public TforBasic {
    Q_OBJECT
public:
    explicit TforProjectPassword(QWidget* owner = nullptr);

    TPath ProjectFileName;
    std::string Password;   // the current pass phrase on entry, the new one after OK

    QLabel* labProjectFilename;
    QLineEdit* edOldPassword;
    QLineEdit* edNewPassword;
    QLineEdit* edConfirmPassword;
    QPushButton* butNoPassword;
    TTranslator* Translator;

protected:
    void showEvent(QShowEvent* event) override;
    bool CloseQuery(int result) override;

private:
    bool noPassword_ = false;
};

// True with the new pass phrase (empty for "No password") when the window closed with OK.
bool ChangeProjectPassword(const TPath& fileName, std::string& password);

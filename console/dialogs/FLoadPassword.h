#pragma once

// The prompt for the password of an enciphered project.

#include "compo/BasicForm.h"

#include "commonlib/FileSystemName.h"

#include <string>

class QLabel;
class QLineEdit;
class TTranslator;

class TforLoadPassword : public TforBasic {
    Q_OBJECT
public:
    explicit TforLoadPassword(QWidget* owner = nullptr);

    TPath ProjectFileName;         // shown as it stands
    std::string Password;          // the entry, after OK

    QLabel* labProjectFilename;
    QLineEdit* edPassword;
    TTranslator* Translator;

    // True for OK, with the entry in password; otherwise password keeps its value.
    static bool AskProjectPassword(const TPath& fileName, std::string& password);

protected:
    void showEvent(QShowEvent* event) override;
    bool CloseQuery(int result) override;
};

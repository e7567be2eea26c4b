#pragma once

// The prompt for the password of an enciphered project.

#include "compo/BasicForm.h"

#include <string>

class QLabel;
class QLineEdit;
class TTranslator;

class TforLoadPassword : public TforBasic {
    Q_OBJECT
public:
    explicit TforLoadPassword(QWidget* owner = nullptr);

    std::string ProjectFileName;   // shown as it stands
    std::string Password;          // the entry, after OK

    QLabel* labProjectFilename;
    QLineEdit* edPassword;
    TTranslator* Translator;

    // True for OK, with the entry in password; otherwise password keeps its value.
    static bool AskProjectPassword(const std::string& fileName, std::string& password);

protected:
    void showEvent(QShowEvent* event) override;
    bool CloseQuery(int result) override;
};

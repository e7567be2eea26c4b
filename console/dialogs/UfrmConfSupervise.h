#pragma once

// The page "Supervise function" of the project options: configuration
// supervision on or off, the validation password policy and password, and
// the file-comparison program that shows the differences.

#include <QWidget>

#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TTranslator;
class TZelInfoZone;

// "%F1" and "%F2", each in double quotes, separated by one blank.
extern const char* const DefaultComparisonParams;

class TfrmConfSupervise : public QWidget {
    Q_OBJECT
public:
    explicit TfrmConfSupervise(QWidget* parent = nullptr);

    QCheckBox* cbConfSupervise;
    QComboBox* cbPasswordPolicy;
    QLineEdit* edPassword;
    QLineEdit* edConfirmPassword;
    QLineEdit* edToolPath;
    QPushButton* btToolPath;
    QLineEdit* edArguments;
    QPushButton* btDefaultParams;
    QLabel* labExample;
    TZelInfoZone* izHelp;
    QLabel* labInformation;
    TTranslator* Translator;

    // Runs the frame's translator (on the program's repository).
    void Initialize();
    // Policy, tool and arguments follow the check box; then the password rule.
    void UpdateEnabled();
    // The password fields: enabled with the check box ticked and "One password for all".
    void UpdatePasswordEnabled();
    void UpdateExample();
};

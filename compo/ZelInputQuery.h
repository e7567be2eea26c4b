#pragma once

// The one-line input dialog: a prompt, the value to edit, OK and Cancel. The
// answer is trimmed and, when asked, upper- or lower-cased. In password mode
// the entry is masked and the answer is taken exactly as typed (a pass
// phrase is never trimmed nor recased); one that holds a double quote or a
// TAB is refused with its message and the dialog stays open.

#include <QDialog>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

enum TInputCase { icAsTyped, icUpper, icLower };

class TdlgInputQuery : public QDialog {
public:
    TdlgInputQuery(const std::string& caption, const std::string& prompt, const std::string& value,
                   TInputCase caseMode, bool password, QWidget* owner = nullptr);

    // The answer as OK gives it.
    std::string Answer() const;
    // Ends with OK unless a password holds a refused character.
    void btOKClick();

    QLabel* labPrompt;
    QLineEdit* edValue;
    QPushButton* btOK;
    QPushButton* btCancel;

private:
    TInputCase caseMode_;
    bool password_;
};

// True on OK, with the answer in value; value stays as it was otherwise.
bool ZelInputQuery(const std::string& caption, const std::string& prompt, std::string& value, TInputCase caseMode,
                   bool password);

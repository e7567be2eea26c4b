#pragma once

// The input of the name of a new server or profile: refuses an empty name,
// one longer than 24 characters and one holding a forbidden character.

#include <QDialog>

#include <string>
#include <vector>

class QLineEdit;
class QPushButton;
class TZelInfoZone;

class TFInputNewName : public QDialog {
    Q_OBJECT
public:
    static constexpr size_t kMaxNameLength = 24;
    // The characters no name may hold (the blank stands twice, as it always has).
    static const std::vector<char>& ForbiddenChars();

    explicit TFInputNewName(QWidget* owner = nullptr);

    void SetExtraChars(const std::vector<char>& extra) { extra_ = extra; }
    // The information text: the forbidden characters and the length limit.
    void BuildInfoText();
    // Closes with OK when the typed name is valid; otherwise says why and stays open.
    void bOKClick();
    // Whether name is valid with extra forbidden characters; why not as a message number.
    static bool Accepts(const std::string& name, const std::vector<char>& extra, int& message);

    TZelInfoZone* aizInputName;
    QLineEdit* edNewName;
    QPushButton* bOK;
    QPushButton* bCancel;

private:
    std::vector<char> extra_;
};

// True on OK, with the name typed; the name is left alone otherwise.
bool InputNewName(std::string& name, const std::vector<char>& extraChars);

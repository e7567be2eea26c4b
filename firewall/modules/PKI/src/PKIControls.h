#pragma once

// What the certificate authority's windows share: numbered messages, notes,
// named edits and the message boxes they show.

#include <QString>
#include <QValidator>

#include <initializer_list>
#include <string>

class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QSpinBox;
class QWidget;

namespace pkiui {

std::string Msg(int number);
QString QMsg(int number);
// The 8-bit text of an edit or of a list's current entry.
std::string Std(const QLineEdit* edit);
std::string Std(const QComboBox* list);

// A count of days (or hours) between minimum and maximum.
QSpinBox* Days(const char* name, int minimum, int maximum, QWidget* parent);
// A row of buttons: the first ones at the left, the others at the right.
QHBoxLayout* ButtonRow(std::initializer_list<QWidget*> left, std::initializer_list<QWidget*> right);
// The group of the user certificates' key size and validity (1 to 3650 days).
QGroupBox* UserGroup(QWidget* parent, QComboBox*& keySize, QSpinBox*& days);


// Typed text made of login characters: any other character becomes "_"
// ("%" kept for a login format), the caret left in place.
class TLoginValidator : public QValidator {
public:
    TLoginValidator(bool keepPercent, QObject* parent);
    State validate(QString& input, int& position) const override;

private:
    bool keepPercent_;
};

// The hour-glass cursor until Release or the end of the scope.
class THourGlass {
public:
    THourGlass();
    ~THourGlass();
    THourGlass(const THourGlass&) = delete;
    THourGlass& operator=(const THourGlass&) = delete;
    void Release();

private:
    bool shown_ = true;
};

} // namespace pkiui

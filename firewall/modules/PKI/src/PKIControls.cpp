#include "firewall/modules/PKI/src/PKIControls.h"

#include "compo/ZelControls.h"
#include "commonlib/AnsiText.h"
#include "commonlib/MessageTable.h"
#include "commonlib/ZelString.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

namespace pkiui {

std::string Msg(int number)
{
    return GlobalTranslationContainer().GetMessage(number);
}

QString QMsg(int number)
{
    return AnsiToQString(Msg(number));
}

std::string Std(const QLineEdit* edit)
{
    return QStringToAnsi(edit->text());
}

std::string Std(const QComboBox* list)
{
    return QStringToAnsi(list->currentText());
}

QSpinBox* Days(const char* name, int minimum, int maximum, QWidget* parent)
{
    auto* days = new QSpinBox(parent);
    days->setObjectName(name);
    days->setRange(minimum, maximum);
    days->setMinimumWidth(80);
    return days;
}

TLoginValidator::TLoginValidator(bool keepPercent, QObject* parent) : QValidator(parent), keepPercent_(keepPercent)
{
}

QValidator::State TLoginValidator::validate(QString& input, int&) const
{
    std::string text = QStringToAnsi(input);
    for (char& c : text)
        if (!(keepPercent_ && c == '%'))
            c = SanitizeFieldChar(c, false);
    input = AnsiToQString(text);
    return Acceptable;
}

QHBoxLayout* ButtonRow(std::initializer_list<QWidget*> left, std::initializer_list<QWidget*> right)
{
    auto* row = new QHBoxLayout;
    for (QWidget* button : left)
        row->addWidget(button);
    row->addStretch();
    for (QWidget* button : right)
        row->addWidget(button);
    return row;
}

QGroupBox* UserGroup(QWidget* parent, QComboBox*& keySize, QSpinBox*& days)
{
    auto* user = new QGroupBox("User", parent);
    user->setObjectName("gbUser");
    auto* form = new QFormLayout(user);
    form->addRow(NamedNote("labUserKeysizeNote", "User key size limit is not used for web enrolment", user));
    keySize = new QComboBox(user);
    keySize->setObjectName("cbUserKeysize");
    keySize->setMinimumWidth(80);
    days = Days("edUserCertDays", 1, 3650, user);
    AddFieldRow(form, "Key size:", WithLabel(keySize, "labUserKeysizeUnit", "bits"));
    AddFieldRow(form, "Certificate validity:", WithLabel(days, "labUserCertDaysUnit", "days"));
    return user;
}

THourGlass::THourGlass()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

THourGlass::~THourGlass()
{
    Release();
}

void THourGlass::Release()
{
    if (shown_)
        QApplication::restoreOverrideCursor();
    shown_ = false;
}

} // namespace pkiui

#include "firewall/modules/Antivirus/src/AVFormParts.h"

#include "commonlib/ZelString.h"

#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QValidator>
#include <QSpinBox>
#include <QVBoxLayout>

QCheckBox* FlagWithInfo(const char* caption, const char* info, QVBoxLayout* layout, QWidget* page)
{
    auto* box = new QCheckBox(caption, page);
    auto* text = new QLabel(info, page);
    text->setWordWrap(true);
    text->setContentsMargins(22, 0, 0, 8);
    text->setForegroundRole(QPalette::PlaceholderText);
    layout->addWidget(box);
    layout->addWidget(text);
    return box;
}

QSpinBox* NumberEdit(int low, int high, int value, QWidget* parent)
{
    auto* edit = new QSpinBox(parent);
    edit->setRange(low, high);
    edit->setValue(value);
    edit->setMaximumWidth(90);
    return edit;
}

namespace {

class TVirusMessageValidator : public QValidator {
public:
    TVirusMessageValidator(bool refuseNameChars, QObject* parent) : QValidator(parent), refuseNameChars_(refuseNameChars) {}
    State validate(QString& input, int&) const override
    {
        for (QChar c : input) {
            if (c.unicode() < 32 || c.unicode() > 127)
                return Invalid;
            if (refuseNameChars_ && IsCharOfClass(char(c.unicode()), ccName)) {
                QApplication::beep();
                return Invalid;
            }
        }
        return Acceptable;
    }

private:
    bool refuseNameChars_;
};

} // namespace

QLineEdit* VirusMessageEdit(QWidget* parent, bool refuseNameChars)
{
    auto* edit = new QLineEdit(parent);
    edit->setMaxLength(1000);
    edit->setValidator(new TVirusMessageValidator(refuseNameChars, edit));
    return edit;
}

TVirusMessageGroup VirusMessageGroup(const char* title, int code, bool refuseNameChars, QVBoxLayout* layout,
                                     QWidget* page)
{
    TVirusMessageGroup group { new QGroupBox(title, page), nullptr, nullptr };
    auto* form = new QFormLayout(group.Box);
    if (code != 0) {
        group.Code = NumberEdit(400, 599, code, group.Box);
        form->addRow("Error code:", group.Code);
    }
    group.Message = VirusMessageEdit(group.Box, refuseNameChars);
    form->addRow("Message:", group.Message);
    layout->addWidget(group.Box);
    return group;
}

#include "firewall/modules/Antivirus/src/AVFormParts.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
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

QLineEdit* VirusMessageEdit(QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setMaxLength(1000);
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(R"([\x20-\x7F]*)"), edit));
    return edit;
}

TVirusMessageGroup VirusMessageGroup(const char* title, int code, QVBoxLayout* layout, QWidget* page)
{
    TVirusMessageGroup group { new QGroupBox(title, page), nullptr, nullptr };
    auto* form = new QFormLayout(group.Box);
    if (code != 0) {
        group.Code = NumberEdit(400, 599, code, group.Box);
        form->addRow("Error code:", group.Code);
    }
    group.Message = VirusMessageEdit(group.Box);
    form->addRow("Message:", group.Message);
    layout->addWidget(group.Box);
    return group;
}

/*
 * Builds the edits, check boxes, rows and buttons of the authentication windows and limits what
 * their edits accept. The edit builders attach a validator that turns down a whole change when one
 * character is refused, so the edit keeps its earlier text. RadiusRows puts object buttons and
 * masked key edits together into one form. ShowsObject tells a real choice from an empty button.
 */
#include "firewall/modules/Authentification/src/AuthControls.h"

#include "commonlib/AnsiEdits.h"
#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/ZelString.h"
#include "compo/ZELObjectBtn.h"
#include "compo/ZelControls.h"
#include "firewall/modules/src/model/OFWObjectV2.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QLineEdit>

namespace {

// Lower-case letters fail here, so the caller must convert to upper case first.
bool NetbiosChar(QChar c)
{
    return c == '-' || c == '.' || c == '_' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z');
}

} // namespace

char RefusedKeyChar(const std::string& text, TKeyKind kind)
{
    // The space is refused only for a Word key: "my key" gives ' ' as Word and 0 as Quoted.
    for (char c : text)
        if (IsCharOfClass(c, ccName) || (kind == TKeyKind::Word && c == ' '))
            return c;
    return 0;
}

QValidator::State TKeyValidator::validate(QString& input, int&) const
{
    if (RefusedKeyChar(QStringToAnsi(input), kind_) == 0)
        return Acceptable;
    QApplication::beep();
    return Invalid;
}

QValidator::State TNetbiosValidator::validate(QString& input, int&) const
{
    // Converted before the test, and the edit takes the changed text: "pc-1" becomes "PC-1" and
    // passes.
    input = input.toUpper();
    for (QChar c : input)
        if (!NetbiosChar(c)) {
            if (beep_)
                QApplication::beep();
            return Invalid;
        }
    return Acceptable;
}

QLineEdit* KeyEdit(QWidget* parent, const char* name, bool masked)
{
    QLineEdit* edit = NewNamedEdit(parent, name, masked);
    // The edit is the validator's parent and deletes it.
    edit->setValidator(new TKeyValidator(masked ? TKeyKind::Word : TKeyKind::Quoted, edit));
    // The appliance never returns a key: an empty edit keeps the one it holds.
    if (masked)
        edit->setPlaceholderText("(unchanged)");
    return edit;
}

QLineEdit* NetbiosEdit(QWidget* parent, const char* name, bool beep)
{
    QLineEdit* edit = NewNamedEdit(parent, name);
    edit->setValidator(new TNetbiosValidator(beep, edit));
    return edit;
}

QCheckBox* NamedCheck(QWidget* parent, const char* name, const char* caption)
{
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    return box;
}

QHBoxLayout* FileChoiceRow(QWidget* parent, QLineEdit* edit, const char* buttonName, QPushButton*& button)
{
    button = new QPushButton("...", parent);
    button->setObjectName(buttonName);
    button->setFixedWidth(30);
    // The row has no parent yet: the caller must add it to a layout.
    auto* row = new QHBoxLayout;
    row->addWidget(edit, 1);
    row->addWidget(button);
    return row;
}

void RadiusRows(QFormLayout* form, QWidget* parent, const std::array<const char*, 4>& names, TZELObjectBtn*& server,
                TZELObjectBtn*& port, QLineEdit*& key, QLineEdit*& confirmation)
{
    server = NewFormObjectButton(names[0], fwoHOST, parent);
    port = NewFormObjectButton(names[1], fwoSERVICE, parent);
    key = KeyEdit(parent, names[2], true);
    confirmation = KeyEdit(parent, names[3], true);
    AddFieldRow(form, "Server:", server);
    AddFieldRow(form, "Port:", port);
    AddFieldRow(form, "Shared key:", key);
    AddFieldRow(form, "Confirm shared key:", confirmation);
}

bool ShowsObject(const TZELObjectBtn* button)
{
    return button->Object() && !button->Object()->IsNone;
}

void ChooseFileOnClick(QPushButton* button, QLineEdit* edit, const std::function<TPath()>& choose)
{
    SetEditHoldsPath(edit);   // a file name: it keeps every letter
    // choose is held by reference, so the function object must outlive the connection. It may be
    // assigned after this call. An empty path, as from a cancelled choice, leaves the edit alone.
    QObject::connect(button, &QPushButton::clicked, edit, [edit, &choose] {
        const TPath file = choose();
        if (!file.empty())
            edit->setText(PathToQString(file));
    });
}

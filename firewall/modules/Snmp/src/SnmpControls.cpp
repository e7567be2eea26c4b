/*
 * Builds the named edits, radio buttons and passphrase groups of the SNMP dialogs and checks what
 * is typed into them. PassphraseGroup assembles a whole box from the smaller helpers and returns
 * pointers to its inputs, which stay owned by their Qt parents. The checks read the edits directly
 * and keep no state of their own.
 */
#include "firewall/modules/Snmp/src/SnmpControls.h"

#include "compo/ZelControls.h"
#include "compo/ZelMessageDlg.h"

#include "commonlib/AnsiText.h"
#include "commonlib/MessageTable.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>

namespace snmpui {

std::string Std(const QLineEdit* edit)
{
    return QStringToAnsi(edit->text());
}

void ShowError(const std::string& text)
{
    ZelShowMessage(text, kMessageError);
}

std::string EmptyField(const QString& label)
{
    return GlobalTranslationContainer().GetMessageFmt(730, {QStringToAnsi(label)});
}

QLineEdit* Edit(const char* name, const char* allowed, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    // The validator is a child of the edit and is deleted with it.
    if (allowed)
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression(allowed), edit));
    return edit;
}

QLineEdit* Passphrase(const char* name, QWidget* parent)
{
    QLineEdit* edit = Edit(name, nullptr, parent);
    edit->setEchoMode(QLineEdit::Password);
    return edit;
}

QRadioButton* Radio(const char* name, const char* caption, QWidget* parent)
{
    auto* radio = new QRadioButton(caption, parent);
    radio->setObjectName(name);
    return radio;
}

// The explicit button group makes the pair exclusive on its own. The returned layout has no parent
// yet; the caller has to insert it into one, as PassphraseGroup does with its form.
QHBoxLayout* Choice(QRadioButton* a, QRadioButton* b)
{
    auto* group = new QButtonGroup(a->parent());
    group->addButton(a);
    group->addButton(b);
    auto* line = new QHBoxLayout;
    line->addWidget(a);
    line->addWidget(b);
    line->addStretch();
    return line;
}

TPassphraseGroup PassphraseGroup(const TPassphraseGroupLayout& layout, QWidget* parent)
{
    auto* box = new QGroupBox(layout.caption, parent);
    box->setObjectName(layout.name);
    auto* form = new QFormLayout(box);
    if (layout.note) {
        auto* note = new QLabel(layout.note, box);
        note->setObjectName(QString(layout.name) + "Note");
        form->addRow(note);
    }
    TPassphraseGroup group{box, Passphrase(layout.enter, box), Passphrase(layout.confirm, box),
                           Radio(layout.first, layout.firstCaption, box), Radio(layout.second, layout.secondCaption, box)};
    AddFieldRow(form, layout.enterLabel, group.enter);
    AddFieldRow(form, layout.confirmLabel, group.confirm);
    auto* type = new QLabel(layout.typeLabel, box);
    type->setObjectName(QString(layout.name) + "Type");
    form->addRow(type, Choice(group.first, group.second));
    return group;
}

// The length counts UTF-16 units. Seven characters fail and eight pass; an empty pair passes only
// with emptyAllowed, and a short, non-empty optional passphrase still fails.
bool PassphraseValid(const QLineEdit* enter, const QLineEdit* confirm, bool emptyAllowed)
{
    const QString text = enter->text();
    return text == confirm->text() && ((emptyAllowed && text.isEmpty()) || size_t(text.size()) >= kMinPassphrase);
}

bool PassphraseCharsAllowed(QLineEdit* edit)
{
    // Hidden or disabled edits are passed over, since the user could not correct them.
    if (!edit->isVisibleTo(edit->window()) || !edit->isEnabled())
        return true;
    // Stops at the first hit, so a text with both characters is reported for the quote.
    for (const char* c : {"\"", "\t"})
        if (edit->text().contains(QString::fromLatin1(c))) {
            edit->setFocus();
            ShowError(GlobalTranslationContainer().GetMessageFmt(1459, {std::string(c)}));
            return false;
        }
    return true;
}

} // namespace snmpui

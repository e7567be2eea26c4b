/*
 * Builds the form for one entry, fills it from the entry and writes it back in apply(). Until then
 * the typed texts live in the line edits alone, so dropping the form leaves the entry untouched.
 * validate() has to pass before apply(), which stores the texts without checking them again. The
 * entry is held by pointer and must outlive the widget.
 */
#include "crosspgui/addressbook/AddressBookItemWidget.h"

#include "crosspgui/addressbook/AddressBookEntry.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QSpacerItem>

AddressBookItemWidget::AddressBookItemWidget(AddressBookEntry* entry, const QStringList& namesInUse)
    : entry(entry)
    , namesInUse(namesInUse)
{
    resize(484, 253);
    auto* gridLayout = new QGridLayout(this);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setSpacing(6);
    gridLayout->setContentsMargins(2, 2, 2, 2);
    struct Row {
        const char* label;
        const char* labelName;
        const char* fieldName;
        QLineEdit** field;
    };
    // One line per form row, in display order. The last item is the address of the member that
    // receives the created field, so a new field needs a member and a line here. QT_TR_NOOP marks
    // the label for translation; tr() in the loop looks it up.
    const Row rows[] = {
        { QT_TR_NOOP("Name:"), "labelName", "lineEditName", &lineEditName },
        { QT_TR_NOOP("Address:"), "labelAddress", "lineEditAddress", &lineEditAddress },
        { QT_TR_NOOP("Login:"), "labelLogin", "lineEditLogin", &lineEditLogin },
        { QT_TR_NOOP("Password:"), "labelPassword", "lineEditPassword", &lineEditPassword },
        { QT_TR_NOOP("Confirm:"), "labelConfirm", "lineEditConfirm", &lineEditConfirm },
        { QT_TR_NOOP("Description:"), "labelDescription", "lineEditDescription", &lineEditDescription },
    };
    int row = 0;
    QWidget* previous = nullptr;
    for (const Row& r : rows) {
        auto* label = new QLabel(tr(r.label), this);
        label->setObjectName(QString::fromLatin1(r.labelName));
        auto* field = new QLineEdit(this);
        field->setObjectName(QString::fromLatin1(r.fieldName));
        label->setBuddy(field);
        gridLayout->addWidget(label, row, 0);
        gridLayout->addWidget(field, row, 1);
        *r.field = field;
        // Chains the fields in row order; the first one has no predecessor.
        if (previous)
            setTabOrder(previous, field);
        previous = field;
        ++row;
    }
    gridLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), row, 1);
    lineEditPassword->setEchoMode(QLineEdit::Password);
    lineEditConfirm->setEchoMode(QLineEdit::Password);
    // Needs the six field members, which the loop above has just set.
    loadEntry();
    lineEditConfirm->setFocus(Qt::OtherFocusReason);
}

void AddressBookItemWidget::loadEntry()
{
    lineEditName->setText(entry->name());
    lineEditAddress->setText(entry->address());
    lineEditLogin->setText(entry->login());
    lineEditPassword->setText(entry->password());
    lineEditConfirm->setText(entry->password());
    lineEditDescription->setText(entry->comment());
}

bool AddressBookItemWidget::validate()
{
    // With "Paris" in use, "paris" is refused too. The name field then goes back to the entry's
    // stored name, while the other fields keep what was typed.
    if (namesInUse.contains(lineEditName->text(), Qt::CaseInsensitive)) {
        QMessageBox::warning(this, tr("Error"),
            tr("An address book item has got already this name, please choose another one"), QMessageBox::Ok,
            QMessageBox::NoButton);
        lineEditName->setText(entry->name());
        lineEditName->setFocus(Qt::OtherFocusReason);
        return false;
    }
    if (lineEditPassword->text() == lineEditConfirm->text())
        return true;
    QMessageBox::warning(this, tr("Error"), tr("Passwords mismatch"), QMessageBox::Ok, QMessageBox::NoButton);
    return false;
}

void AddressBookItemWidget::apply()
{
    entry->setName(lineEditName->text());
    entry->setAddress(lineEditAddress->text());
    entry->setLogin(lineEditLogin->text());
    entry->setPassword(lineEditPassword->text());
    entry->setComment(lineEditDescription->text());
}

void AddressBookItemWidget::setInitialFocus()
{
    if (!focusNextChild())
        return;
    QWidget* start = window()->focusWidget();
    QWidget* current = start;
    // Starts at the widget reached by the first step, which must not count as a full round; hence
    // the first flag. Buttons and other widgets fail the cast and are passed over. Coming back to
    // start means that no line edit is empty, and the focus stays there.
    for (bool first = true;; first = false) {
        current = window()->focusWidget();
        if (!first && current == start)
            break;
        const auto* edit = qobject_cast<QLineEdit*>(current);
        if (edit && edit->text().isEmpty())
            break;
        if (!focusNextChild())
            return;
    }
    if (current)
        current->setFocus(Qt::OtherFocusReason);
}

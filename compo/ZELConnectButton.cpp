/*
 * Builds the connection dialog in code and runs it modally for Execute, which copies its stored
 * values into the fields and, after OK, the fields back into the values.
 */
#include "compo/ZELConnectButton.h"

#include "commonlib/AnsiText.h"
#include "commonlib/TranslationLookup.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

TforZELConnect::TforZELConnect(QWidget* owner)
    : TforBasic(owner)
{
    setObjectName("forZELConnect");
    setWindowTitle(AnsiToQString(TranslateResourceString("Connection")));
    auto* form = new QFormLayout(ClientArea());
    form->setContentsMargins(12, 12, 12, 8);
    edAddress = new QLineEdit(ClientArea());
    edAddress->setObjectName("edAddress");
    edUser = new QLineEdit(ClientArea());
    edUser->setObjectName("edUser");
    edPassword = new QLineEdit(ClientArea());
    edPassword->setObjectName("edPassword");
    // The typed characters are masked on the screen.
    edPassword->setEchoMode(QLineEdit::Password);
    cbReadOnly = new QCheckBox(AnsiToQString(TranslateResourceString("Read only user")), ClientArea());
    cbReadOnly->setObjectName("cbReadOnly");
    form->addRow(AnsiToQString(TranslateResourceString("Address")), edAddress);
    form->addRow(AnsiToQString(TranslateResourceString("User")), edUser);
    form->addRow(AnsiToQString(TranslateResourceString("Password")), edPassword);
    form->addRow(QString(), cbReadOnly);
    resize(360, 190);
}

bool TZELConnectButton::Execute(QWidget* parent)
{
    TforZELConnect dialog(parent);
    dialog.edAddress->setText(AnsiToQString(Address));
    dialog.edUser->setText(AnsiToQString(User));
    dialog.edPassword->setText(AnsiToQString(Password));
    dialog.cbReadOnly->setChecked(ReadOnlyUser);
    // Without a stored address typing starts there; otherwise the password is the first field to
    // fill.
    if (Address.empty())
        dialog.edAddress->setFocus();
    else
        dialog.edPassword->setFocus();
    // Returning here leaves all four stored values as they were before the dialog opened.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    Address = QStringToAnsi(dialog.edAddress->text().trimmed());
    User = QStringToAnsi(dialog.edUser->text().trimmed());
    // Unlike the address and the user, the password is not trimmed, since a space at either end
    // may belong to it.
    Password = QStringToAnsi(dialog.edPassword->text());
    ReadOnlyUser = dialog.cbReadOnly->isChecked();
    return true;
}

/*
 * Puts a PasswordWidget into a titled dialog of fixed initial width and fetches the typed text
 * from that widget, which alone holds it.
 */
#include "crosspgui/addressbook/PasswordDialog.h"

#include "crosspgui/addressbook/PasswordWidget.h"

PasswordDialog::PasswordDialog(const QString& initialText, const QString& title, QWidget* parent)
    : BasicDialog(parent)
{
    setWindowTitle(title.isEmpty() ? tr("Enter your password", "Password dialog") : title);
    setWidget(new PasswordWidget(initialText));
    adjustSize();
    resize(260, height());
}

QString PasswordDialog::password() const
{
    return static_cast<PasswordWidget*>(widget())->password();
}

/*
 * Wraps an EditPasswordWidget in a titled dialog; the password is read back from that widget, so
 * the dialog keeps no copy that could go stale.
 */
#include "crosspgui/addressbook/EditPasswordDialog.h"

#include "crosspgui/addressbook/EditPasswordWidget.h"

EditPasswordDialog::EditPasswordDialog(const QString& initialText, const QString& title, QWidget* parent)
    : BasicDialog(parent)
{
    setWindowTitle(title.isEmpty() ? tr("Enter your password", "Edit Password dialog") : title);
    setWidget(new EditPasswordWidget(initialText));
    adjustSize();
    resize(300, height());
}

QString EditPasswordDialog::password() const
{
    return static_cast<EditPasswordWidget*>(widget())->password();
}

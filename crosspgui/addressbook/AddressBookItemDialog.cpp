/*
 * Puts an AddressBookItemWidget for the entry into a dialog; the title is the entry's name at
 * opening and does not follow edits.
 */
#include "crosspgui/addressbook/AddressBookItemDialog.h"

#include "crosspgui/addressbook/AddressBookEntry.h"
#include "crosspgui/addressbook/AddressBookItemWidget.h"

AddressBookItemDialog::AddressBookItemDialog(AddressBookEntry* entry, const QStringList& namesInUse, QWidget* parent)
    : BasicDialog(parent)
{
    setWidget(new AddressBookItemWidget(entry, namesInUse));
    setWindowTitle(entry->name());
    resize(340, 200);
}

/*
 * Adds nothing to GenericSortModel but a type of its own.
 */
#include "crosspgui/addressbook/AddressBookSortModel.h"

AddressBookSortModel::AddressBookSortModel(QObject* parent)
    : GenericSortModel(parent)
{
}

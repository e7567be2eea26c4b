#pragma once

#include "crosspgui/common/BasicDialog.h"

#include <QStringList>

class AddressBookEntry;

// The editor of one firewall entry of the address book.
class AddressBookItemDialog : public BasicDialog {
    Q_OBJECT
public:
    AddressBookItemDialog(AddressBookEntry* entry, const QStringList& namesInUse, QWidget* parent);
};

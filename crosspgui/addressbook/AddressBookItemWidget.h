#pragma once

#include "crosspgui/common/BasicDialogWidget.h"

#include <QStringList>

class AddressBookEntry;
class QLineEdit;

// The fields of one firewall entry; OK writes them into the entry.
class AddressBookItemWidget : public BasicDialogWidget {
    Q_OBJECT
public:
    // namesInUse: names the entry may not take, in any letter case.
    AddressBookItemWidget(AddressBookEntry* entry, const QStringList& namesInUse);

    void loadEntry();
    bool validate() override;
    void apply() override;
    // The first empty field going forward through the focus chain.
    void setInitialFocus() override;

private:
    AddressBookEntry* entry;
    QStringList namesInUse;
    QLineEdit* lineEditName;
    QLineEdit* lineEditAddress;
    QLineEdit* lineEditLogin;
    QLineEdit* lineEditPassword;
    QLineEdit* lineEditConfirm;
    QLineEdit* lineEditDescription;
};

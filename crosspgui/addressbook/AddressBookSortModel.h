#pragma once

#include "crosspgui/common/GenericSortModel.h"

// The address book's list in the natural order of its texts.
class AddressBookSortModel : public GenericSortModel {
    Q_OBJECT
public:
    explicit AddressBookSortModel(QObject* parent = nullptr);
};

/*
 * Declares a table model that stores no entries, just the password display flag. Code that alters
 * the book has to call the matching notification method, or the views keep showing the old rows.
 */
#pragma once

#include "crosspgui/common/GenericModel.h"

class AddressBookEntry;

// The firewall entries of the application's address book, in book order.
class AddressBookModel : public GenericModel {
    Q_OBJECT
public:
    using GenericModel::GenericModel;

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    bool hasChildren(const QModelIndex& parent = QModelIndex()) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Without, every password reads "*****".
    void setDisplayPasswords(bool display);
    // The entry must still be in the book, as its row is looked up there.
    void entryChanged(const AddressBookEntry* entry);
    void entryAppended();
    // Both ends are included, and are the rows held before the removal.
    void entriesRemoved(int first, int last);

private:
    bool displayPasswords = false;
};

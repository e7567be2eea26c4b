#pragma once

#include "crosspgui/addressbook/AddressBookEntry.h"
#include "crosspgui/common/BasicDialog.h"

#include <QList>
#include <QString>

class AddressBookWidget;
class QCheckBox;
class QPushButton;
class QSettings;

// The address-book window: the list of firewall entries, the choice of
// enciphering the book file, its password, and saving it.
class AddressBookDialog : public BasicDialog {
    Q_OBJECT
public:
    AddressBookDialog(bool multipleSelection, QWidget* parent, QSettings* settings);

    // The window's result (1 accepted, 0 cancelled), or 0 when the book
    // cannot be opened or the user cancelled a prompt or a proposed entry.
    int openAddressBook(bool selectionMode, const QList<AddressBookEntry>& proposedEntries);
    QList<AddressBookEntry> chosenEntries() const;

    bool needsSave() const;
    // Saves the book when needed; a failure is shown to the user.
    bool saveBook();

public slots:
    void saveClicked();
    void keyClicked();
    void encryptedClicked();

private:
    AddressBookWidget* content() const;

    QPushButton* saveButton;
    QPushButton* passwordButton;
    QCheckBox* encryptedCheckBox;
    QString bookPassword;
};

/*
 * Shows the one shared address book in an AddressBookWidget and adds saving, the password and the
 * encryption choice to the dialog's buttons. openAddressBook loads the book if need be and runs
 * the dialog; AddressBook::create must have been called before. The check box and bookPassword
 * hold what the user has chosen, and reach the book only through saveBook. Until then needsSave
 * finds the difference by comparing them with the book.
 */
#include "crosspgui/addressbook/AddressBookDialog.h"

#include "crosspgui/addressbook/AddressBook.h"
#include "crosspgui/addressbook/AddressBookWidget.h"
#include "crosspgui/addressbook/EditPasswordDialog.h"
#include "crosspgui/addressbook/PasswordDialog.h"
#include "crosspgui/common/MessageDialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>

AddressBookDialog::AddressBookDialog(bool multipleSelection, QWidget* parent, QSettings* settings)
    : BasicDialog(parent)
{
    saveButton = new QPushButton(QIcon(QStringLiteral(":/Resources/16x16/save.png")), tr("&Save"), this);
    saveButton->setObjectName(QStringLiteral("saveButton"));
    saveButton->setToolTip(tr("Force the address book save"));
    connect(saveButton, &QPushButton::clicked, this, &AddressBookDialog::saveClicked);
    passwordButton = new QPushButton(QIcon(QStringLiteral(":/Resources/16x16/key.png")), tr("&Modify password"), this);
    passwordButton->setObjectName(QStringLiteral("passwordButton"));
    passwordButton->setToolTip(tr("Change the address book password"));
    connect(passwordButton, &QPushButton::clicked, this, &AddressBookDialog::keyClicked);
    encryptedCheckBox = new QCheckBox(tr("The address book is encrypted"), this);
    encryptedCheckBox->setObjectName(QStringLiteral("encryptedCheckBox"));
    // Connected to clicked, which setChecked does not emit; openAddressBook therefore sets the
    // password button's state itself.
    connect(encryptedCheckBox, &QCheckBox::clicked, this, &AddressBookDialog::encryptedClicked);
    // Positions 0 to 2 put these ahead of the buttons the layout already has.
    buttonLayout->insertWidget(0, saveButton);
    buttonLayout->insertWidget(1, passwordButton);
    buttonLayout->insertWidget(2, encryptedCheckBox);
    setWidget(new AddressBookWidget(multipleSelection, settings));
    // The base dialog's buttons are found by object name, so that the tab order runs from the
    // check box to OK and then Cancel.
    auto* okButton = findChild<QPushButton*>(QStringLiteral("okButton"));
    setTabOrder(encryptedCheckBox, okButton);
    setTabOrder(okButton, findChild<QPushButton*>(QStringLiteral("cancelButton")));
    setWindowTitle(tr("Address book"));
    resize(740, 380);
}

AddressBookWidget* AddressBookDialog::content() const
{
    // The cast holds because the constructor sets an AddressBookWidget as the content.
    return static_cast<AddressBookWidget*>(widget());
}

// Returns 0, the value of QDialog::Rejected, when the book cannot be loaded, the password dialog
// is cancelled or the widget's prepare fails; otherwise the result of exec.
int AddressBookDialog::openAddressBook(bool selectionMode, const QList<AddressBookEntry>& proposedEntries)
{
    AddressBook* book = AddressBook::instance();
    const QString title = tr("Address book");
    // Only a wrong password leads to another round. Success ends the loop through isLoaded, and
    // the other failures return. Without a file the loop is skipped and the dialog opens on the
    // book as it is.
    while (!book->isLoaded() && book->fileExists()) {
        QString password;
        if (book->isFileEncrypted()) {
            PasswordDialog dialog(QString(), title, parentWidget());
            if (dialog.exec() != QDialog::Accepted)
                return 0;
            password = dialog.password();
        }
        const int result = book->load(password);
        if (result == AddressBook::LoadUnreadable) {
            MessageDialogs::error(parentWidget(),
                tr("The address book cannot be opened. File does not exists or you might not "
                   "have permissions enough."),
                title);
            return 0;
        }
        if (result == AddressBook::LoadWrongPassword) {
            MessageDialogs::error(parentWidget(), tr("Wrong password"), title);
            continue;
        }
        if (result == AddressBook::LoadTooRecent) {
            MessageDialogs::error(QApplication::activeWindow(),
                QCoreApplication::translate(
                    "", "The address book file is to recent to be opened with this application"),
                title);
            return 0;
        }
    }
    bookPassword = book->password();
    // A book that is not loaded is proposed as encrypted, so its first save asks for a password.
    encryptedCheckBox->setChecked(book->isLoaded() ? book->isEncrypted() : true);
    passwordButton->setEnabled(encryptedCheckBox->isChecked());
    if (selectionMode)
        setButtonText(1, tr("Select"));
    if (!content()->prepare(proposedEntries, selectionMode))
        return 0;
    return exec();
}

QList<AddressBookEntry> AddressBookDialog::chosenEntries() const
{
    return content()->chosenEntries();
}

bool AddressBookDialog::needsSave() const
{
    const AddressBook* book = AddressBook::instance();
    if (book->isModified())
        return true;
    if (book->isEncrypted() != encryptedCheckBox->isChecked())
        return true;
    // A changed password counts only while the box is ticked, since a plain save does not use it.
    return encryptedCheckBox->isChecked() && bookPassword != book->password();
}

// True means that nothing is left to save, also when there was nothing to write. False means a
// cancelled password dialog or a failed save, and the latter has been reported already.
bool AddressBookDialog::saveBook()
{
    if (!needsSave())
        return true;
    AddressBook* book = AddressBook::instance();
    const bool encrypt = encryptedCheckBox->isChecked();
    // Happens when a plain book is to be encrypted and no password has been set yet; one chosen
    // through the password button is used without asking.
    if (encrypt && bookPassword.isEmpty()) {
        EditPasswordDialog dialog(QString(), tr("Address book"), this);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        bookPassword = dialog.password();
    }
    if (!book->saveAs(book->currentFileName(), encrypt, encrypt ? bookPassword : QString())) {
        MessageDialogs::error(this, book->lastError(), tr("Address book"));
        return false;
    }
    // Forgotten after a plain save, so ticking the box again later asks for a new password.
    if (!encrypt)
        bookPassword.clear();
    // Makes the saved state the new base; otherwise isModified would go on reporting the saved
    // changes, and cancelEdit would take them back in memory.
    book->beginEdit();
    return true;
}

void AddressBookDialog::saveClicked()
{
    saveBook();
}

// Changes only the dialog's copy; the file keeps its former password until saveBook runs.
void AddressBookDialog::keyClicked()
{
    EditPasswordDialog dialog(QString(), tr("Address book"), this);
    if (dialog.exec() == QDialog::Accepted)
        bookPassword = dialog.password();
}

void AddressBookDialog::encryptedClicked()
{
    passwordButton->setEnabled(encryptedCheckBox->isChecked());
}

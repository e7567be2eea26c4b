/*
 * Drives the address book window through its modal dialogs and checks both what it shows and what
 * reaches the book and the file. Each test queues steps in a ModalScript before it calls
 * openAddressBook, which blocks until the window is closed; the steps then run as the modal
 * windows appear. The fixture gives each test its own folder, settings file and AddressBook
 * instance. Several tests read the file again through a second AddressBook, so that they see what
 * was saved and not what is in memory.
 */
#include "crosspgui/addressbook/AddressBookDialog.h"
#include "crosspgui/addressbook/AddressBook.h"
#include "crosspgui/tests/AddressBookFiles.h"
#include "crosspgui/tests/ModalScript.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

namespace {

// Holds the folder, the settings and the script of one test, and helpers that find widgets by
// object name. The helpers are static where they need only the window, and those that return a
// ModalScript::Step do nothing until the script runs the step.
class AddressBookDialogTest : public ::testing::Test {
protected:
    AddressBookDialogTest()
        : settings(folder.path("monitor.cfg"), QSettings::IniFormat)
    {
        // The dialog is given no book, so it works on this instance. The file need not exist yet:
        // a test that wants one copies it to the same path.
        AddressBook::create("9.1", folder.path("AddrBook.ckp"));
    }
    // Takes the shared instance away, so that the next test starts with a book of its own.
    ~AddressBookDialogTest() override { AddressBook::destroyInstance(); }

    static AddressBook* book() { return AddressBook::instance(); }
    void addFirewalls(const QStringList& names)
    {
        // A name such as "A" gives the address "a.example", the login "admin" and the password
        // "pw-A". The entries go into the book in memory; nothing is saved here.
        for (const QString& name : names) {
            AddressBookEntry* entry = book()->newFirewall();
            entry->setName(name);
            entry->setAddress(name.toLower() + ".example");
            entry->setLogin("admin");
            entry->setPassword("pw-" + name);
        }
    }

    // The window's content, found by the object names of its form.
    template <typename T> static T* find(QWidget* window, const char* name)
    {
        // ASSERT_NE needs a function without a return value, so a missing widget is reported by
        // its name and the null pointer is returned.
        T* found = window->findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    static void click(QWidget* window, const char* name)
    {
        // Looks for QAbstractButton, so that the same helper serves push buttons and check boxes.
        QTest::mouseClick(find<QAbstractButton>(window, name), Qt::LeftButton);
    }
    static QString cell(QWidget* window, int row, int column)
    {
        // Reads the view's own model, so the row is the one on display and not the entry's place
        // in the book. The tests use column 0 for the name, 1 for the address, 2 for the login and
        // 3 for the password.
        return find<QTreeView>(window, "treeView")->model()->index(row, column).data().toString();
    }
    static QString itemsLabel(QWidget* window) { return find<QLabel>(window, "labelItemsNum")->text(); }
    static void selectRows(QWidget* window, const QList<int>& rows)
    {
        QTreeView* view = find<QTreeView>(window, "treeView");
        // clear also drops the current index, so an empty list of rows leaves neither a selection
        // nor a current row.
        view->selectionModel()->clear();
        for (int row : rows)
            view->selectionModel()->select(
                view->model()->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        // NoUpdate makes the first row current without touching the selection just made.
        if (!rows.isEmpty())
            view->selectionModel()->setCurrentIndex(
                view->model()->index(rows.first(), 0), QItemSelectionModel::NoUpdate);
    }
    static void keyInList(QWidget* window, Qt::Key key) { QTest::keyClick(find<QTreeView>(window, "treeView"), key); }
    // Fills the entry editor and presses OK.
    static ModalScript::Step fillEntry(const QString& name, const QString& address, const QString& password)
    {
        // Captures copies, because the step runs long after this function and its arguments are
        // gone. The password goes into the confirmation field as well, so that the two agree.
        return [=](QWidget* editor) {
            for (const auto& [field, text] :
                { std::pair { "lineEditName", name }, std::pair { "lineEditAddress", address },
                    std::pair { "lineEditPassword", password }, std::pair { "lineEditConfirm", password } })
                editor->findChild<QLineEdit*>(field)->setText(text);
            ModalScript::clickNamed(editor, "okButton");
        };
    }
    static ModalScript::Step typeNewPassword(const QString& password)
    {
        return [=](QWidget* editor) {
            editor->findChild<QLineEdit*>("passwordEdit")->setText(password);
            editor->findChild<QLineEdit*>("confirmationEdit")->setText(password);
            ModalScript::clickNamed(editor, "okButton");
        };
    }
    static ModalScript::Step chooseFile(const QString& path)
    {
        return [=](QWidget* window) {
            // The field "fileNameEdit" belongs to Qt's own file dialog, so these steps need that
            // one and not the platform's native dialog.
            auto* dialog = qobject_cast<QFileDialog*>(window);
            ASSERT_NE(dialog, nullptr);
            // The directory is set first, and then the bare file name is typed and confirmed with
            // Return as a user would do.
            dialog->setDirectory(QFileInfo(path).absolutePath());
            auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
            ASSERT_NE(name, nullptr);
            name->setText(QFileInfo(path).fileName());
            QTest::keyClick(name, Qt::Key_Return);
        };
    }

    // Declared before settings, because members are built in this order and the settings path
    // comes from the folder.
    BookFolder folder;
    QSettings settings;
    ModalScript script;
};

} // namespace

TEST_F(AddressBookDialogTest, ANewBookIsEditedAndSavedEnciphered)
{
    AddressBookDialog dialog(false, nullptr, &settings);
    // This step runs in the book's window. A click that opens another modal window returns only
    // when that window is closed, so the steps queued below run in the middle of this one.
    script.then([&](QWidget* window) {
        EXPECT_EQ(itemsLabel(window), "0 items");
        EXPECT_TRUE(find<QCheckBox>(window, "encryptedCheckBox")->isChecked());
        click(window, "pushButtonAdd");
        EXPECT_EQ(itemsLabel(window), "1 items");
        EXPECT_EQ(cell(window, 0, 0), "Paris");
        // No step types a login, so "admin" is what a new entry starts with.
        EXPECT_EQ(cell(window, 0, 2), "admin");
        EXPECT_EQ(cell(window, 0, 3), "*****");
        click(window, "checkBoxDisplayPasswords");
        EXPECT_EQ(cell(window, 0, 3), "pw");
        keyInList(window, Qt::Key_Plus);
        EXPECT_EQ(cell(window, 1, 0), "Zurich");
        // Passwords are on display by now, so the empty cell means that the entry has none.
        EXPECT_EQ(cell(window, 1, 3), "");
        selectRows(window, { 1 });
        click(window, "pushButtonModify");
        EXPECT_EQ(cell(window, 1, 1), "10.9.9.9");
        keyInList(window, Qt::Key_Delete);
        EXPECT_EQ(itemsLabel(window), "1 items");
        click(window, "okButton");
    });
    // In the order of use: the Add button, the Plus key, the Modify button, the question before
    // the deletion, and the new password asked for when OK saves the enciphered book.
    script.then(fillEntry("Paris", "10.0.0.1", "pw"))
        .then(fillEntry("Zurich", "10.0.0.2", ""))
        .then(fillEntry("Zurich", "10.9.9.9", ""))
        .answerMessage(QMessageBox::Yes)
        .then(typeNewPassword("Secret#2"));
    EXPECT_EQ(dialog.openAddressBook(false, {}), 1);
    EXPECT_TRUE(script.done());
    EXPECT_EQ(script.messages, QStringList({ "Do you really want to remove this item?" }));
    ASSERT_TRUE(AddressBook::isArchiveEncrypted(folder.path("AddrBook.ckp")));
    // A separate instance reads the file, which proves that the password and the one remaining
    // entry were written.
    AddressBook reread("9.1", folder.path("AddrBook.ckp"));
    ASSERT_EQ(reread.load("Secret#2"), AddressBook::LoadDone);
    ASSERT_EQ(reread.countOfKind(KindFirewall), 1);
    EXPECT_EQ(reread.nthOfKind(0, KindFirewall)->password(), "pw");
}

TEST_F(AddressBookDialogTest, OpensAnEncipheredBookAfterWrongPasswordsAndChangesItsPassword)
{
    folder.copy("enciphered.ckp", "AddrBook.ckp");
    {
        AddressBookDialog dialog(false, nullptr, &settings);
        // A script of its own keeps the messages of this first attempt apart. The block ends its
        // life, and that of the first dialog, before the second attempt.
        ModalScript refused;
        // After the wrong password and its message the prompt comes again, and cancelling it makes
        // openAddressBook return 0 without showing the window.
        refused.typePassword("wrong").answerMessage().pressCancel();
        EXPECT_EQ(dialog.openAddressBook(false, {}), 0);
        EXPECT_EQ(refused.messages, QStringList({ "Wrong password" }));
        EXPECT_FALSE(dialog.isVisible());
    }
    AddressBookDialog dialog(false, nullptr, &settings);
    script.typePassword("wrong").answerMessage().typePassword("Secret#1");
    script.then([&](QWidget* window) {
        EXPECT_EQ(itemsLabel(window), "2 items");
        EXPECT_EQ(cell(window, 1, 0), "Zürich");
        EXPECT_EQ(cell(window, 1, 3), "*****");
        EXPECT_EQ(cell(window, 1, 4), "VG200A0001");
        EXPECT_EQ(cell(window, 1, 5), "Head office |  | Rack 2");
        EXPECT_TRUE(find<QPushButton>(window, "passwordButton")->isEnabled());
        // The new password is typed while this click waits. The OK that follows saves with it and
        // does not ask again, as no further step is queued.
        click(window, "passwordButton");
        click(window, "okButton");
    });
    script.then(typeNewPassword("New#3"));
    EXPECT_EQ(dialog.openAddressBook(false, {}), 1);
    EXPECT_TRUE(script.done());
    AddressBook reread("9.1", folder.path("AddrBook.ckp"));
    ASSERT_EQ(reread.load("New#3"), AddressBook::LoadDone);
    EXPECT_EQ(reread.countOfKind(KindFirewall), 2);
    // The window counted 2 items, the firewalls only, yet the database entry in the same file must
    // survive the save.
    EXPECT_EQ(reread.countOfKind(KindDatabase), 1);
}

TEST_F(AddressBookDialogTest, AFailedSaveKeepsTheWindowOpen)
{
    const QString path = folder.copy("enciphered.ckp", "AddrBook.ckp");
    ASSERT_EQ(book()->load("Secret#1"), AddressBook::LoadDone);
    // A second instance loads the same file and saves it after the fixture's book has read it, so
    // the book's view of the file is out of date by the time the window tries to save.
    AddressBook other("9.1", path);
    ASSERT_EQ(other.load("Secret#1"), AddressBook::LoadDone);
    ASSERT_TRUE(other.saveAs(QString(), true, "changed"));
    // Taken after the other instance's save, so the comparison at the end shows that the failed
    // saves left that content alone.
    const QByteArray onDisk = readFile(path);
    AddressBookDialog dialog(false, nullptr, &settings);
    script.then([&](QWidget* window) {
        keyInList(window, Qt::Key_Plus);
        click(window, "okButton");
        EXPECT_TRUE(window->isVisible());
        click(window, "saveButton");
        EXPECT_TRUE(window->isVisible());
        click(window, "cancelButton");
    });
    // One editor for the Plus key, then one message each for the failed OK and the failed Save.
    script.then(fillEntry("Mine", "10.0.0.5", "")).answerMessage().answerMessage();
    EXPECT_EQ(dialog.openAddressBook(false, {}), 0);
    ASSERT_EQ(script.messages.size(), 2);
    EXPECT_EQ(script.messages.at(0), book()->lastError());
    EXPECT_EQ(readFile(path), onDisk);
    // The new entry "Mine" was added in the window, and cancelling keeps it out of the book.
    EXPECT_EQ(book()->countOfKind(KindFirewall), 2);
}

TEST_F(AddressBookDialogTest, RemovingRowsMovesTheCurrentRow)
{
    ASSERT_EQ(book()->load(QString()), AddressBook::LoadDone);
    addFirewalls({ "A", "B", "C", "D", "E", "F" });
    AddressBookDialog dialog(true, nullptr, &settings);
    script.then([&](QWidget* window) {
        QTreeView* view = find<QTreeView>(window, "treeView");
        // Removes C and D from A to F. A, B, E and F remain, and E, now in row 2, becomes current.
        selectRows(window, { 2, 3 });
        keyInList(window, Qt::Key_Minus);
        EXPECT_EQ(view->currentIndex().data().toString(), "E");
        // Removes F, the last row. Nothing follows it, so the current row moves back to E.
        selectRows(window, { 3 });
        keyInList(window, Qt::Key_Minus);
        EXPECT_EQ(view->currentIndex().data().toString(), "E");
        // Removes A, B and E, which leaves no row that could be current.
        selectRows(window, { 0, 1, 2 });
        keyInList(window, Qt::Key_Delete);
        EXPECT_FALSE(view->currentIndex().isValid());
        EXPECT_EQ(itemsLabel(window), "0 items");
        click(window, "cancelButton");
    });
    script.answerMessage(QMessageBox::Yes).answerMessage(QMessageBox::Yes).answerMessage(QMessageBox::Yes);
    EXPECT_EQ(dialog.openAddressBook(false, {}), 0);
    // The wording depends on the number of selected rows: "those items" for two or three, "this
    // item" for one.
    EXPECT_EQ(script.messages,
        QStringList({ "Do you really want to remove those items?", "Do you really want to remove this item?",
            "Do you really want to remove those items?" }));
    // All six are still in the book, since the removals happened in the window and were cancelled.
    EXPECT_EQ(book()->countOfKind(KindFirewall), 6);
}

TEST_F(AddressBookDialogTest, SelectionNeedsACurrentEntryAndADoubleClickChooses)
{
    ASSERT_EQ(book()->load(QString()), AddressBook::LoadDone);
    addFirewalls({ "A", "B" });
    AddressBookDialog dialog(false, nullptr, &settings);
    script.then([&](QWidget* window) {
        EXPECT_EQ(find<QPushButton>(window, "okButton")->text(), "Select");
        QTreeView* view = find<QTreeView>(window, "treeView");
        // Drops the current row, so that the first OK has nothing to choose and must answer with a
        // message and stay open.
        view->selectionModel()->clear();
        click(window, "okButton");
        EXPECT_TRUE(window->isVisible());
        // visualRect gives viewport coordinates, so the mouse events go to the viewport and not to
        // the view. Row 1 is "B".
        const QRect rect = view->visualRect(view->model()->index(1, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rect.center());
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, rect.center());
    });
    script.answerMessage();
    // The first argument true asks for a selection, which also turns the OK button's text into
    // "Select". The double click ends the window with 1, as OK would.
    EXPECT_EQ(dialog.openAddressBook(true, {}), 1);
    EXPECT_EQ(script.messages, QStringList({ "You must select an item" }));
    const QList<AddressBookEntry> chosen = dialog.chosenEntries();
    ASSERT_EQ(chosen.size(), 1);
    EXPECT_EQ(chosen.first().name(), "B");
}

TEST_F(AddressBookDialogTest, ExportsAndImportsAddressBookFiles)
{
    ASSERT_EQ(book()->load(QString()), AddressBook::LoadDone);
    addFirewalls({ "A" });
    folder.copy("console-enciphered.dat", "list.dat");
    AddressBookDialog dialog(false, nullptr, &settings);
    script.then([&](QWidget* window) {
        click(window, "pushButtonExport");
        click(window, "pushButtonImport");
        EXPECT_EQ(itemsLabel(window), "2 items");
        EXPECT_EQ(cell(window, 0, 0), "Lille");
        click(window, "cancelButton");
    });
    // The export gets the path without an ending and the No that leaves the file readable; the
    // import then picks the enciphered list and gives its password.
    script.then(chooseFile(folder.path("book")))
        .answerMessage(QMessageBox::No)
        .then(chooseFile(folder.path("list.dat")))
        .typePassword("Secret#1");
    EXPECT_EQ(dialog.openAddressBook(false, {}), 0);
    EXPECT_TRUE(script.done());
    // The ending ".dat" was added by the export, and the readable header shows that nothing was
    // enciphered. The file stays although the window was cancelled.
    EXPECT_TRUE(readFile(folder.path("book.dat")).startsWith("[BOOK]\r\nCopyright=# Tavrik"));
    // The imported entries were in the window only, so cancelling leaves the book with the one
    // firewall it had.
    EXPECT_EQ(book()->countOfKind(KindFirewall), 1);
}

// An export's pass phrase keys the file by its first 16 letters padded with
// "ÿ": one that would share its key with a shorter phrase is refused and
// nothing is written.
TEST_F(AddressBookDialogTest, AnExportsPassPhraseThatWouldShareItsKeyIsRefused)
{
    ASSERT_EQ(book()->load(QString()), AddressBook::LoadDone);
    addFirewalls({ "A" });
    AddressBookDialog dialog(false, nullptr, &settings);
    script.then([&](QWidget* window) {
        click(window, "pushButtonExport");
        click(window, "cancelButton");
    });
    // The phrase has 17 characters, one more than the limit. Its first 16 are "0123456789abcdef",
    // so that shorter phrase would give the same key. The last step closes the refusal.
    script.then(chooseFile(folder.path("book")))
        .answerMessage(QMessageBox::Yes)
        .typePassword("0123456789abcdefG")
        .answerMessage();
    EXPECT_EQ(dialog.openAddressBook(false, {}), 0);
    EXPECT_TRUE(script.done());
    EXPECT_TRUE(script.messages.contains("Pass phrase may hold at most 16 letters and may not end in \"ÿ\": a longer "
                                         "one, or one ending so, would open what a shorter one opens."))
        << script.messages.join("|").toStdString();
    EXPECT_FALSE(QFileInfo::exists(folder.path("book.dat")));
}

TEST_F(AddressBookDialogTest, ProposedEntriesAreOfferedUntilOneIsCancelled)
{
    ASSERT_EQ(book()->load(QString()), AddressBook::LoadDone);
    addFirewalls({ "Paris" });
    QList<AddressBookEntry> proposals;
    // The first proposal differs from the stored Paris entry, "paris.example" with "admin", only
    // in case and in its empty name, so it counts as known and opens no editor.
    for (const auto& [name, address, login] :
        { std::tuple { "", "PARIS.example", "ADMIN" }, std::tuple { "", "10.0.0.2", "admin" },
            std::tuple { "Nice", "10.0.0.3", "admin" }, std::tuple { "Lens", "10.0.0.4", "admin" } }) {
        AddressBookEntry proposal;
        proposal.setName(name);
        proposal.setAddress(address);
        proposal.setLogin(login);
        proposals << proposal;
    }
    AddressBookDialog dialog(false, nullptr, &settings);
    // The first editor is the one for 10.0.0.2. Having no name, it is offered as "Firewall 1", and
    // OK adds it.
    script.then([](QWidget* editor) {
        EXPECT_EQ(editor->windowTitle(), "Firewall 1");
        ModalScript::clickNamed(editor, "okButton");
    });
    // Cancels the editor for Nice, which also ends the round: Lens is not offered, as no step is
    // left for it.
    script.pressCancel();
    EXPECT_EQ(dialog.openAddressBook(false, proposals), 0);
    EXPECT_TRUE(script.done());
    EXPECT_EQ(book()->countOfKind(KindFirewall), 2);
    // Index 1 is the second firewall, as nthOfKind counts from 0; Paris holds index 0.
    EXPECT_EQ(book()->nthOfKind(1, KindFirewall)->address(), "10.0.0.2");
}

TEST_F(AddressBookDialogTest, DrawsABookOfLongAndForeignNames)
{
    ASSERT_EQ(book()->load(QString()), AddressBook::LoadDone);
    const QStringList names = { "Дмитрий Łódź - entrepôt frigorifique nord", "paris-core-01", "Zürich Bahnhofstraße",
        "東京データセンター", "lyon-edge-02", "Marseille - port autonome, quai 14" };
    // Thirty entries, so that the list can be seen at its top and at its end. The first six take
    // the names above and the others run from "branch-office-06" to "branch-office-29".
    for (int i = 0; i < 30; ++i) {
        AddressBookEntry* entry = book()->newFirewall();
        entry->setName(i < names.size() ? names[i] : QString("branch-office-%1").arg(i, 2, 10, QChar('0')));
        entry->setAddress(QString("fw%1.sites.example-holding.eu").arg(i));
        // Only every third entry, from 0 to 27, has a comment, so the picture shows filled and
        // empty cells together.
        entry->setComment(i % 3 ? QString() : QStringLiteral("Salle serveurs, baie n°%1").arg(i));
        entry->setLogin("admin");
        entry->setPassword("pw");
        // Pads the number to 7 digits, so entry 0 gets "V50XXA0001000" and all serials have the
        // same length.
        entry->setSerial(QString("V50XXA%1").arg(1000 + i, 7, 10, QChar('0')));
    }
    AddressBookDialog dialog(true, nullptr, &settings);
    script.then([&](QWidget* window) {
        const QDir artefacts(CROSSPGUI_ARTEFACTS);
        ASSERT_TRUE(artefacts.mkpath("."));
        // The pictures are for a person to look at; the test fails only if they cannot be saved.
        EXPECT_TRUE(window->grab().save(artefacts.filePath("address-book.png")));
        find<QTreeView>(window, "treeView")->scrollToBottom();
        EXPECT_TRUE(window->grab().save(artefacts.filePath("address-book-end.png")));
        click(window, "cancelButton");
    });
    EXPECT_EQ(dialog.openAddressBook(false, {}), 0);
}

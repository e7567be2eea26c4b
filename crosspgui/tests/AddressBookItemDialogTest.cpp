#include "crosspgui/addressbook/AddressBookItemDialog.h"
#include "crosspgui/addressbook/AddressBookEntry.h"
#include "crosspgui/tests/ModalScript.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class AddressBookItemDialogTest : public ::testing::Test {
protected:
    AddressBookItemDialogTest()
    {
        entry.setName("Paris");
        entry.setAddress("10.0.0.1");
        entry.setLogin("admin");
        entry.setPassword("pw");
        entry.setSerial("VG1");
        entry.setId(4);
    }

    void openEditor(const QStringList& namesInUse)
    {
        dialog = std::make_unique<AddressBookItemDialog>(&entry, namesInUse, nullptr);
        dialog->show();
        QApplication::setActiveWindow(dialog.get());
    }
    QLineEdit* field(const char* name) { return dialog->findChild<QLineEdit*>(name); }
    void retype(const char* name, const QString& text)
    {
        field(name)->clear();
        QTest::keyClicks(field(name), text);
    }
    void pressOk() { QTest::mouseClick(dialog->findChild<QPushButton*>("okButton"), Qt::LeftButton); }

    AddressBookEntry entry;
    std::unique_ptr<AddressBookItemDialog> dialog;
};

} // namespace

TEST_F(AddressBookItemDialogTest, ShowsTheEntryAndWritesItOnOk)
{
    openEditor({ "Lyon" });
    EXPECT_EQ(dialog->windowTitle(), "Paris");
    EXPECT_EQ(field("lineEditConfirm")->text(), "pw");
    EXPECT_EQ(field("lineEditPassword")->echoMode(), QLineEdit::Password);
    // The first empty field takes the focus.
    EXPECT_EQ(dialog->focusWidget(), field("lineEditDescription"));
    retype("lineEditName", "PARIS");
    retype("lineEditAddress", " 10.0.0.2 ");
    retype("lineEditDescription", "rack 1");
    EXPECT_EQ(dialog->windowTitle(), "Paris");
    pressOk();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(entry.name(), "PARIS");
    EXPECT_EQ(entry.address(), " 10.0.0.2 ");
    EXPECT_EQ(entry.comment(), "rack 1");
    EXPECT_EQ(entry.serial(), "VG1");
    EXPECT_EQ(entry.id(), 4);
}

TEST_F(AddressBookItemDialogTest, RefusesANameInUseThenDifferingPasswords)
{
    openEditor({ "Lyon", "" });
    retype("lineEditName", "lyon");
    retype("lineEditConfirm", "pw ");
    ModalScript script;
    script.answerMessage().answerMessage();
    pressOk();
    EXPECT_EQ(field("lineEditName")->text(), "Paris");
    EXPECT_EQ(dialog->focusWidget(), field("lineEditName"));
    pressOk();
    EXPECT_EQ(script.messages,
        QStringList(
            { "An address book item has got already this name, please choose another one", "Passwords mismatch" }));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(field("lineEditConfirm")->text(), "pw ");
    // An empty name is in use here, so it is refused as well.
    retype("lineEditName", "");
    retype("lineEditConfirm", "pw");
    ModalScript empty;
    empty.answerMessage();
    pressOk();
    EXPECT_EQ(empty.messages.size(), 1);
    EXPECT_EQ(entry.name(), "Paris");
}

TEST_F(AddressBookItemDialogTest, CancelLeavesTheEntry)
{
    openEditor({});
    retype("lineEditName", "Other");
    retype("lineEditPassword", "");
    retype("lineEditConfirm", "");
    QTest::mouseClick(dialog->findChild<QPushButton*>("cancelButton"), Qt::LeftButton);
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_EQ(entry.name(), "Paris");
    EXPECT_EQ(entry.password(), "pw");
}

TEST_F(AddressBookItemDialogTest, DrawsAnEntryOfLongAndForeignNames)
{
    entry.setName("Дмитрий Łódź - entrepôt frigorifique nord");
    entry.setAddress("fw-entrepot-nord.sites.example-holding.eu");
    entry.setComment("Salle serveurs, baie n°4 - accès par le quai de déchargement");
    entry.setLogin("administrateur.réseau");
    entry.setSerial("V50XXA0001017");
    openEditor({});
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    const QDir artefacts(CROSSPGUI_ARTEFACTS);
    ASSERT_TRUE(artefacts.mkpath("."));
    EXPECT_TRUE(dialog->grab().save(artefacts.filePath("address-book-entry.png")));
}

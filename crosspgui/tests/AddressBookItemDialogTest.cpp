/*
 * Drives the entry editor as a user would: opens it on an entry with a list of names in use, types
 * into its fields and presses OK or Cancel. The fixture owns one filled entry and openEditor hands
 * the dialog a pointer to it, so what OK writes is read from the fixture's entry. A refusal at OK
 * shows a message box and leaves the dialog open; a ModalScript has to be ready to answer before
 * the button is pressed.
 */
#include "crosspgui/addressbook/AddressBookItemDialog.h"
#include "crosspgui/addressbook/AddressBookEntry.h"
#include "crosspgui/tests/ModalScript.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class AddressBookItemDialogTest : public ::testing::Test {
protected:
    AddressBookItemDialogTest()
    {
        // The comment is left unset, which makes lineEditDescription the first empty field when
        // the editor opens.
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
    // The name must match the object name of the widget; findChild gives null for an unknown one.
    QLineEdit* field(const char* name) { return dialog->findChild<QLineEdit*>(name); }
    // Types the text key by key, letters of any script included (which
    // QTest's key clicks cannot type).
    void retype(const char* name, const QString& text)
    {
        field(name)->clear();
        // Each QChar is sent as its own key press, which the line edit handles as typing. A letter
        // outside the Basic Multilingual Plane would arrive as two surrogate halves.
        for (const QChar letter : text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(letter));
            QApplication::sendEvent(field(name), &press);
        }
    }
    void pressOk() { QTest::mouseClick(dialog->findChild<QPushButton*>("okButton"), Qt::LeftButton); }

    // Declared before the dialog, so it is destroyed after it and the dialog's pointer stays valid
    // to the end.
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
    // The list of names in use holds Lyon and not the entry's own name, so changing only the case
    // of Paris is accepted.
    retype("lineEditName", "PARIS");
    retype("lineEditAddress", " 10.0.0.2 ");
    retype("lineEditDescription", "rack 1");
    // The title keeps the name the entry had at opening and does not follow the typing.
    EXPECT_EQ(dialog->windowTitle(), "Paris");
    pressOk();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(entry.name(), "PARIS");
    // The spaces around the address are stored as typed, not trimmed.
    EXPECT_EQ(entry.address(), " 10.0.0.2 ");
    EXPECT_EQ(entry.comment(), "rack 1");
    EXPECT_EQ(entry.serial(), "VG1");
    EXPECT_EQ(entry.id(), 4);
}

TEST_F(AddressBookItemDialogTest, RefusesANameInUseThenDifferingPasswords)
{
    openEditor({ "Lyon", "" });
    // Names are compared without regard to case, so lyon clashes with Lyon.
    retype("lineEditName", "lyon");
    retype("lineEditConfirm", "pw ");
    // The name is checked before the passwords. The first OK reports only the name, puts Paris
    // back and moves the focus there; the second gets past the name and finds that the
    // confirmation differs from the password by a trailing space.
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
    // Both password fields are emptied, so they agree with each other and Cancel alone is what
    // keeps the old password.
    retype("lineEditPassword", "");
    retype("lineEditConfirm", "");
    QTest::mouseClick(dialog->findChild<QPushButton*>("cancelButton"), Qt::LeftButton);
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_EQ(entry.name(), "Paris");
    EXPECT_EQ(entry.password(), "pw");
}

TEST_F(AddressBookItemDialogTest, DrawsAnEntryOfLongAndForeignNames)
{
    // The setters take letters that the editor would refuse at OK. This test presses no button; it
    // only draws the dialog.
    entry.setName("Дмитрий Łódź - entrepôt frigorifique nord");
    entry.setAddress("fw-entrepot-nord.sites.example-holding.eu");
    entry.setComment("Salle serveurs, baie n°4 - accès par le quai de déchargement");
    entry.setLogin("administrateur.réseau");
    entry.setSerial("V50XXA0001017");
    openEditor({});
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    const QDir artefacts(CROSSPGUI_ARTEFACTS);
    // Saving an image does not create folders, so the path is made first; mkpath also succeeds
    // when it already exists.
    ASSERT_TRUE(artefacts.mkpath("."));
    EXPECT_TRUE(dialog->grab().save(artefacts.filePath("address-book-entry.png")));
}

TEST_F(AddressBookItemDialogTest, RefusesLettersTheBookCannotHoldAndKeepsTheEntry)
{
    // The book holds 8-bit text (Windows-1252): a letter it lacks would be
    // saved as "?". Each field refuses it at OK, named with the letters (the
    // password's are not shown), and the entry stays as it was.
    const QString foreign = QStringLiteral("Шлюз Łódź 王 é");
    // Four letters of the first word, then two of the second, since ó and d are in Windows-1252,
    // then the Chinese one. The é at the end is in the page too and must not be listed.
    const QString codes = QStringLiteral("U+0428, U+043B, U+044E, U+0437, U+0141, U+017A, U+738B");
    const QString tail = QStringLiteral(" holds letters that the appliances and the suite's files cannot take "
                                        "(Windows-1252 only)");
    struct Case {
        const char* field;
        QString message;
    };
    const Case cases[] = {
        {"lineEditName", "Name" + tail + ": " + codes + ". Type it without them."},
        {"lineEditAddress", "Address" + tail + ": " + codes + ". Type it without them."},
        {"lineEditLogin", "Login" + tail + ": " + codes + ". Type it without them."},
        {"lineEditPassword", "Password" + tail + ". Type it without them."},
        {"lineEditDescription", "Description" + tail + ": " + codes + ". Type it without them."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        openEditor({});
        retype(c.field, foreign);
        // The confirmation gets the same text, so the passwords agree and the letters are the only
        // reason to refuse.
        if (QByteArray(c.field) == "lineEditPassword")
            retype("lineEditConfirm", foreign);
        ModalScript script;
        script.answerMessage();
        pressOk();
        EXPECT_EQ(script.messages, QStringList{c.message});
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(dialog->focusWidget(), field(c.field));
        EXPECT_EQ(entry.name(), "Paris");
        EXPECT_EQ(entry.address(), "10.0.0.1");
        EXPECT_EQ(entry.login(), "admin");
        EXPECT_EQ(entry.password(), "pw");
        EXPECT_EQ(entry.comment(), "");
        // The next round opens a new editor on the same entry, which still has its first values
        // because the refused OK wrote nothing.
        dialog.reset();
    }
    // The page's letters go on as before.
    openEditor({});
    retype("lineEditName", QStringLiteral("Château Øresund"));
    // A check against ISO-8859-1 in place of Windows-1252 would refuse the euro sign here.
    retype("lineEditDescription", QStringLiteral("€ 12, entrepôt"));
    pressOk();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(entry.name(), QStringLiteral("Château Øresund"));
    EXPECT_EQ(entry.comment(), QStringLiteral("€ 12, entrepôt"));
}

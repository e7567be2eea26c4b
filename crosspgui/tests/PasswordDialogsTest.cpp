/*
 * Checks the dialog that asks for a password and the one that sets a new one, by typing and
 * clicking as a user would. The first accepts anything, even nothing; the second compares two
 * fields and stays open with a message until they hold an acceptable password. Widgets are found
 * by object name or label text, so renaming them in the dialogs breaks these tests. The last tests
 * look at the layout and save pictures.
 */
#include "crosspgui/addressbook/EditPasswordDialog.h"
#include "crosspgui/addressbook/PasswordDialog.h"
#include "crosspgui/tests/ModalScript.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>

namespace {

QLineEdit* field(QWidget* dialog, const char* name)
{
    return dialog->findChild<QLineEdit*>(name);
}

void pressOk(QWidget* dialog)
{
    QTest::mouseClick(dialog->findChild<QPushButton*>("okButton"), Qt::LeftButton);
}

} // namespace

TEST(PasswordDialog, TitleWidthAndAnEmptyPassword)
{
    PasswordDialog untitled(QString(), QString(), nullptr);
    EXPECT_EQ(untitled.windowTitle(), "Enter your password");
    EXPECT_EQ(untitled.width(), 260);
    PasswordDialog dialog(QString(), "Address book with a rather long title here", nullptr);
    EXPECT_EQ(dialog.windowTitle(), "Address book with a rather long title here");
    // The width stays at 260 however long the title is.
    EXPECT_EQ(dialog.width(), 260);
    EXPECT_EQ(field(&dialog, "passwordEdit")->echoMode(), QLineEdit::Password);
    dialog.show();
    pressOk(&dialog);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.password(), QString());
}

TEST(EditPasswordDialog, RefusesEmptyOrDifferingPasswords)
{
    static const char* const kPhraseTooLong = "Password may hold at most 16 letters and may not end in \"ÿ\": a longer "
                                              "one, or one ending so, would open what a shorter one opens.";
    EditPasswordDialog dialog(QString(), QString(), nullptr);
    EXPECT_EQ(dialog.windowTitle(), "Enter your password");
    EXPECT_EQ(dialog.width(), 300);
    dialog.show();
    QLineEdit* password = field(&dialog, "passwordEdit");
    QLineEdit* confirmation = field(&dialog, "confirmationEdit");
    struct Case {
        const char* password;
        const char* confirmation;
        const char* message;
        const char* left;
    };
    // The last column is what both fields hold after the refusal: an empty or differing pair is
    // cleared, while a phrase refused for its length or ending stays to be corrected. "secret "
    // differs from "secret" because nothing is trimmed, and "0123456789abcdefG" has 17 letters,
    // one too many.
    const Case cases[] = {
        { "", "", "Password cannot be empty", "" },
        { "secret", "secreT", "Passwords don't match", "" },
        { "secret", "secret ", "Passwords don't match", "" },
        // The key holds 16 letters padded with "ÿ": a longer phrase, or one
        // ending in that letter, would open what a shorter one opens.
        { "0123456789abcdefG", "0123456789abcdefG", kPhraseTooLong, "0123456789abcdefG" },
        { "secretÿ", "secretÿ", kPhraseTooLong, "secretÿ" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // keyClicks() adds to the text already there, and the previous case may have left its
        // phrase in the fields.
        password->clear();
        confirmation->clear();
        QTest::keyClicks(password, c.password);
        QTest::keyClicks(confirmation, c.confirmation);
        // The script has to be ready before the click, because the message box runs inside it and
        // the click returns only once the box is answered.
        ModalScript script;
        script.answerMessage();
        pressOk(&dialog);
        EXPECT_EQ(script.messages, QStringList({ c.message }));
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(password->text(), c.left);
        EXPECT_EQ(confirmation->text(), c.left);
    }
    password->clear();
    confirmation->clear();
    QTest::keyClicks(password, "Tr0ub4dor");
    QTest::keyClicks(confirmation, "Tr0ub4dor");
    // No script waits here: a good password closes the dialog without any message.
    pressOk(&dialog);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.password(), "Tr0ub4dor");
}

// Made taller than its content (as some desktops make a small window), the
// dialog keeps its two fields together, each beside its label: the room goes
// below them.
TEST(EditPasswordDialog, TheFieldsStayTogetherBesideTheirLabels)
{
    EditPasswordDialog dialog(QString(), QString(), nullptr);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    const int natural = dialog.height();
    // The natural height shows the normal layout; 200 more pixels would pull the fields apart if
    // the layout shared the room among its rows.
    for (const int height : { natural, natural + 200 }) {
        SCOPED_TRACE(height);
        dialog.resize(dialog.width(), height);
        QTest::qWait(20);   // laid out again
        const QRect password = field(&dialog, "passwordEdit")->geometry();
        const QRect confirmation = field(&dialog, "confirmationEdit")->geometry();
        EXPECT_LE(confirmation.top() - password.bottom(), 12);
        for (const auto& [label, edit] : { std::pair<const char*, QRect> { "Enter your password:", password },
                 std::pair<const char*, QRect> { "Confirmation:", confirmation } }) {
            // The labels are looked up by the text they show.
            QLabel* shown = nullptr;
            for (QLabel* candidate : dialog.findChildren<QLabel*>())
                if (candidate->text() == label)
                    shown = candidate;
            ASSERT_TRUE(shown) << label;
            // One pixel is allowed because centres of widgets with odd and even heights are
            // rounded.
            EXPECT_LE(std::abs(shown->geometry().center().y() - edit.center().y()), 1) << label;
        }
    }
}

TEST(PasswordDialog, DrawsBothDialogsUnderALongTitle)
{
    PasswordDialog dialog(QString(), "Carnet d'adresses « Łódź – entrepôt frigorifique nord »", nullptr);
    EditPasswordDialog edit(QString(), "Carnet d'adresses « Łódź – entrepôt frigorifique nord »", nullptr);
    const QDir artefacts(CROSSPGUI_ARTEFACTS);
    ASSERT_TRUE(artefacts.mkpath("."));
    // The pairs name QWidget* so that two different dialog classes fit into one list.
    for (const auto& [shown, name] : { std::pair<QWidget*, const char*> { &dialog, "password.png" },
             std::pair<QWidget*, const char*> { &edit, "edit-password.png" } }) {
        shown->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(shown));
        EXPECT_TRUE(shown->grab().save(artefacts.filePath(name)));
    }
    edit.resize(edit.width(), edit.height() + 120);
    // Lets the resize and the new layout happen before the picture is taken.
    QCoreApplication::processEvents();
    EXPECT_TRUE(edit.grab().save(artefacts.filePath("edit-password-taller.png")));
}

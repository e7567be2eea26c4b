/*
 * Drives the two password dialogs through their real widgets and checks both the result of the
 * call and the password it leaves behind. Each call blocks until its dialog ends, so a ModalScript
 * is set up beforehand with one step for each window expected, the dialog itself or a message box
 * over it, in the order they appear. Done() then tells how many steps ran. The password variable
 * is passed by reference and carried from block to block, so the order of the blocks matters.
 */
#include "console/dialogs/FLoadPassword.h"
#include "console/dialogs/FProjectPassword.h"

#include "console/dialogs/tests/DialogTestSupport.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

TEST(PasswordDialogs, LoadPasswordRefusesAnEmptyEntryAndGivesUpOnCancel)
{
    DialogTestApp();
    std::string password = "kept";
    {
        ModalScript script({[](QWidget* w) { QTest::mouseClick(static_cast<TforLoadPassword*>(w)->bOK, Qt::LeftButton); },
                       CloseBox,
                       [](QWidget* w) {
                           auto* dialog = static_cast<TforLoadPassword*>(w);
                           EXPECT_EQ(dialog->labProjectFilename->text(), "site.ckp");
                           QTest::keyClicks(dialog->edPassword, "s3cret");
                           QTest::mouseClick(dialog->bOK, Qt::LeftButton);
                       }});
        ASSERT_TRUE(TforLoadPassword::AskProjectPassword("site.ckp", password));
        // Three steps: OK on the empty entry, closing the box that follows, then typing and OK. A
        // lower count would mean that the refusal or its box never came.
        EXPECT_EQ(script.Done(), 3u);   // the empty entry was refused once
    }
    EXPECT_EQ(password, "s3cret");
    {
        ModalScript script({[](QWidget* w) { QTest::mouseClick(static_cast<TforLoadPassword*>(w)->bCancel, Qt::LeftButton); }});
        // Cancel returns false and must leave the variable alone, so it still holds "s3cret" from
        // the block above.
        EXPECT_FALSE(TforLoadPassword::AskProjectPassword("site.ckp", password));
    }
    EXPECT_EQ(password, "s3cret");
}

TEST(PasswordDialogs, ProjectPasswordChecksTheEntries)
{
    DialogTestApp();
    // Clears first, because key clicks add to the text already there: without it the second
    // attempt would give "wrongold" instead of "old".
    auto type = [](QLineEdit* edit, const char* text) {
        edit->clear();
        QTest::keyClicks(edit, text);
    };
    std::string password = "old";
    {
        ModalScript script({[&](QWidget* w) {
                           auto* d = static_cast<TforProjectPassword*>(w);
                           EXPECT_TRUE(d->edOldPassword->isEnabled());
                           type(d->edOldPassword, "wrong");
                           QTest::mouseClick(d->bOK, Qt::LeftButton);   // "Bad password!"
                       },
                       CloseBox,
                       [&](QWidget* w) {
                           auto* d = static_cast<TforProjectPassword*>(w);
                           type(d->edOldPassword, "old");
                           type(d->edNewPassword, "new1");
                           type(d->edConfirmPassword, "new2");
                           QTest::mouseClick(d->bOK, Qt::LeftButton);   // "Passwords don't match!"
                       },
                       CloseBox,
                       [&](QWidget* w) {
                           auto* d = static_cast<TforProjectPassword*>(w);
                           // Only the confirmation is typed again. This passes only if the old and
                           // new entries survive the refusal, so the dialog must not empty them.
                           type(d->edConfirmPassword, "new1");
                           QTest::mouseClick(d->bOK, Qt::LeftButton);
                       }});
        ASSERT_TRUE(ChangeProjectPassword("/projects/site.ckp", password));
        EXPECT_EQ(script.Done(), 5u);
    }
    EXPECT_EQ(password, "new1");
    {
        ModalScript script({[](QWidget* w) {
            auto* d = static_cast<TforProjectPassword*>(w);
            EXPECT_EQ(d->labProjectFilename->text(), "site.ckp");
            // The old password is not typed here although "new1" is set: this button ends the
            // dialog with success on its own.
            QTest::mouseClick(d->butNoPassword, Qt::LeftButton);
        }});
        ASSERT_TRUE(ChangeProjectPassword("/projects/site.ckp", password));
    }
    EXPECT_EQ(password, "");
    {
        ModalScript script({[&](QWidget* w) {
            auto* d = static_cast<TforProjectPassword*>(w);
            EXPECT_FALSE(d->edOldPassword->isEnabled());   // no password yet: none to give
            type(d->edNewPassword, "first");
            type(d->edConfirmPassword, "first");
            QTest::mouseClick(d->bOK, Qt::LeftButton);
        }});
        ASSERT_TRUE(ChangeProjectPassword("site.ckp", password));
    }
    EXPECT_EQ(password, "first");
}

// A project's password with a letter the 8-bit page lacks would key the file
// by "?" in its place, so that other phrases would open it; one longer than
// the key's 16 letters, or ending in its padding "ÿ", would share its key with
// a shorter one: each is refused at OK, and the password stays as it was.
TEST(PasswordDialogs, ProjectPasswordRefusesLettersThePageLacks)
{
    DialogTestApp();
    // A phrase to enter as the new password, and the text that the refusal box must contain.
    struct Case {
        QString phrase;
        std::string refusal;
    };
    const std::string shared = "New password may hold at most 16 letters and may not end in \"ÿ\": a longer one, "
                               "or one ending so, would open what a shorter one opens.";
    // Each phrase breaks one rule only. The Cyrillic one has 12 letters, within the limit; the
    // digits and letters come to 10 + 6 + 1 = 17, one too many; "secretÿ" is short and within the
    // page, so its last letter alone refuses it.
    const Case cases[] = {
        {QString::fromUtf8("пароль книги"), "New password holds letters that the appliances and the suite's files cannot "
                                            "take (Windows-1252 only). Type it without them."},
        {QStringLiteral("0123456789abcdefG"), shared},
        {QString::fromUtf8("secretÿ"), shared},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phrase.toStdString());
        // Set afresh for each case and matched by the old entry below, so that the old-password
        // check passes and the new phrase is what gets refused.
        std::string password = "old";
        std::string refusal;
        ModalScript script({[&](QWidget* w) {
                                auto* d = static_cast<TforProjectPassword*>(w);
                                d->edOldPassword->setText("old");
                                // Set directly rather than by key clicks, which pass each
                                // character as Latin-1 and would lose the Cyrillic letters.
                                d->edNewPassword->setText(c.phrase);
                                d->edConfirmPassword->setText(c.phrase);
                                QTest::mouseClick(d->bOK, Qt::LeftButton);
                            },
                            [&](QWidget* box) {
                                // The text must be read while the box is still open; it is
                                // compared after the dialog has ended.
                                refusal = BoxText(box);
                                CloseBox(box);
                            },
                            [&](QWidget* w) { QTest::mouseClick(static_cast<TforProjectPassword*>(w)->bCancel, Qt::LeftButton); }});
        EXPECT_FALSE(ChangeProjectPassword("/projects/site.ckp", password));
        EXPECT_EQ(script.Done(), 3u);
        // Looks for the expected text anywhere in the box, so other words around it do no harm,
        // and prints what was really shown on failure.
        EXPECT_NE(refusal.find(c.refusal), std::string::npos) << refusal;
        EXPECT_EQ(password, "old");
    }
}

} // namespace

/*
 * Drives the password dialog as a user would and checks what it accepts, refuses and hands back.
 * Modal calls block, so the tests register an answer with AnswerNextModal first and then make the
 * call; the answer runs inside it. Refusals show a second modal box, which PressOkExpectingBox
 * closes and reports. Each test gets a fresh translator repository from the fixture, and the last
 * one fills it with texts and searches it and the debug log for the password.
 */
#include "compo/FPassword.h"

#include "commonlib/TranslationLookup.h"
#include "commonlib/TranslatorRepository.h"
#include "compo/Translator.h"
#include "compo/ZelInfoZone.h"
#include "compo/ZelMessageDlg.h"
#include "compo/tests/TestApp.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>
#include <cstdlib>
#include <memory>

namespace {

// Null when another window is modal, which lets callers stop with an assertion instead of using
// the wrong type.
TdlgPassword* passwordDialog(QWidget* modal)
{
    return dynamic_cast<TdlgPassword*>(modal);
}

// What an error box showed, copied out because the box is gone by the time the test compares it.
struct TShownBox {
    std::string title;
    std::string text;
};

// Presses OK on the dialog and answers the error box it shows; empty when none came.
TShownBox PressOkExpectingBox(TdlgPassword& dialog, const std::function<void()>& press)
{
    TShownBox shown;
    // Registered before the press, since the press does not return until the box is closed. The
    // QPointer turns null if the timer has already been deleted, and deleting null does nothing.
    QPointer<QTimer> answer = AnswerNextModal([&](QWidget* modal) {
        auto* box = dynamic_cast<TForZelMessageDlg*>(modal);
        // A failed assertion leaves just this lambda, so the outer function goes on and returns
        // empty texts.
        ASSERT_NE(box, nullptr);
        shown = { box->windowTitle().toStdString(), box->LabMessage->toPlainText().toStdString() };
        box->BitOk->click();
    });
    press();
    delete answer.data(); // no box came: withdraw the answer
    // A refusal has to leave the dialog open, so a press that is meant to be accepted cannot go
    // through this helper.
    EXPECT_TRUE(dialog.isVisible());
    return shown;
}

} // namespace

// Creates the application once for the suite and a new repository for each test, so translations
// set by one test do not reach another.
class FPasswordTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { TestApp(); }
    void SetUp() override
    {
        repository_ = std::make_unique<TTranslatorRepository>();
        repository_->SaveIfModified = false;
    }
    void TearDown() override { repository_.reset(); }

    std::unique_ptr<TTranslatorRepository> repository_;
};

TEST_F(FPasswordTest, ShowPasswordDialogAnswersWhatTheUserDid)
{
    enum Action { ClickOk, PressEnter, ClickCancel, PressEscape };
    struct Case {
        const char* name;
        const char* caption;
        bool confirm;
        int minLength;
        const char* help;
        const char* typed;
        Action action;
        // The result ShowPasswordDialog should return, followed by the text the caller's string
        // should then hold.
        bool expected;
        const char* password;
    };
    const Case cases[] = {
        { "single entry, OK", "", false, 0, "", "s3cret", ClickOk, true, "s3cret" },
        { "confirmed, Enter", "CA Passphrase", true, 6, "Keep it <b>safe</b>", "s3cret!", PressEnter, true,
            "s3cret!" },
        { "empty entry accepted without a minimum", "", false, 0, "", "", ClickOk, true, "" },
        { "Cancel keeps the old password", "", true, 0, "", "typed", ClickCancel, false, "old" },
        { "Escape keeps the old password", "", false, 4, "", "typed", PressEscape, false, "old" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set inside the answer; without it a call that returned without showing the dialog would
        // skip every check in there unnoticed.
        bool seen = false;
        AnswerNextModal([&](QWidget* modal) {
            TdlgPassword* dialog = passwordDialog(modal);
            ASSERT_NE(dialog, nullptr);
            seen = true;
            // An empty caption falls back to "Password".
            EXPECT_EQ(dialog->windowTitle().toStdString(), *c.caption ? c.caption : "Password");
            EXPECT_EQ(dialog->panConfirm->isVisible(), c.confirm);
            // The length hint depends on the minimum and the help panel on the help text,
            // independently: the Escape row has a minimum of 4 and no help, so it shows the first
            // without the second.
            EXPECT_EQ(dialog->panHelp->isVisible(), c.minLength > 0);
            EXPECT_EQ(dialog->PanHelpPassword->isVisible(), *c.help != 0);
            EXPECT_EQ(dialog->izHelpText->Caption(), c.help);
            EXPECT_EQ(dialog->focusWidget(), dialog->ePassword1);
            EXPECT_EQ(dialog->ePassword1->echoMode(), QLineEdit::Password);
            QTest::keyClicks(dialog->ePassword1, c.typed);
            // Both entries get the same text, because OK stays disabled while they differ.
            if (c.confirm)
                QTest::keyClicks(dialog->ePassword2, c.typed);
            // With COMPO_PICTURES set, the dialog with all its parts is saved there.
            if (const char* folder = std::getenv("COMPO_PICTURES"); folder && c.confirm && c.minLength > 0)
                EXPECT_TRUE(dialog->grab().save(QDir(folder).filePath("password.png"), "PNG"));
            switch (c.action) {
            case ClickOk:
                dialog->btOK->click();
                break;
            case PressEnter:
                // The key goes to the entry, not to the button, so it also shows that Enter in a
                // field accepts the dialog.
                QTest::keyClick(dialog->ePassword1, Qt::Key_Return);
                break;
            case ClickCancel:
                dialog->btCancel->click();
                break;
            case PressEscape:
                QTest::keyClick(dialog->ePassword1, Qt::Key_Escape);
                break;
            }
        });
        // A value unlike anything typed tells a kept password from an overwritten one: after
        // Cancel or Escape it must still be "old".
        std::string password = "old";
        EXPECT_EQ(ShowPasswordDialog(c.caption, password, c.confirm, repository_.get(), c.minLength, c.help),
            c.expected);
        EXPECT_TRUE(seen);
        EXPECT_EQ(password, c.password);
    }
}

TEST_F(FPasswordTest, RefusedEntriesKeepTheDialogOpen)
{
    // Used directly and not through ShowPasswordDialog, so it can stay open over many entries
    // without a blocking call.
    TdlgPassword dialog;
    // Set before show, so that the hint and the panels checked below reflect these values.
    dialog.Confirm = true;
    dialog.MinLength = 8;
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(dialog.stHelp->text(), "(8 chars or more)");
    // QRect::bottom() is the last row inside the widget, top + height - 1. Adding 1 gives the
    // first row below the entry, and 3 more is the gap.
    EXPECT_EQ(dialog.panHelp->geometry().top(), dialog.ePassword1->geometry().bottom() + 1 + 3);

    struct Entry {
        const char* name;
        const char* first;
        const char* second;
        bool okEnabled;
    };
    // OK needs equal entries of at least 8 characters: "1234567" twice has 7 and stays disabled,
    // "longenough" twice has 10 and enables it.
    const Entry entries[] = {
        { "both empty", "", "", false },
        { "below the minimum length", "short", "short", false },
        { "one short of the minimum", "1234567", "1234567", false },
        { "different confirmation", "longenough", "longenougX", false },
        { "confirmation still empty", "longenough", "", false },
        { "matching and long enough", "longenough", "longenough", true },
    };
    for (const Entry& e : entries) {
        SCOPED_TRACE(e.name);
        dialog.ePassword1->setText(e.first);
        dialog.ePassword2->setText(e.second);
        EXPECT_EQ(dialog.btOK->isEnabled(), e.okEnabled);
        if (!e.okEnabled) {
            // Enter does not get past a disabled OK.
            QTest::keyClick(dialog.ePassword1, Qt::Key_Return);
            EXPECT_TRUE(dialog.isVisible());
        }
    }

    // The first entry still holds "longenough" from the last row. The mismatch disables OK, so a
    // click would do nothing; the handler is called directly to reach its own check.
    dialog.ePassword2->setText("longenougX");
    const TShownBox mismatch = PressOkExpectingBox(dialog, [&] { dialog.btOKClick(); });
    EXPECT_EQ(mismatch.title, "Error");
    EXPECT_EQ(mismatch.text, "The passwords do not match.");

    struct Forbidden {
        const char* name;
        const char* password;
        const char* message;
    };
    // All of these have 10 characters and match, so OK is enabled and the refusal comes from the
    // press itself. With two forbidden characters the message names the one that stands first.
    const Forbidden forbidden[] = {
        { "double quote", "pass\"word1", "Char \" is not allowed in password!" },
        { "TAB (pasted)", "tab\tword12", "Char \t is not allowed in password!" },
        { "the first of two is named", "ab\t\"cdefgh", "Char \t is not allowed in password!" },
    };
    for (const Forbidden& f : forbidden) {
        SCOPED_TRACE(f.name);
        dialog.ePassword1->setText(f.password);
        dialog.ePassword2->setText(f.password);
        ASSERT_TRUE(dialog.btOK->isEnabled());
        // Moves the focus away first; otherwise the later check that a refusal puts it on the
        // first entry could pass without any move.
        dialog.ePassword2->setFocus();
        const TShownBox shown = PressOkExpectingBox(dialog, [&] { dialog.btOK->click(); });
        EXPECT_EQ(shown.title, "Error");
        EXPECT_EQ(shown.text, f.message);
        EXPECT_EQ(dialog.focusWidget(), dialog.ePassword1);
    }
    // A typed double quote is refused the same way.
    dialog.ePassword1->clear();
    QTest::keyClicks(dialog.ePassword1, "typed\"quote");
    dialog.ePassword2->setText(dialog.ePassword1->text());
    EXPECT_EQ(PressOkExpectingBox(dialog, [&] { dialog.btOK->click(); }).text,
        "Char \" is not allowed in password!");

    dialog.ePassword1->setText("goodpass1");
    dialog.ePassword2->setText("goodpass1");
    dialog.btOK->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Password(), "goodpass1");
}

// A new pass phrase keys a cipher by its first 16 letters padded with "ÿ": a
// longer one, or one ending in "ÿ", would open what a shorter one wrote, and
// is refused at OK. A password that keys nothing keeps any length.
TEST_F(FPasswordTest, ANewPassPhraseThatWouldShareItsKeyIsRefused)
{
    // One message serves both reasons, too long and ending in "ÿ".
    const std::string shared = "Pass phrase may hold at most 16 letters and may not end in \"ÿ\": a longer one, or "
                               "one ending so, would open what a shorter one opens.";
    struct Case {
        QString phrase;
        bool newPassPhrase;
        std::string refusal; // empty: accepted
        std::string password; // the 8-bit text taken
    };
    // The phrase of 17 letters is refused for a new pass phrase and accepted when it is not one;
    // 16 letters just fit. "Château €" is taken as one byte per character, \xe2 for "â" and \x80
    // for "€", not as UTF-8.
    const Case cases[] = {
        {QStringLiteral("0123456789abcdefG"), true, shared, ""},
        {QStringLiteral("secretÿ"), true, shared, ""},
        {QStringLiteral("ÿ"), true, shared, ""},
        {QStringLiteral("Château €"), true, "", "Ch\xe2teau \x80"},
        {QStringLiteral("0123456789abcdef"), true, "", "0123456789abcdef"},
        {QStringLiteral("0123456789abcdefG"), false, "", "0123456789abcdefG"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phrase.toStdString());
        TdlgPassword dialog;
        dialog.Confirm = true;
        // Set before OK is pressed; the phrases are the same kind of text in every row, and this
        // flag decides whether the key rule applies.
        dialog.NewPassPhrase = c.newPassPhrase;
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        dialog.ePassword1->setText(c.phrase);
        dialog.ePassword2->setText(c.phrase);
        if (c.refusal.empty()) {
            dialog.btOK->click();
            EXPECT_EQ(dialog.result(), QDialog::Accepted);
            EXPECT_EQ(dialog.Password(), c.password);
            continue;
        }
        const TShownBox shown = PressOkExpectingBox(dialog, [&] { dialog.btOK->click(); });
        EXPECT_EQ(shown.text, c.refusal);
        EXPECT_EQ(dialog.focusWidget(), dialog.ePassword1);
    }
}

TEST_F(FPasswordTest, TranslatesThroughTheGivenRepositoryAndKeepsThePasswordOut)
{
    // Each entry takes two lines: the key with the source text after "=", then the translation.
    // The last two are looked up by their source text, with %d still in place.
    repository_->GetTranslations()->List->SetTextStr(
        "dlgPassword::labPassword1::Caption=Enter password :\r\nMot de passe :\r\n"
        "dlgPassword::btCancel::Caption=&Cancel\r\n&Annuler\r\n"
        "Application::ResourceString::Message=(%d chars or more)\r\n(%d caracteres ou plus)\r\n"
        "Application::ResourceString::Message=The passwords do not match.\r\nLes mots de passe different.\r\n");
    // Called after the list is filled and before the dialog is shown, so that its texts are found.
    RebuildTranslationIndex();
    EnableDebugLog();
    // Has 19 characters, enough for the minimum of 10, and is unusual enough that finding it later
    // can only mean that the password got there.
    const std::string secret = "Zq9-unlikely-secret";

    std::string mismatch;
    // Two modal levels are nested here: this answer runs inside ShowPasswordDialog, and the helper
    // registers another for the error box that opens above the dialog.
    AnswerNextModal([&](QWidget* modal) {
        TdlgPassword* dialog = passwordDialog(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->labPassword1->text(), "Mot de passe :");
        EXPECT_EQ(dialog->btCancel->text(), "&Annuler");
        // The number is put in after the translation, so the translated text must keep its %d.
        EXPECT_EQ(dialog->stHelp->text(), "(10 caracteres ou plus)");
        EXPECT_EQ(dialog->Translator->Repository(), repository_.get());
        QTest::keyClicks(dialog->ePassword1, secret.c_str());
        // One extra character makes the entries differ, which leads to the translated mismatch
        // message.
        QTest::keyClicks(dialog->ePassword2, (secret + "!").c_str());
        mismatch = PressOkExpectingBox(*dialog, [&] { dialog->btOKClick(); }).text;
        dialog->ePassword2->setText(QString::fromStdString(secret));
        dialog->btOK->click();
    });
    std::string password;
    EXPECT_TRUE(ShowPasswordDialog("", password, true, repository_.get(), 10, ""));
    EXPECT_EQ(password, secret);
    EXPECT_EQ(mismatch, "Les mots de passe different.");

    // Covers the refused attempt as well as the accepted one, since both handled the same secret.
    EXPECT_EQ(DebugLogText().find(secret), std::string::npos);
    for (const std::string& line : *repository_->GetTranslations()->List)
        EXPECT_EQ(line.find(secret), std::string::npos) << line;
}

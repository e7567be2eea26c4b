/*
 * Drives a password button through its modal dialog and checks what the button keeps. A press of
 * the button opens the dialog with the button's title, help, minimum length and double input;
 * confirming it stores the password and reports a change, cancelling it does neither. The dialog
 * runs inside the click, so its answer is arranged before the click and the results are read right
 * after it.
 */
#include "compo/PasswordButton.h"

#include "compo/FPassword.h"
#include "compo/tests/TestApp.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <vector>

TEST(PasswordButtonTest, NewButton)
{
    TestApp();
    TZELPasswordButton button;
    EXPECT_EQ(button.size(), QSize(25, 25));
    EXPECT_TRUE(button.NoCaption());
    EXPECT_EQ(button.NumGlyphs(), 2);
    EXPECT_FALSE(button.Glyph().isNull());
    EXPECT_TRUE(button.focusPolicy() & Qt::TabFocus);
    EXPECT_FALSE(button.DoubleInput);
    EXPECT_EQ(button.PasswordLength, 0);
    EXPECT_FALSE(button.Accepted());
}

TEST(PasswordButtonTest, KeepsTheConfirmedPasswordOnly)
{
    TestApp();
    QWidget form;
    QLineEdit edit("user name", &form);
    edit.setGeometry(10, 10, 120, 24);
    TZELPasswordButton button(&form);
    button.SetAssociate(&edit);
    button.DoubleInput = true;
    button.PasswordLength = 6;
    button.Title = "CA Passphrase";
    button.HelpToDisplay = "The pass phrase of the <b>authority</b>";
    std::vector<std::string> events;
    button.OnClick = [&](QObject* sender) {
        EXPECT_EQ(sender, &button);
        events.push_back("click");
    };
    button.OnChange = [&](QObject* sender) {
        EXPECT_EQ(sender, &button);
        events.push_back("change:" + button.Password);
    };

    // The checks in this answer run while the dialog is open. That the events hold just "click"
    // here shows that OnClick comes before the dialog and OnChange after it is confirmed.
    AnswerNextModal([&](QWidget* modal) {
        auto* dialog = dynamic_cast<TdlgPassword*>(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(events, std::vector<std::string>{ "click" });
        EXPECT_EQ(dialog->windowTitle(), "CA Passphrase");
        EXPECT_TRUE(dialog->Confirm);
        EXPECT_EQ(dialog->MinLength, 6);
        EXPECT_EQ(dialog->HelpText, button.HelpToDisplay);
        EXPECT_TRUE(dialog->ePassword1->text().isEmpty());
        QTest::keyClicks(dialog->ePassword1, "n3wpass");
        QTest::keyClicks(dialog->ePassword2, "n3wpass");
        dialog->btOK->click();
    });
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_TRUE(button.Accepted());
    EXPECT_EQ(button.Password, "n3wpass");
    EXPECT_EQ(events, (std::vector<std::string>{ "click", "change:n3wpass" }));
    EXPECT_EQ(edit.text(), "user name"); // the associate never receives the password

    // The events are emptied but the password is not, so the cancelled round shows that "n3wpass"
    // survives, while Accepted falls back from true to false.
    events.clear();
    AnswerNextModal([](QWidget* modal) {
        auto* dialog = dynamic_cast<TdlgPassword*>(modal);
        ASSERT_NE(dialog, nullptr);
        QTest::keyClicks(dialog->ePassword1, "other1");
        QTest::keyClicks(dialog->ePassword2, "other1");
        dialog->btCancel->click();
    });
    button.Click();
    EXPECT_FALSE(button.Accepted());
    EXPECT_EQ(button.Password, "n3wpass");
    EXPECT_EQ(events, std::vector<std::string>{ "click" });
}

#include "console/dialogs/FLoadPassword.h"
#include "console/dialogs/FProjectPassword.h"
#include "console/dialogs/FSerialDialogs.h"

#include "commonlib/TransConsts.h"
#include "tests/support/TempHome.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

void App()
{
    EnsureTestHome();
    static int argc = 1;
    static char name[] = "cockpit_dialogs_tests";
    static char* argv[] = {name, nullptr};
    if (!qApp) {
        new QApplication(argc, argv);   // kept to the end of the process
        TranslateCommonConsts();
    }
}

// Plays the steps on the modal windows as they come: each step gets the window on top.
class Script {
public:
    explicit Script(std::vector<std::function<void(QWidget*)>> steps) : steps_(std::move(steps))
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || next_ >= steps_.size() || std::find(running_.begin(), running_.end(), modal) != running_.end())
                return;   // a step on this window is still running (a box it opened is on top then)
            running_.push_back(modal);
            // Posted: a step that opens a box waits in its loop outside this timer's slot.
            QTimer::singleShot(0, modal, [this, modal, step = next_++] {
                steps_[step](modal);
                std::erase(running_, modal);
            });
        });
        timer_.start(5);
    }
    size_t Done() const { return next_; }

private:
    std::vector<std::function<void(QWidget*)>> steps_;
    size_t next_ = 0;
    std::vector<QWidget*> running_;
    QTimer timer_;
};

// Closes the message box on top.
void CloseBox(QWidget* modal)
{
    static_cast<QDialog*>(modal)->accept();
}

TEST(PasswordDialogs, LoadPasswordRefusesAnEmptyEntryAndGivesUpOnCancel)
{
    App();
    std::string password = "kept";
    {
        Script script({[](QWidget* w) { QTest::mouseClick(static_cast<TforLoadPassword*>(w)->bOK, Qt::LeftButton); },
                       CloseBox,
                       [](QWidget* w) {
                           auto* dialog = static_cast<TforLoadPassword*>(w);
                           EXPECT_EQ(dialog->labProjectFilename->text(), "site.ckp");
                           QTest::keyClicks(dialog->edPassword, "s3cret");
                           QTest::mouseClick(dialog->bOK, Qt::LeftButton);
                       }});
        ASSERT_TRUE(TforLoadPassword::AskProjectPassword("site.ckp", password));
        EXPECT_EQ(script.Done(), 3u);   // the empty entry was refused once
    }
    EXPECT_EQ(password, "s3cret");
    {
        Script script({[](QWidget* w) { QTest::mouseClick(static_cast<TforLoadPassword*>(w)->bCancel, Qt::LeftButton); }});
        EXPECT_FALSE(TforLoadPassword::AskProjectPassword("site.ckp", password));
    }
    EXPECT_EQ(password, "s3cret");
}

TEST(PasswordDialogs, ProjectPasswordChecksTheEntries)
{
    App();
    auto type = [](QLineEdit* edit, const char* text) {
        edit->clear();
        QTest::keyClicks(edit, text);
    };
    std::string password = "old";
    {
        Script script({[&](QWidget* w) {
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
                           type(d->edConfirmPassword, "new1");
                           QTest::mouseClick(d->bOK, Qt::LeftButton);
                       }});
        ASSERT_TRUE(ChangeProjectPassword("/projects/site.ckp", password));
        EXPECT_EQ(script.Done(), 5u);
    }
    EXPECT_EQ(password, "new1");
    {
        Script script({[](QWidget* w) {
            auto* d = static_cast<TforProjectPassword*>(w);
            EXPECT_EQ(d->labProjectFilename->text(), "site.ckp");
            QTest::mouseClick(d->butNoPassword, Qt::LeftButton);
        }});
        ASSERT_TRUE(ChangeProjectPassword("/projects/site.ckp", password));
    }
    EXPECT_EQ(password, "");
    {
        Script script({[&](QWidget* w) {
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

TEST(PasswordDialogs, UnknownSerialReturnsTheAnswer)
{
    App();
    for (bool yes : {true, false}) {
        Script script({[yes](QWidget* w) {
            auto* d = static_cast<TforSerialUnknown*>(w);
            EXPECT_EQ(d->memMessage->toPlainText(), "The appliance at 10.0.0.1 reports serial V50XXA0000009.");
            QTest::mouseClick(yes ? d->bOK : d->bCancel, Qt::LeftButton);
        }});
        EXPECT_EQ(AskUnknownSerial("The appliance at 10.0.0.1 reports serial V50XXA0000009."), yes);
    }
}

} // namespace

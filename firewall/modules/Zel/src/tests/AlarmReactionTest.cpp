// The reaction dialog of one alarm: what it shows of the alarm, what OK
// writes back for each choice, Cancel, and the mail service line of each
// firmware generation. With ZEL_PICTURES set, the dialog is saved there.

#include "firewall/modules/Zel/src/FAlarmReaction.h"
#include "firewall/modules/Zel/src/tests/ZelFixture.h"

#include "compo/tests/TestApp.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using OZEL::TAlarmProperty;
using zeltest::ZelTest;

// The starting point of the tests below: mail after 3 times in 60 seconds. Each call builds a new
// alarm, so it also serves as the untouched copy to compare with.
TAlarmProperty MailAlarm()
{
    TAlarmProperty alarm;
    alarm.Msg = "SQL injection attempt";
    alarm.Reaction = 1;
    alarm.Count = 3;
    alarm.Duration = 60;
    return alarm;
}

TEST_F(ZelTest, TheReactionDialogWritesBackWhatWasChosen)
{
    StartZel(7);
    struct Case {
        const char* what;
        std::function<void(TforAlarmReaction&)> choose;
        uint8_t reaction;
        int32_t duration, count;
    };
    // "Nothing" clears both numbers, quarantine replaces the duration 60 by 10 but keeps the count
    // 3, and mail takes both numbers from its own fields.
    const Case cases[] = {
        {"nothing", [](TforAlarmReaction& d) { d.rbReactionNothing->setChecked(true); }, 0, 0, 0},
        {"quarantine for 10 minutes",
         [](TforAlarmReaction& d) {
             d.rbReactionQuarantine->setChecked(true);
             d.eQuarantineDuration->setValue(10);
         },
         2, 10, 3},
        {"mail after 5 times in 30 seconds",
         [](TforAlarmReaction& d) {
             // No radio button is needed here, as the alarm starts with mail chosen.
             d.eMailCount->setValue(5);
             d.eMailDuration->setValue(30);
         },
         1, 30, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // OK writes into this alarm, so each case needs its own; it is declared before the dialog
        // and so outlives it.
        TAlarmProperty alarm = MailAlarm();
        TforAlarmReaction dialog(session.get(), alarm);
        dialog.LoadAlarm();
        EXPECT_EQ(dialog.labAlarmName->text(), "SQL injection attempt");
        // The loaded state is checked before the choice, so that a wrong result after OK can be
        // told from a wrong start.
        EXPECT_TRUE(dialog.rbReactionMail->isChecked());
        EXPECT_EQ(dialog.eMailCount->value(), 3);
        EXPECT_EQ(dialog.eMailDuration->value(), 60);
        EXPECT_FALSE(dialog.eQuarantineDuration->isEnabled());
        c.choose(dialog);
        dialog.bOK->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(alarm.Reaction, c.reaction);
        EXPECT_EQ(alarm.Duration, c.duration);
        EXPECT_EQ(alarm.Count, c.count);
    }
}

TEST_F(ZelTest, CancelLeavesTheAlarmAsItWas)
{
    StartZel(7);
    TAlarmProperty alarm = MailAlarm();
    // Registered before Execute, which does not return until the dialog has been closed.
    AnswerNextModal([](QWidget* modal) {
        auto* dialog = dynamic_cast<TforAlarmReaction*>(modal);
        ASSERT_NE(dialog, nullptr);
        // The choice is changed before Cancel; a dialog that wrote its changes at once would fail
        // the comparison at the end.
        dialog->rbReactionNothing->setChecked(true);
        dialog->bCancel->click();
    });
    EXPECT_FALSE(TforAlarmReaction::Execute(session.get(), alarm));
    EXPECT_TRUE(alarm.Equals(MailAlarm()));
}

TEST_F(ZelTest, TheMailServiceLineFollowsTheFirmware)
{
    struct Case {
        int version;
        bool readable, active;
        bool panel, button;
    };
    // On version 5 the panel appears only when the state could be read and the service is off. On
    // version 6 the button appears instead, even though the service is off.
    const Case cases[] = {
        {5, true, false, true, false},
        {5, true, true, false, false},
        {5, false, false, false, false}, // the log module is missing: nothing said
        {6, true, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.version << c.readable << c.active);
        StartZel(c.version);
        TAlarmProperty alarm = MailAlarm();
        TforAlarmReaction dialog(session.get(), alarm);
        // Stands in for the query to the appliance and has to be set before LoadAlarm. Returning
        // false means the state could not be read, whatever active holds.
        dialog.ReadSmtpState = [&](TFirewallSession*, bool& active) {
            active = c.active;
            return c.readable;
        };
        dialog.LoadAlarm();
        // isHidden is used because the dialog is not shown yet: its children would all report not
        // visible, while isHidden tells which ones were hidden on purpose.
        EXPECT_EQ(!dialog.panMailDisabled->isHidden(), c.panel);
        EXPECT_EQ(!dialog.bMailServerSetup->isHidden(), c.button);
        if (c.panel)
            if (const char* folder = std::getenv("ZEL_PICTURES")) {
                // Only the first case expects the panel, so the picture is written once per run.
                dialog.show();
                sessiontest::RunEvents(10);
                EXPECT_TRUE(dialog.grab().save(QDir(folder).filePath("zel-reaction.png"), "PNG"));
            }
        // Ends this version's session before the next StartZel. The test framework calls TearDown
        // once more after the test, so it has to stand a repeated call.
        TearDown();
    }
}

TEST_F(ZelTest, TheMailModulesTellTheMailServiceAndOpenTheMailWindow)
{
    // ReadSmtpState is not replaced here, unlike in the test before, so the dialog uses its own
    // way of finding the state.
    for (int version : {6, 5}) {
        SCOPED_TRACE(version);
        StartZel(version);
        TAlarmProperty alarm = MailAlarm();
        TforAlarmReaction dialog(session.get(), alarm);
        dialog.LoadAlarm();
        // The appliance sends mails: nothing is said of the mail service; the
        // button opens the mail module's window and the alarm stays as it was.
        EXPECT_TRUE(dialog.panMailDisabled->isHidden());
        QString opened;
        // The title is copied while the window is still open. If no window came up, opened would
        // stay empty and the comparison below would fail.
        AnswerNextModal([&opened](QWidget* modal) {
            opened = modal->windowTitle();
            modal->close();
        });
        dialog.bMailServerSetup->click();
        EXPECT_EQ(opened, "Mail configuration");
        EXPECT_TRUE(alarm.Equals(MailAlarm()));
        TearDown();
    }
}

} // namespace

// The "Authentication password" dialogs, offscreen: the checks of OK, the OK
// button's state, the preselected hash method and what the callers get back.

#include "firewall/modules/ObjectsDB/src/FAuthPassword.h"
#include "firewall/modules/ObjectsDB/src/tests/ModalForms.h"
#include "firewall/modules/src/model/OFWUserV2.h"
#include "firewall/modules/src/tests/SessionHarness.h"

#include "commonlib/Format.h"
#include "commonlib/MessageTable.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Each test hands OnDialog an action first and then makes the blocking call that opens the dialog,
// so the action runs while that dialog is modal. The action copies what it sees into locals
// captured by reference, and these are checked once the call has returned. A dialog the action
// leaves open counts as cancelled: the call gives false and the caller's values stay as they were.
// The expected texts come from the message table by number, so they follow its wording.
std::string Msg(int number)
{
    return GlobalTranslationContainer().GetMessage(number);
}

void OnDialog(const std::function<void(TdlgAuthPassword&)>& act)
{
    OnModal<TdlgAuthPassword>("dlgAuthPassword", act);
}

void Type(TdlgAuthPassword& d, const std::string& password, const std::string& confirmation)
{
    d.edPassword->setText(QString::fromLatin1(password.c_str()));
    d.edPasswordConfirm->setText(QString::fromLatin1(confirmation.c_str()));
}

TEST(AuthPassword, OkRefusesWhatCannotBeSent)
{
    sessiontest::TestUi ui;
    struct Case {
        const char* what;
        std::string password, confirmation;
        bool okEnabled;
        std::string message;
    };
    // An empty or unconfirmed password already disables OK. A TAB or a double quote leaves it
    // enabled and is refused on the click, with the offending character put into message 1459.
    const Case cases[] = {
        {"empty", "", "", false, Msg(655)},
        {"not confirmed", "s3cret!", "s3cret?", false, Msg(656)},
        {"a TAB", "s3c\tret", "s3c\tret", true, Format(Msg(1459), {"\t"})},
        {"a double quote", "s3c\"ret", "s3c\"ret", true, Format(Msg(1459), {"\""})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui.messages.clear();
        // Both start opposite to what the first two cases expect, so an action that never ran
        // would show up as a failure.
        bool enabled = true, stayed = false;
        OnDialog([&](TdlgAuthPassword& d) {
            Type(d, c.password, c.confirmation);
            enabled = d.bOK->isEnabled();
            // A click() on a disabled button does nothing in Qt, so without this line the first
            // two cases would raise no message.
            d.bOK->setEnabled(true); // OK pressed whatever the button's state
            d.bOK->click();
            stayed = d.isVisible();
        });
        std::string password = "old", hash = "MD5";
        EXPECT_FALSE(ShowAuthPasswordDialog(password, hash, true));
        EXPECT_EQ(enabled, c.okEnabled);
        EXPECT_TRUE(stayed);
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].text, c.message);
        EXPECT_EQ(password, "old") << "nothing is given back on cancel";
        EXPECT_EQ(hash, "MD5");
    }
}

TEST(AuthPassword, TheHashIsPreselectedAndGivenBack)
{
    sessiontest::TestUi ui;
    struct Case {
        const char* what;
        std::string given;
        bool enabled;
        int choose; // -1: keep the preselection
        std::string preselected, returned;
    };
    // A known name is matched whatever its case and comes back as the list spells it: "sha" gives
    // "SHA". The entry of message 31 comes back as an empty string, which is also the result when
    // the list is disabled.
    const Case cases[] = {
        {"a name in lower case", "sha", true, -1, "SHA", "SHA"},
        {"an unknown name", "BLOWFISH", true, -1, Msg(31), ""},
        {"another one chosen", "SHA", true, 5, "SHA", "SSHA"},
        {"hash disabled", "", false, -1, Msg(31), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bool listEnabled = !c.enabled;
        std::string preselected;
        OnDialog([&](TdlgAuthPassword& d) {
            listEnabled = d.cbHash->isEnabled();
            preselected = d.cbHash->currentText().toStdString();
            if (c.choose >= 0)
                d.cbHash->setCurrentIndex(c.choose);
            // Nothing is typed here. OK passes because the caller's password has filled both
            // fields, otherwise the confirmation check would keep the dialog open.
            d.bOK->click();
        });
        std::string password = "unchanged", hash = c.given;
        ASSERT_TRUE(ShowAuthPasswordDialog(password, hash, c.enabled)) << "a pre-filled password closes at once";
        EXPECT_EQ(listEnabled, c.enabled);
        EXPECT_EQ(preselected, c.preselected);
        EXPECT_EQ(password, "unchanged");
        EXPECT_EQ(hash, c.returned);
    }
    EXPECT_TRUE(ui.messages.empty());
}

TEST(AuthPassword, TheCurrentFamilyDialogChangesTheUser)
{
    sessiontest::TestUi ui;
    TFWUserV2 user(nullptr);
    user.SetPassword("first");
    // A method is set beforehand to show that this dialog doesn't preselect it, unlike the one
    // that takes a name.
    user.SetHashMethod(3);
    std::string preselected;
    OnDialog([&](TdlgAuthPassword& d) {
        preselected = d.cbHash->currentText().toStdString();
        Type(d, "second", "second");
        // Entry 0 is <no changes>, so method n sits at entry n + 1: entry 5 gives method 4.
        d.cbHash->setCurrentIndex(1 + 4);
        d.bOK->click();
    });
    ASSERT_TRUE(ShowAuthPasswordDialogV2(user, true));
    EXPECT_EQ(preselected, Msg(31)) << "always <no changes> first";
    EXPECT_EQ(user.GetPassword(), "second");
    EXPECT_EQ(user.GetHashMethod(), 4) << "SSHA";

    // The password set above fills both fields, so OK closes at once. With the list disabled, the
    // method becomes 6 and the 4 stored before is not kept.
    OnDialog([](TdlgAuthPassword& d) { d.bOK->click(); });
    ASSERT_TRUE(ShowAuthPasswordDialogV2(user, false));
    EXPECT_EQ(user.GetHashMethod(), 6) << "no change";

    OnDialog([](TdlgAuthPassword& d) { Type(d, "third", "third"); });
    EXPECT_FALSE(ShowAuthPasswordDialogV2(user, true));
    EXPECT_EQ(user.GetPassword(), "second") << "a cancelled dialog changes nothing";
}

} // namespace

namespace {

// Pictures for the eye into USERFORMS_SCREENSHOT_DIR when it is set.
TEST(AuthPassword, Screenshot)
{
    const QString folder = qEnvironmentVariable("USERFORMS_SCREENSHOT_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "USERFORMS_SCREENSHOT_DIR not set";
    for (bool hashEnabled : {true, false}) {
        bool saved = false;
        OnDialog([&](TdlgAuthPassword& d) {
            // Handles the pending layout and paint events, so the picture shows the finished
            // dialog.
            QApplication::processEvents();
            saved = d.grab().save(QDir(folder).filePath(hashEnabled ? "auth-password.png"
                                                                    : "auth-password-nohash.png"));
        });
        std::string password = "s3cret-Pass", hash = "ssha";
        // The result is ignored: the action never presses OK, and only the saved picture matters.
        ShowAuthPasswordDialog(password, hash, hashEnabled);
        EXPECT_TRUE(saved);
    }
}

} // namespace

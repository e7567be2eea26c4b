// The profile bar: the first profile shown at Setup without asking the
// form, a change the form refuses or accepts, renames as the user types (a
// forbidden character refused whether typed or pasted), the reset callback
// and the last-modification label.

#include "firewall/modules/frames/src/FrProfiles.h"
#include "firewall/modules/src/OProfile.h"

#include "commonlib/ZelDateTime.h"
#include "compo/tests/TestApp.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Sets up the bar on four profiles and records each callback by the profiles' Config, so a test
// can check both how often the form was asked and about what. A test sets acceptChange to choose
// the form's next answer.
class ProfilesFrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApp();
        // There must be a name for each profile in the list, which holds four. The empty one
        // covers a profile without a name.
        const char* names[] = { "Default", "Staff", "", "Guests" };
        for (int i = 0; i < profiles.Count(); ++i)
            profiles.Items(i)->Name = names[i];
        // Only profile 1 gets a date, so the label can be checked both filled and empty.
        TryEncodeDateTime({ 2026, 11, 2, 8, 15, 0, 0 }, profiles.Items(1)->LastMod);
        profiles.Commit();
        frameOwner = std::make_unique<TfraProfiles>();
        frameOwner->Setup(&profiles, nullptr,
            [this](TProfile* from, TProfile* to, bool& accept) {
                changes.push_back(from->Config + ">" + to->Config);
                // The answer goes back through the reference, so the bar must read it after the
                // callback returns.
                accept = acceptChange;
            },
            [this](TProfile* profile) { resets.push_back(profile->Config); });
        frameOwner->show();
    }
    std::string Combo(int index) const { return frame().cbProfiles->itemText(index).toStdString(); }

    TProfileList profiles;
    // Declared after the list it points to, so it is destroyed first. It is a pointer because the
    // widget cannot be made until SetUp has started the application.
    std::unique_ptr<TfraProfiles> frameOwner;
    TfraProfiles& frame() const { return *frameOwner; }
    std::vector<std::string> changes, resets;
    bool acceptChange = true;
};

TEST_F(ProfilesFrameTest, SetupShowsTheFirstProfileWithoutAsking)
{
    EXPECT_EQ(frame().CurrentProfile(), profiles.Items(0));
    EXPECT_EQ(frame().cbProfiles->count(), 4);
    EXPECT_EQ(Combo(1), "01: Staff");
    // The number and colon are written even when there is no name to follow them.
    EXPECT_EQ(Combo(2), "02: ");
    EXPECT_EQ(frame().ediProfileName->text(), "Default");
    EXPECT_EQ(frame().labLastMod->text(), "") << "never modified";
    EXPECT_TRUE(changes.empty());
    // With a null profile Setup chose the first; a profile passed here is shown instead. Empty
    // callbacks are accepted.
    frame().Setup(&profiles, profiles.Items(3), {}, {});
    EXPECT_EQ(frame().CurrentProfile(), profiles.Items(3));
    EXPECT_EQ(frame().cbProfiles->currentIndex(), 3);
}

TEST_F(ProfilesFrameTest, TheFormDecidesWhetherTheBarLeavesAProfile)
{
    acceptChange = false;
    frame().cbProfiles->setCurrentIndex(1);
    EXPECT_EQ(frame().CurrentProfile(), profiles.Items(0));
    EXPECT_EQ(frame().cbProfiles->currentIndex(), 0) << "the combo returns to the old profile";
    acceptChange = true;
    frame().cbProfiles->setCurrentIndex(1);
    EXPECT_EQ(frame().CurrentProfile(), profiles.Items(1));
    EXPECT_EQ(frame().ediProfileName->text(), "Staff");
    EXPECT_EQ(frame().labLastMod->text(), "Last modification: 2026-11-02 08:15:00");
    // One entry is for the refused change and one for the accepted. Putting the combo back to 0
    // after the refusal must not ask the form again, or there would be a third.
    EXPECT_EQ(changes, (std::vector<std::string> { "00>01", "00>01" }));
}

TEST_F(ProfilesFrameTest, TypingOrPastingRenamesTheProfile)
{
    struct Case {
        const char* what;
        QString text;
        bool pasted;
        std::string name;
    };
    // Typing drops just the forbidden characters, so "Mail;in<" becomes "Mailin", while a paste
    // holding one is refused whole. Blanks at the ends are trimmed, and a paste that is blank or
    // differs only in letter case leaves the name alone.
    const Case cases[] = {
        { "a new name", "Office", false, "Office" },
        { "blanks around", "  Lab  ", false, "Lab" },
        { "only blanks pasted", "   ", true, "Default" },
        { "another letter case pasted", "DEFAULT", true, "Default" },
        { "forbidden characters typed", "Mail;in<", false, "Mailin" },
        { "a forbidden character pasted", "Staff \"room\"", true, "Default" },
        { "a name pasted", "Staff room", true, "Staff room" },
        { "at most 50 characters", QString(60, 'x'), false, std::string(50, 'x') },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The name is put back and shown anew for each case; otherwise the blank paste would find
        // "Lab" from the case before and not "Default".
        profiles.Items(0)->Name = "Default";
        frame().Setup(&profiles, nullptr, {}, {});
        if (c.pasted) {
            QApplication::clipboard()->setText(c.text);
            // With everything selected the paste replaces the old name instead of being inserted
            // into it.
            frame().ediProfileName->selectAll();
            frame().ediProfileName->paste();
        } else {
            frame().ediProfileName->clear();
            QTest::keyClicks(frame().ediProfileName, c.text);
        }
        EXPECT_EQ(profiles.Items(0)->Name, c.name);
        // The combo entry must follow the rename at once, with its number kept.
        EXPECT_EQ(Combo(0), "00: " + c.name);
    }
    // The last case typed 60 characters; the field itself stops at 50, so what is shown agrees
    // with the stored name.
    EXPECT_EQ(frame().ediProfileName->text(), QString(50, 'x'));
}

TEST_F(ProfilesFrameTest, ResetCallsTheFormWithTheProfileShown)
{
    frame().cbProfiles->setCurrentIndex(3);
    QTest::mouseClick(frame().butProfileReset, Qt::LeftButton);
    EXPECT_EQ(resets, (std::vector<std::string> { "03" }));
    frame().SetResetEnabled(false);
    // Qt gives a disabled button no mouse clicks, so the number of resets stays at one.
    QTest::mouseClick(frame().butProfileReset, Qt::LeftButton);
    EXPECT_EQ(resets.size(), 1u);
    frame().SetResetVisible(false);
    EXPECT_FALSE(frame().butProfileReset->isVisible());
}

TEST_F(ProfilesFrameTest, Screenshot)
{
    const QString folder = qEnvironmentVariable("PROFILES_SCREENSHOT_DIR");
    // Without the variable the test is skipped, so ordinary runs write no files.
    if (folder.isEmpty())
        GTEST_SKIP() << "PROFILES_SCREENSHOT_DIR not set";
    frame().cbProfiles->setCurrentIndex(1);
    frame().resize(820, frame().sizeHint().height());
    // Pending layout and paint events are handled first, so the picture shows the new size and
    // profile.
    QApplication::processEvents();
    ASSERT_TRUE(frame().grab().save(QDir(folder).filePath("profiles-frame.png")));
    frame().cbProfiles->setCurrentIndex(2);
    QApplication::processEvents();
    ASSERT_TRUE(frame().grab().save(QDir(folder).filePath("profiles-frame-unnamed.png")));
}

} // namespace

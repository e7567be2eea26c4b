// The profile strip: the first selection raises no change event, a refused
// change keeps the old profile, the name edit drops forbidden characters and
// takes only real renames, and the date of the last modification.

#include "firewall/modules/frames/src/frProfiles.h"

#include "firewall/modules/src/rules/OProfils.h"

#include "compo/tests/TestApp.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Each test drives a real strip over four profiles and records what it reports: change requests in
// changes, resets in resets, refused keys in beeps.
class ProfileFrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A widget needs a running QApplication, so TestApp() comes first and the frame is built
        // here, not as a direct member.
        TestApp();
        owned = std::make_unique<TfraProfiles>();
        // Only the first two sections carry lastMod, and the second is at midnight, which gives
        // the date label its three cases: date with time, date alone, nothing.
        profiles.Decode("[00]\nname=default\nlastMod=2026-11-02 08:15:00\n[01]\nname=dmz\n"
                        "lastMod=2026-12-01 00:00:00\n[02]\nname=mail relays\n[03]\nname=strict\n");
        frame().Beep = [this] { ++beeps; };
    }
    // Without a profile the strip selects the first one. A test may call this again to return to a
    // fresh selection.
    void Start(TProfile* profile = nullptr)
    {
        frame().Init(&profiles, profile,
            [this](TProfile* old, TProfile* profile, bool& allow) {
                changes.push_back({ old, profile });
                // The answer is read from allowChange at the moment of the request, so a test can
                // set it after Start().
                allow = allowChange;
            },
            [this](TProfile* profile) { resets.push_back(profile); });
    }

    TProfileList profiles;
    // Declared after profiles and so destroyed before it: the frame never outlives the list whose
    // address it was given.
    std::unique_ptr<TfraProfiles> owned;
    TfraProfiles& frame() { return *owned; }
    std::vector<std::pair<TProfile*, TProfile*>> changes;
    std::vector<TProfile*> resets;
    bool allowChange = true;
    int beeps = 0;
};

TEST_F(ProfileFrameTest, TheFirstSelectionRaisesNoChange)
{
    Start();
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(frame().CurrentProfile(), profiles.GetItem(0));
    ASSERT_EQ(frame().cbProfiles->count(), 4);
    EXPECT_EQ(frame().cbProfiles->itemText(2), "02: mail relays");
    EXPECT_EQ(frame().ediProfileName->text(), "default");
    EXPECT_EQ(frame().labLastMod->text().toStdString(), "Last modification: 02-11-2026 08:15:00");
}

TEST_F(ProfileFrameTest, ChoosingAProfileAsksTheOwner)
{
    struct Case {
        bool allow;
        int shown;
        const char* name;
        const char* date;
    };
    const Case cases[] = {
        { true, 1, "dmz", "Last modification: 01-12-2026" }, // midnight: no time
        { false, 0, "default", "Last modification: 02-11-2026 08:15:00" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.allow);
        changes.clear();
        // Runs before allowChange takes the case's value. The single entry expected below also
        // shows that starting again raises no change of its own.
        Start();
        allowChange = c.allow;
        frame().cbProfiles->setCurrentIndex(1);
        // An assertion that ends the test, since the next lines index the vector.
        ASSERT_EQ(changes.size(), 1u);
        EXPECT_EQ(changes[0].first, profiles.GetItem(0));
        EXPECT_EQ(changes[0].second, profiles.GetItem(1));
        EXPECT_EQ(frame().cbProfiles->currentIndex(), c.shown);
        EXPECT_EQ(frame().CurrentProfile(), profiles.GetItem(c.shown));
        EXPECT_EQ(frame().ediProfileName->text(), c.name);
        EXPECT_EQ(frame().labLastMod->text().toStdString(), c.date);
    }
    Start(profiles.GetItem(2));
    EXPECT_EQ(frame().labLastMod->text(), "") << "no date from the appliance";
}

TEST_F(ProfileFrameTest, TheNameEditTakesRealRenamesOnly)
{
    Start(profiles.GetItem(1));
    frame().ediProfileName->selectAll();
    // The first key replaces the selected "dmz"; the two brackets are dropped with one beep each,
    // which leaves "web1" and two beeps.
    QTest::keyClicks(frame().ediProfileName, "web(1)");
    EXPECT_EQ(frame().ediProfileName->text(), "web1");
    EXPECT_EQ(beeps, 2);
    EXPECT_EQ(profiles.GetItem(1)->Name, "web1");
    EXPECT_EQ(frame().cbProfiles->itemText(1), "01: web1");
    struct Case {
        const char* typed;
        const char* kept;
    };
    // The cases build on each other: "web2" is accepted in the second and is therefore the name
    // the two blank ones must keep.
    const Case cases[] = {
        { "WEB1", "web1" }, // letter case only
        { "web2", "web2" },
        { "", "web2" },     // cleared
        { "   ", "web2" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        frame().ediProfileName->setText(c.typed);
        // Called directly, so the check does not depend on which signals setText() emits.
        frame().ediProfileNameChange();
        EXPECT_EQ(profiles.GetItem(1)->Name, c.kept);
        EXPECT_EQ(frame().cbProfiles->itemText(1).toStdString(), std::string("01: ") + c.kept);
    }
}

TEST_F(ProfileFrameTest, ResetGoesToTheOwnerWithTheCurrentProfile)
{
    Start(profiles.GetItem(3));
    frame().butProfileReset->click();
    ASSERT_EQ(resets.size(), 1u);
    EXPECT_EQ(resets[0], profiles.GetItem(3));
}

} // namespace

namespace {

// Renders the strip for the eye into PROFILES_SCREENSHOT_DIR when it is set.
TEST_F(ProfileFrameTest, Screenshot)
{
    const QString folder = qEnvironmentVariable("PROFILES_SCREENSHOT_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "PROFILES_SCREENSHOT_DIR not set";
    // Renamed before Start() so that the strip is filled with the longer text.
    profiles.GetItem(1)->Name = "web and proxy servers";
    Start(profiles.GetItem(1));
    frame().resize(620, 47);
    frame().show();
    QApplication::processEvents();
    // Saving does not create the folder; a missing one fails the test.
    ASSERT_TRUE(frame().grab().save(QDir(folder).filePath("zel-profiles.png")));
}

} // namespace

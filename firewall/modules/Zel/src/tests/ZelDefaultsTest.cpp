// The default-configuration chooser and the default profiles of the
// intrusion-prevention window on an emulated appliance: the categories of
// each profile, when OK may send, what it sends and how a failed group is
// named, and the choice of the incoming and outgoing profiles.

#include "firewall/modules/Zel/src/FZelDefConfig.h"
#include "firewall/modules/Zel/src/FZelDefProf.h"
#include "firewall/modules/Zel/src/tests/ZelFixture.h"

#include "compo/tests/MessageBoxAnswers.h"
#include "compo/tests/TestApp.h"

#include <QComboBox>
#include <QDir>
#include <QListWidget>
#include <QPushButton>

#include <cstdlib>

#include <gmock/gmock.h>

namespace {

using OZEL::TZELConfig;
using testing::ElementsAre;
using testing::HasSubstr;

// Adds to the engine fixture a login with chosen rights and the profile list the dialogs need.
// Start has to run first in a test; after it, Since returns just what the dialog under test caused
// to be sent.
class ZelDefaultsTest : public zeltest::ZelTest {
protected:
    // The session asks for the rights given (the modify right and the engine's by default).
    void Start(int version, uint32_t requested = 0x80003, const std::vector<appliance::Fault>& faults = {})
    {
        StartZel(version, {}, faults);
        // The session made by StartZel is given up for a new one, because the requested level has
        // to be set before Connect.
        session.reset();
        session = NewSession("admin", "admin");
        session->RequestedLevel = requested;
        ASSERT_TRUE(session->Connect()) << Trace();
        ASSERT_TRUE(TZELCmd(session.get()).GetProfileList(profiles)) << Trace();
        // Set again after the login and the profile query, so that neither appears in the commands
        // a test compares.
        mark = Received().size();
    }
    // Writes each row as its text followed by + when ticked or - when not, so one comparison
    // covers names, order and ticks.
    std::vector<std::string> Entries(const TforZelDefaultConfig& dialog) const
    {
        std::vector<std::string> texts;
        for (int row = 0; row < dialog.lbZELDefaultConfig->count(); ++row)
            texts.push_back(dialog.lbZELDefaultConfig->item(row)->text().toStdString()
                            + (dialog.lbZELDefaultConfig->item(row)->checkState() == Qt::Checked ? "+" : "-"));
        return texts;
    }
    // Sets every row, not just the ones named: rows missing from the list are unticked, and an
    // empty list clears the whole dialog.
    static void Tick(TforZelDefaultConfig& dialog, std::initializer_list<int> rows)
    {
        for (int row = 0; row < dialog.lbZELDefaultConfig->count(); ++row)
            dialog.lbZELDefaultConfig->item(row)->setCheckState(
                std::find(rows.begin(), rows.end(), row) != rows.end() ? Qt::Checked : Qt::Unchecked);
    }

    // With ZEL_PICTURES set the dialog is saved there (scripts/render.sh zel-window).
    static void Picture(QWidget& dialog, const char* name)
    {
        // Without the variable this does nothing and the test runs as usual. Events are run
        // between show and grab so that the window can be laid out and painted.
        if (const char* folder = std::getenv("ZEL_PICTURES")) {
            dialog.show();
            sessiontest::RunEvents(10);
            EXPECT_TRUE(dialog.grab().save(QDir(folder).filePath(name), "PNG"));
        }
    }

    TProfileList profiles;
};

TEST_F(ZelDefaultsTest, TheFirstProfileOffersEveryCategoryTheOthersTwo)
{
    Start(7);
    TZELCmd command(session.get());
    TforZelDefaultConfig all(command, *profiles.First(), true);
    // All nine entries start ticked, so OK at once would restore everything. The positions matter
    // to the other tests, which tick by row: 3 is Host and 4 is NAT.
    EXPECT_THAT(Entries(all), ElementsAre("Connection+", "ICMP+", "Fragment+", "Host+", "NAT+", "Init+", "Stateful+",
                                          "User+", "Probe+"));
    EXPECT_EQ(all.lbZELDefaultConfig->currentRow(), 0);
    EXPECT_EQ(all.bOK->text(), "&Send");
    Picture(all, "zel-default-config.png");
    TforZelDefaultConfig other(command, *profiles.GetItem(1), false);
    EXPECT_THAT(Entries(other), ElementsAre("Connection+", "ICMP+"));
}

TEST_F(ZelDefaultsTest, SendingNeedsTheRightsOfTheVersionAndOneTick)
{
    struct Case {
        int version;
        uint32_t requested;
        bool allowed;
    };
    // At version 2 the value 0x3 is enough, at version 3 it no longer is. Version 1 is refused
    // even with 0x80003, and at version 7 a missing lowest bit is enough to refuse.
    const Case cases[] = {{1, 0x80003, false}, {2, 0x3, true}, {3, 0x3, false}, {7, 0x80003, true}, {7, 0x80002, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.version << " " << c.requested);
        Start(c.version, c.requested);
        TZELCmd command(session.get());
        TforZelDefaultConfig dialog(command, *profiles.First(), true);
        EXPECT_EQ(dialog.bOK->isEnabled(), c.allowed);
        // Ticks and rights are both needed: clearing the rows disables OK in every case, and
        // ticking one again brings it back just where the rights allow it.
        Tick(dialog, {});
        EXPECT_FALSE(dialog.bOK->isEnabled()) << "nothing ticked";
        Tick(dialog, {3});
        EXPECT_EQ(dialog.bOK->isEnabled(), c.allowed);
        // Called by hand so that the next case starts its own appliance. GoogleTest calls it once
        // more after the test, so it has to bear being run repeatedly.
        TearDown();
    }
}

TEST_F(ZelDefaultsTest, OkRestoresTheTickedGroupsAndNamesTheOneThatFailed)
{
    // The appliance drops the connection at the NAT command, the second of the two groups ticked
    // below.
    Start(7, 0x80003, {{"CONFIG ZEL DEFAULT Config=00 Restore=Nat", appliance::FaultKind::Drop, 0}});
    TZELCmd command(session.get());
    TforZelDefaultConfig dialog(command, *profiles.First(), true);
    Tick(dialog, {3, 4});
    // Must exist before the click, since the click opens the question and then the error message.
    TMessageBoxAnswers answers;
    dialog.bOK->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    ASSERT_EQ(answers.texts.size(), 2u);
    EXPECT_THAT(answers.texts[0].toStdString(), HasSubstr("The default config will be apply"));
    EXPECT_THAT(answers.texts[1].toStdString(), HasSubstr("An error occurred during the application"));
    EXPECT_THAT(answers.texts[1].toStdString(), HasSubstr("(NAT)"));
    // Every group is restored and activated before the next one is sent, so Host is already in
    // force when NAT fails. No activation follows the failed command.
    EXPECT_THAT(Since(), ElementsAre("CONFIG ZEL DEFAULT Config=00 Restore=Host", "CONFIG ZEL ACTIVATE",
                                     "CONFIG ZEL DEFAULT Config=00 Restore=Nat"));
}

TEST_F(ZelDefaultsTest, NoToTheQuestionSendsNothing)
{
    Start(7);
    TZELCmd command(session.get());
    TforZelDefaultConfig dialog(command, *profiles.First(), true);
    // Answers No to the question. The dialog still ends as accepted, so the result alone does not
    // tell whether anything was sent.
    TMessageBoxAnswers answers(false);
    dialog.bOK->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted) << "the caller reads the profile again";
    EXPECT_TRUE(Since().empty());
}

TEST_F(ZelDefaultsTest, TheDefaultProfilesAreChosenByKeyNumber)
{
    Start(7);
    struct Case {
        const char* incoming;
        int shown;
        const char* after; // incoming once OK was pressed on the list as shown
    };
    // Keys are compared as numbers, so "2" finds the profile "02" and is written back with two
    // digits. "07" matches none of the four profiles: nothing is selected, and WriteChoice leaves
    // the stored key alone instead of emptying it.
    const Case cases[] = {{"02", 2, "02"}, {"2", 2, "02"}, {"07", -1, "07"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.incoming);
        TZELConfig config;
        config.IncomingProfile = c.incoming;
        config.OutgoingProfile = "01";
        TforZelDefaultProfiles dialog(config, profiles);
        EXPECT_EQ(dialog.cbDefaultProfileIncoming->currentIndex(), c.shown);
        EXPECT_EQ(dialog.cbDefaultProfileOutgoing->currentText(), "01: web servers");
        if (c.shown >= 0)
            Picture(dialog, "zel-default-profiles.png");
        dialog.WriteChoice();
        EXPECT_EQ(config.IncomingProfile, c.after);
        EXPECT_EQ(config.OutgoingProfile, "01");
    }
}

} // namespace

// The default values of new signatures on an emulated appliance: the
// classifications listed, the template frame's rules, several
// classifications set at once, what OK sends, and a refusal that keeps the
// window open. With ZEL_PICTURES set, the window is saved there.

#include "firewall/modules/Zel/src/FZelSigValue.h"
#include "firewall/modules/Zel/src/FrZelSigDefaults.h"
#include "firewall/modules/Zel/src/ImgListBox.h"
#include "firewall/modules/Zel/src/tests/ZelFixture.h"

#include "compo/ImgListComboBox.h"
#include "compo/tests/TestApp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>

#include <gmock/gmock.h>

#include <cstdlib>

namespace {

using OZEL::TZELConfig;
using testing::ElementsAre;
using testing::HasSubstr;

// Holds the dialog with what it works on: Open() builds session, command, configuration and dialog
// in that order, each step using the ones before, and TearDown() takes them down in reverse.
class ZelSignatureTest : public zeltest::ZelTest {
protected:
    void Open(int version, const std::vector<appliance::Fault>& faults = {})
    {
        StartZel(version, {}, faults);
        // The first session is destroyed before the next is created; a plain assignment would
        // create the new one while the old still existed. The new session is needed because the
        // level is requested ahead of Connect().
        session.reset();
        session = NewSession("admin", "admin");
        session->RequestedLevel = 0x80003;
        ASSERT_TRUE(session->Connect()) << Trace();
        command = std::make_unique<TZELCmd>(session.get());
        ASSERT_TRUE(command->DownloadClassifications(config)) << Trace();
        dialog = std::make_unique<TforZelSignatureValue>(session.get(), *command, config, profile);
        // Leaves the connection and the download out of Since(), which then returns only what the
        // dialog causes.
        mark = Received().size();
    }
    void TearDown() override
    {
        // The dialog uses the command and the command uses the session, so both must go before the
        // base class cleans up.
        dialog.reset();
        command.reset();
        ZelTest::TearDown();
    }
    std::vector<std::string> Entries() const
    {
        std::vector<std::string> texts;
        for (int row = 0; row < dialog->lbSigClassif->count(); ++row)
            texts.push_back(dialog->lbSigClassif->item(row)->text().toStdString());
        return texts;
    }
    // Replaces the selection. Rows count from 0 and row 0 is "<New classifications>", so
    // Select({2}) picks "Web attacks".
    void Select(std::initializer_list<int> rows)
    {
        dialog->lbSigClassif->clearSelection();
        for (int row : rows)
            dialog->lbSigClassif->item(row)->setSelected(true);
    }

    // The dialog writes the chosen templates into this object. It is declared first so that it
    // outlives the dialog.
    TZELConfig config;
    std::unique_ptr<TZELCmd> command;
    std::unique_ptr<TforZelSignatureValue> dialog;
};

TEST_F(ZelSignatureTest, ClassificationsAndTheirTemplatesAreShown)
{
    Open(7);
    ASSERT_TRUE(dialog->Initialize()) << Trace();
    EXPECT_THAT(Entries(), ElementsAre("<New classifications>", "Malware", "Web attacks"))
        << "the protocol alarms are not listed";
    TfrZelSignatureDefaults& frame = *dialog->frZelSignatureDefaults1;
    EXPECT_EQ(frame.cbTemplate->currentText(), "high") << "the template of new classifications";
    Select({2});
    EXPECT_EQ(frame.cbTemplate->currentText(), "custom");
    EXPECT_EQ(frame.cbDefaultAction->currentText(), "pass");
    EXPECT_EQ(frame.cbDefaultLevel->currentText(), "major");
    EXPECT_TRUE(frame.cbDefaultDump->isChecked());
    EXPECT_TRUE(frame.gbCustomizedValues->isEnabled());
    if (const char* folder = std::getenv("ZEL_PICTURES")) {
        // The window is shown and its events are run before the grab, so that it is laid out when
        // the picture is taken.
        dialog->show();
        sessiontest::RunEvents(10);
        EXPECT_TRUE(dialog->grab().save(QDir(folder).filePath("zel-signatures.png"), "PNG"));
    }
}

TEST_F(ZelSignatureTest, AnIgnoredCustomLevelDumpsNothing)
{
    Open(7);
    ASSERT_TRUE(dialog->Initialize()) << Trace();
    TfrZelSignatureDefaults& frame = *dialog->frZelSignatureDefaults1;
    frame.SetTemplate(OZEL::PackAlarmTemplate(4, 0, 2, true));
    frame.cbDefaultLevel->setCurrentIndex(0);
    EXPECT_FALSE(frame.cbDefaultDump->isEnabled());
    EXPECT_TRUE(frame.cbDefaultDump->isChecked());
    // Level index 0 drops the dump from the result although the disabled box stays checked: the
    // packed value ends in 0, false where 2, true was set.
    EXPECT_EQ(frame.GetTemplate(), OZEL::PackAlarmTemplate(4, 0, 0, false));
    EXPECT_TRUE(frame.Modified());
    // A template the list does not know keeps the entry shown.
    frame.SetTemplate(7);
    EXPECT_EQ(frame.cbTemplate->currentText(), "custom");
}

TEST_F(ZelSignatureTest, SeveralClassificationsTakeOneTemplateAndOkSendsThem)
{
    Open(7);
    ASSERT_TRUE(dialog->Initialize()) << Trace();
    Select({1, 2});
    dialog->frZelSignatureDefaults1->cbTemplate->setCurrentIndex(2);
    mark = Received().size();
    ASSERT_TRUE(dialog->bOKClick()) << Trace();
    // Rows 1 and 2 are the classifications numbered 3 and 7. List index 2 is stored as template 2
    // and sent by its word, "high".
    EXPECT_EQ(config.Classifications.FindByNumber(3)->Template, 2);
    EXPECT_EQ(config.Classifications.FindByNumber(7)->Template, 2);
    const std::vector<std::string> sent = Since();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back(), "CONFIG ZEL ACTIVATE");
    EXPECT_THAT(sent, testing::Contains(HasSubstr("class=3 Template=\"high\"")));
    EXPECT_THAT(sent, testing::Contains(HasSubstr("class=7 Template=\"high\"")));
}

TEST_F(ZelSignatureTest, ARefusedSendKeepsTheWindowOpen)
{
    Open(7, {{"CONFIG ZEL ALARM AUTOCONF SET*", appliance::FaultKind::Drop, 0}});
    ASSERT_TRUE(dialog->Initialize()) << Trace();
    session->NoMessages = true;
    // The window has to be visible beforehand, or the check after the click would fail whatever
    // the dialog did.
    dialog->show();
    // The button is clicked, rather than bOKClick() called, so that the closing tied to it is
    // tested too.
    dialog->bOK->click();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_THAT(Since(), testing::Not(testing::Contains("CONFIG ZEL ACTIVATE")));
}

TEST_F(ZelSignatureTest, TheWindowNeedsCommandVersionThree)
{
    Open(2);
    // Open() builds a dialog on version 2 without trouble; it is Execute() that turns the version
    // down, by returning false.
    EXPECT_FALSE(TforZelSignatureValue::Execute(session.get(), *command, config, profile));
}

} // namespace

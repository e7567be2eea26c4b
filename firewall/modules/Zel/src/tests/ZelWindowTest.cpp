// The intrusion-prevention window on an emulated appliance: the rubric tree
// of each command version, the profile strip, the alarm grid and its help
// pane, the address lists and the port probes, what Send sends in which
// order, and the questions before edits are lost. With ZEL_PICTURES set, the
// pages are saved there as pictures (scripts/render.sh zel-window).

#include "firewall/modules/Zel/src/FZelConfiguration.h"
#include "firewall/modules/Zel/src/FZelDefProf.h"
#include "firewall/modules/Zel/src/ZelProbeFile.h"
#include "firewall/modules/Zel/src/tests/ZelWindowFixture.h"

#include "compo/ZELModify.h"
#include "compo/ZELObjectBtn.h"
#include "compo/tests/MessageBoxAnswers.h"
#include "compo/tests/TestApp.h"
#include "firewall/modules/frames/src/frProfiles.h"
#include "firewall/modules/src/bind/IZEL.h"
#include "firewall/modules/src/model/OFWObjectV2List.h"
#include "firewall/modules/src/model/OFWObjectV2Select.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/HelpManager.h"
#include "tests/support/RunUntil.h"
#include "tests/support/StandInOpener.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QLabel>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <gmock/gmock.h>

#include <cstdlib>

#include <sys/file.h>

namespace {

using namespace OZEL;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

using zeltest::Node;
using zeltest::Texts;
using zeltest::TreeText;
using ZelWindowTest = zeltest::ZelWindowTest;

// Each round compares the whole indented text of the tree, so an extra, lost or moved node fails
// it. Version 1 lacks the profile strip, the lists and the plug-ins; version 7 differs from 5 by
// having no Routing node.
TEST_F(ZelWindowTest, TheRubricTreeFollowsTheCommandVersion)
{
    struct Case {
        int version;
        bool profileStrip;
        const char* tree;
    };
    const Case cases[] = {
        {1, false,
         "ZEL\n  Stateful\n    Connections\n    Fragments\n  Translation\n  Routing\n  Analysis\n"
         "Alarms\n  Protocol\nProbe\n"},
        {5, true,
         "ZEL\n  Stateful\n    Connections\n    Fragments\n  Translation\n  Routing\n  Analysis\n"
         "Alarms\n  Protocol\n  Context signature\n    Malware\n    Web attacks\n"
         "Lists\n  Blacklist\n    Exclusion\n  Whitelist\nProbe\nPlugins\n  HTTP\n  FTP\n  DNS\n  SIP\n"},
        {7, true,
         "ZEL\n  Stateful\n    Connections\n    Fragments\n  Translation\n  Analysis\n"
         "Alarms\n  Protocol\n  Context signature\n    Malware\n    Web attacks\n"
         "Lists\n  Blacklist\n    Exclusion\n  Whitelist\nProbe\nPlugins\n  HTTP\n  FTP\n  DNS\n  SIP\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        Open(c.version);
        EXPECT_EQ(form->windowTitle(), "Zel configuration");
        EXPECT_EQ(TreeText(form->tvRubrik), c.tree);
        EXPECT_EQ(form->fraProfiles->isVisible(), c.profileStrip);
        // Nothing has been chosen yet, so the window must select its first node and show that
        // node's page by itself.
        EXPECT_EQ(form->pcDetails->currentWidget(), form->tsZELHelp) << "the first node's page";
        // The window is destroyed before the emulated appliance is taken down under it. TearDown()
        // runs once more when the test ends, so the fixture's version must bear a second call
        // without a window.
        form.reset();
        TearDown();
    }
}

TEST_F(ZelWindowTest, TheExportOpensTheWindowThroughTheBinding)
{
    // Start() is used instead of Open() because the window under test is the one the exported
    // function builds, not the fixture's form.
    Start(7);
    QString strip;
    std::string tree;
    // The handler is registered before the launch, since the launch does not return until its
    // modal window is closed. What the test wants to see is copied out here, while that window
    // still exists.
    AnswerNextModal([&](QWidget* modal) {
        auto* window = dynamic_cast<TforZelConfiguration*>(modal);
        ASSERT_NE(window, nullptr);
        strip = window->fraProfiles->cbProfiles->itemText(0);
        tree = TreeText(window->tvRubrik);
        window->bCancel->click();
    });
    // The number -1 names no profile, and the window then reads and shows profile 00. Cancelling
    // makes the call return false.
    EXPECT_FALSE(IZEL::LaunchZELConfiguration(session.get(), nullptr, -1)) << "closed without sending";
    EXPECT_EQ(strip, "00: default");
    EXPECT_THAT(tree, HasSubstr("Lists\n  Blacklist\n"));
    EXPECT_THAT(Since(), Contains("CONFIG ZEL SHOW Config=00"));
    EXPECT_THAT(Changes(), IsEmpty());
}

TEST_F(ZelWindowTest, TheProfileOfTheNumberIsTheOneReadAndShown)
{
    // The third argument is the profile's number. 2 becomes the two-digit key "02", which both the
    // strip and the SHOW command use.
    Open(7, {}, 2);
    EXPECT_EQ(form->fraProfiles->CurrentProfile()->Key, "02");
    EXPECT_EQ(form->fraProfiles->cbProfiles->currentText(), "02: mail relays");
}

TEST_F(ZelWindowTest, RightsEnableTheSendingButtons)
{
    // An empty list of rights leaves every button here enabled, so it does not mean a user without
    // rights. The second case has modify without zel, which allows the profile reset but no
    // sending; the third has zel without modify, which allows neither.
    struct Case {
        std::vector<std::string> rights;
        bool send, reset;
    };
    const Case cases[] = {
        {{}, true, true},
        {{"modify", "base", "filter"}, false, true},
        {{"base", "zel"}, false, false},
    };
    for (const Case& c : cases) {
        // The three lists have 0, 3 and 2 entries, so the size is enough to tell which case
        // failed.
        SCOPED_TRACE(c.rights.size());
        Open(7, c.rights);
        EXPECT_EQ(form->bOK->isEnabled(), c.send);
        EXPECT_EQ(form->bApplyConfig->isEnabled(), c.send);
        EXPECT_EQ(form->bAlarmDefaultConfig->isEnabled(), c.send);
        EXPECT_EQ(form->panBlacklistAction->isEnabled(), c.send);
        EXPECT_EQ(form->fraProfiles->butProfileReset->isEnabled(), c.reset);
        form.reset();
        TearDown();
    }
}

TEST_F(ZelWindowTest, ChangingProfileReadsItAndSendsPendingEditsToTheProfileLeft)
{
    Open(7);
    // Changing the combo box is the same path a user takes: the window reads the new profile, and
    // with no edits pending it sends no change.
    form->fraProfiles->cbProfiles->setCurrentIndex(1);
    Settle();
    EXPECT_EQ(form->fraProfiles->CurrentProfile()->Key, "01");
    EXPECT_THAT(Since(), Contains("CONFIG ZEL SHOW Config=01"));
    EXPECT_THAT(Changes(), IsEmpty()) << "nothing was edited";
    Picture("zel-profiles.png");

    // An alarm edit goes to the profile being left before the next one is read.
    Choose("Web attacks");
    SelectAlarms({1207});
    form->SetSelectedAction(0);
    // The mark moves to the end of what was received so far, so Since() below returns the commands
    // caused by this switch and not those of the first one.
    mark = Received().size();
    form->fraProfiles->cbProfiles->setCurrentIndex(2);
    Settle();
    EXPECT_EQ(form->fraProfiles->CurrentProfile()->Key, "02");
    const std::vector<std::string> sent = Since();
    // This must be an ASSERT: it proves that a MODIFY line exists, so the search below cannot
    // return end() and be dereferenced.
    ASSERT_THAT(sent, Contains(HasSubstr("CONFIG ZEL ALARM MODIFY ID=1207 Action=block")));
    EXPECT_THAT(*std::find_if(sent.begin(), sent.end(), [](const std::string& l) { return l.find("MODIFY") != l.npos; }),
                HasSubstr("Config=01"));
    // The edit carries Config=01 although the strip already points at 02. The window must
    // therefore remember the profile it is leaving until the sending is done.
    EXPECT_THAT(sent, Contains("CONFIG ZEL SHOW Config=02"));
}

TEST_F(ZelWindowTest, ARefusedSendKeepsTheStripOnTheOldProfile)
{
    Open(7);
    // Two probes for the same port and protocol cannot be sent.
    Choose("Probe");
    // The new row becomes the current item, which is how the test gets hold of it. The appliance's
    // list already has a probe for 80/TCP; the different category and message do not make this one
    // distinct, because port and protocol together are the key.
    form->btAddPortProbeClick();
    QTreeWidgetItem* row = form->grZel->currentItem();
    row->setText(pcPort, "80");
    row->setText(pcProtocol, "TCP");
    row->setText(pcCategory, "Misc");
    row->setText(pcMsg, "again");
    // The collector has to exist before the switch, as the error box comes up during it.
    TMessageBoxAnswers answers;
    form->fraProfiles->cbProfiles->setCurrentIndex(1);
    Settle();
    EXPECT_EQ(form->fraProfiles->CurrentProfile()->Key, "00");
    // The combo box had already moved to index 1, so the window has to set it back to 0. Otherwise
    // the strip would name a profile other than the one whose settings are on the pages.
    EXPECT_EQ(form->fraProfiles->cbProfiles->currentIndex(), 0);
    EXPECT_THAT(Texts(answers), Contains(HasSubstr("Port/Protocol duplicated")));
    EXPECT_THAT(Changes(), IsEmpty());
}

// The edits are applied to the rows first and are sent later as the difference from what was read.
// An alarm changed twice gives one command with its last values, and an alarm that ends where it
// began gives none.
TEST_F(ZelWindowTest, AlarmEditsOnASelectionSendOneModifyPerChangedAlarm)
{
    Open(7);
    Choose("Web attacks");
    ASSERT_EQ(form->ShownClassification(), 3);
    ASSERT_EQ(form->cxAlarm->topLevelItemCount(), 3);
    Picture("zel-alarms.png");

    // Rows 0, 1 and 2 hold the alarms 1207, 1208 and 1209. Index 0 of the actions is sent as
    // block, and index 2 of the levels as major.
    SelectAlarms({1207, 1208, 1209});
    form->SetSelectedAction(0);
    form->SetSelectedLevel(2);
    // The alarm whose action is fixed keeps the appliance's action.
    EXPECT_EQ(form->RowAlarm(2).Action, 0);
    EXPECT_EQ(form->RowAlarm(0).Action, 0);
    EXPECT_TRUE(form->AlarmsModified());

    // Ignoring an alarm clears its reaction.
    SelectAlarms({1208});
    // 1208 was set to level 2 above and now goes to 0, so the one command sent for it says
    // Level=ignore and never mentions major.
    form->SetSelectedLevel(0);
    EXPECT_EQ(form->RowAlarm(1).Reaction, 0);
    EXPECT_EQ(form->cxAlarm->topLevelItem(1)->text(acReaction), "Nothing to do.");

    // The trace of the exchange is printed on failure, because a bare false does not tell which
    // step was refused.
    ASSERT_TRUE(form->SendConfiguration(form->fraProfiles->CurrentProfile())) << Trace();
    EXPECT_THAT(Changes(),
                ElementsAre(HasSubstr("CONFIG ZEL ALARM MODIFY ID=1207 Action=block Level=major"),
                            HasSubstr("CONFIG ZEL ALARM MODIFY ID=1208 Action=block Level=ignore"),
                            "CONFIG ZEL ACTIVATE"))
        << "1209 was block and major already";
}

TEST_F(ZelWindowTest, TheReactionDialogsChoiceGoesToTheSelection)
{
    Open(7);
    Choose("Web attacks");
    int opened = 0;
    // This hook stands in for the reaction dialog. It gets an alarm to edit and returns true as if
    // the dialog had been accepted; the window then carries the values over to the whole
    // selection.
    form->EditReaction = [&](TAlarmProperty& alarm) {
        ++opened;
        alarm.Reaction = 2;
        alarm.Duration = 15;
        return true;
    };
    SelectAlarms({1207, 1209});
    // The reaction column of row 0 becomes the focused cell. NoUpdate keeps both selected rows
    // selected, where a plain setCurrentItem() would alter the selection and the choice would
    // reach a single alarm.
    form->cxAlarm->setCurrentItem(form->cxAlarm->topLevelItem(0), acReaction, QItemSelectionModel::NoUpdate);
    form->EditFocusedReaction();
    EXPECT_EQ(form->RowAlarm(0).Reaction, 2);
    EXPECT_EQ(form->RowAlarm(2).Duration, 15);
    EXPECT_EQ(form->RowAlarm(1).Reaction, 1) << "not selected";
    EXPECT_EQ(form->cxAlarm->topLevelItem(0)->text(acReaction), "Quarantine for 15 min.");

    // An ignored alarm has no reaction to edit.
    SelectAlarms({1207});
    form->SetSelectedLevel(0);
    // The level is now ignore, so the call must return before it reaches the hook, and the count
    // stays at 1.
    form->EditFocusedReaction();
    EXPECT_EQ(opened, 1);
}

TEST_F(ZelWindowTest, ChangedDefaultProfilesAreSentWithTheSettings)
{
    Open(7);
    form->bDefineDefaultProfiles->setEnabled(true);
    // The default profiles dialog is modal, so its answer is prepared before the click handler
    // runs. Index 3 of the incoming list becomes the key "03".
    AnswerNextModal([](QWidget* modal) {
        auto* dialog = dynamic_cast<TforZelDefaultProfiles*>(modal);
        ASSERT_NE(dialog, nullptr);
        dialog->cbDefaultProfileIncoming->setCurrentIndex(3);
        dialog->bOK->click();
    });
    form->bDefineDefaultProfilesClick();
    EXPECT_EQ(form->Config().IncomingProfile, "03");
    // IsModified() reports through its argument. Starting from false shows that the call itself
    // sets it to true.
    bool modified = false;
    form->IsModified(modified);
    EXPECT_TRUE(modified);
    ASSERT_TRUE(form->SendConfiguration(form->fraProfiles->CurrentProfile())) << Trace();
    // The default profile travels with the settings step, so a single settings command and the
    // activation are expected.
    EXPECT_THAT(Changes(), ElementsAre(HasSubstr("IncomingProfile=03"), "CONFIG ZEL ACTIVATE"));
}

TEST_F(ZelWindowTest, TheProtocolAlarmsAreGroupedByContext)
{
    Open(7);
    Choose("Protocol");
    ASSERT_EQ(form->ShownClassification(), 0);
    // Top-level rows are contexts here, not alarms as in the other classifications. Code that
    // takes a top-level index for an alarm's index does not hold on this page.
    EXPECT_EQ(form->cxAlarm->topLevelItemCount(), 2) << "the contexts ip and tcp";
    EXPECT_TRUE(form->cxAlarm->isColumnHidden(acVerified));
    EXPECT_TRUE(form->cxAlarm->isColumnHidden(acCategory));
    EXPECT_FALSE(form->menuMark->isEnabled());
}

TEST_F(ZelWindowTest, LeavingAClassificationWithEditsAsksFirst)
{
    struct Case {
        bool yes;
        bool sent;
    };
    // Yes sends the edit to the appliance and No drops it. Both must leave AlarmsModified() false,
    // or the next change of classification would ask again about an edit already dealt with.
    for (const Case c : {Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(c.yes);
        Open(7);
        Choose("Web attacks");
        SelectAlarms({1207});
        form->SetSelectedAction(0);
        {
            // The inner scope limits the prepared answer to this one change of page, so the
            // closing of the window below is not answered by it.
            TMessageBoxAnswers answers(c.yes);
            Choose("Malware");
            EXPECT_THAT(Texts(answers), ElementsAre(HasSubstr("apply your modifications")));
        }
        EXPECT_EQ(!Changes().empty(), c.sent);
        EXPECT_FALSE(form->AlarmsModified());
        form.reset();
        TearDown();
    }
}

TEST_F(ZelWindowTest, TheHelpPaneShowsTheLocalFileElseTheOnlinePage)
{
    // The local file is named after the category and the alarm's number, as in "Web
    // attacks_1207.html", inside a folder for the language.
    QTemporaryDir data;
    QDir().mkpath(data.filePath("Documents/Alarms/ENG"));
    QFile local(data.filePath("Documents/Alarms/ENG/Web attacks_1207.html"));
    ASSERT_TRUE(local.open(QIODevice::WriteOnly));
    local.write("<p>SQL injection</p>");
    local.close();
    // The expected online address comes from the help manager itself, so the test does not repeat
    // how such an address is put together.
    const THelpManager online("", TforZelConfiguration::kDefaultOnlineHelp, "ENG");
    struct Case {
        int version;
        std::string page;
    };
    // The local file exists in both rounds. Version 7 still goes to the online page, so the
    // version decides here and not a missing file.
    const Case cases[] = {
        {5, QStringToPath(data.filePath("Documents/Alarms/ENG/Web attacks_1207.html")).Bytes()},
        {7, online.GetAlarmUrl(1207, "Web attacks")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        Open(c.version);
        // The folder is set after opening and before the page is chosen, because the address of
        // the help is worked out when the alarms are shown. It ends with a slash here.
        form->DataFolder = QStringToPath(data.path() + "/");
        helpPages.clear();
        Choose("Web attacks");
        ASSERT_FALSE(helpPages.empty());
        // No alarm has been selected, so the pane must show the help of the first row, 1207, by
        // itself.
        EXPECT_EQ(helpPages.front(), c.page);
        EXPECT_FALSE(form->panAlarmDetail->isHidden());
        if (c.version == 5) {
            form->wbAlarmHelp->setSource(QUrl::fromLocalFile(PathToQString(TPath(c.page))));
            form->SetAlarmHelpCollapsed(false);
            EXPECT_EQ(form->labAlarmHelp->text(), "Hide help");
            Picture("zel-alarm-help.png");
            // The index of the alarms' help goes to the browser; no browser coming up is said, with the file.
            const QString index = data.filePath("Documents/Alarms/ENG/index.html");
            QFile indexFile(index);
            ASSERT_TRUE(indexFile.open(QIODevice::WriteOnly));
            indexFile.close();
            const TStandInOpener refusing(3);
            TMessageBoxAnswers answers;
            emit form->llAlarmHelpIndex->linkActivated("index");
            EXPECT_EQ(refusing.Opened(1), std::vector<std::string> { QFile::encodeName(index).toStdString() });
            // The message does not come up within the click itself, so the test keeps waiting
            // until a text has arrived or the time runs out.
            ASSERT_TRUE(RunUntil([&] { return !answers.texts.empty(); }, 10000));
            EXPECT_TRUE(answers.texts[0].startsWith("No web browser could be started")) << answers.texts[0].toStdString();
            // The box names the file whole, as the disk does.
            EXPECT_TRUE(answers.texts[0].endsWith(index)) << answers.texts[0].toStdString();
        }
        form.reset();
        TearDown();
    }
}

TEST_F(ZelWindowTest, AddressListEditsAreSentAsTheirDifferences)
{
    Open(7);
    Choose("Blacklist");
    ASSERT_EQ(form->ShownListKind(), 1);
    // The count of rows is traced through the test: 2 at first, 3 with dns, still 3 after dns
    // again, 4 with the pair monitor and dns, and 3 once scanner is removed.
    ASSERT_EQ(form->vstAddressList->topLevelItemCount(), 2) << "attacker once, scanner with the peer any";
    EXPECT_EQ(form->panBlacklistCount->text(), "2 item(s)");

    // A host with the peer any; the same pair again keeps one entry.
    NextChoice({Object("dns")});
    form->bHostForAddressListClick();
    // A host alone is a complete entry, since a missing peer means any; that is why the button is
    // enabled already.
    EXPECT_TRUE(form->bAddrListAdd->isEnabled());
    form->bAddrListAddClick();
    form->bAddrListAddClick();
    // A peer chosen while a host is chosen adds the pair at once.
    NextChoice({Object("monitor")});
    form->bHostForAddressListClick();
    NextChoice({Object("dns")});
    form->bPeerHostForAddressListClick();
    EXPECT_EQ(form->vstAddressList->topLevelItemCount(), 4);
    Picture("zel-blacklist.png");

    // Removing the scanner entry.
    for (int i = 0; i < form->vstAddressList->topLevelItemCount(); ++i)
        form->vstAddressList->topLevelItem(i)->setSelected(form->vstAddressList->topLevelItem(i)->text(0) == "scanner");
    form->bAddrListRemoveClick();
    EXPECT_EQ(form->vstAddressList->topLevelItemCount(), 3);

    ASSERT_TRUE(form->SendConfiguration(form->fraProfiles->CurrentProfile())) << Trace();
    // Removals go before additions, and the comparison is with the list as it was read, so the
    // untouched entry is not sent. An entry whose peer is any is written without Name2.
    EXPECT_THAT(Changes(), ElementsAre("CONFIG ZEL ADDRESSLIST REMOVE Type=BlackList Name1=\"scanner\"",
                                       "CONFIG ZEL ADDRESSLIST ADD Type=BlackList Name1=\"dns\"",
                                       "CONFIG ZEL ADDRESSLIST ADD Type=BlackList Name1=\"monitor\" Name2=\"dns\"",
                                       "CONFIG ZEL ACTIVATE"));
}

TEST_F(ZelWindowTest, ManyHostsAreAddedInOneBatch)
{
    Open(7);
    Choose("Whitelist");
    EXPECT_FALSE(form->panBypassWarning->isHidden());
    NextChoice({Object("attacker"), Object("scanner"), Object("dns")});
    form->bAddMultiHostsClick();
    EXPECT_EQ(form->vstAddressList->topLevelItemCount(), 4);
    // The progress panel has to be hidden again when the handler returns; if it stayed, the user
    // would take the batch for unfinished.
    EXPECT_TRUE(form->panWorkInProgress->isHidden());
}

TEST_F(ZelWindowTest, ProbesExportedImportBackTheSame)
{
    Open(7);
    Choose("Probe");
    Picture("zel-probes.png");
    const std::vector<std::string> before = ProbeRows();
    // Each row reads state, port, protocol, category and message, so the comparison after the
    // import covers all five columns.
    ASSERT_THAT(before, ElementsAre("0|53|UDP|Information|dns probe", "1|80|TCP|Exploit|web probe",
                                    "1|8080|TCP|Exploit|proxy probe"))
        << "sorted by port";
    QTemporaryDir folder;
    const TPath path = QStringToPath(folder.filePath("probes_list.txt"));
    TPath offered;
    form->ChooseExportFile = [&](const TPath& name) {
        offered = name;
        return path;
    };
    form->ChooseImportFile = [&] { return path; };
    {
        TMessageBoxAnswers answers;
        form->bExportProbeClick();
        // The row added between export and import makes the two lists differ. Getting the old rows
        // back then proves that an import replaces the list instead of adding to it.
        form->btAddPortProbeClick();
        form->bImportProbeClick();
        EXPECT_THAT(Texts(answers), ElementsAre("Export probes successful.", "Import probes successful."));
    }
    EXPECT_EQ(offered, TPath("probes_list.txt"));
    EXPECT_EQ(ProbeRows(), before);
}

TEST_F(ZelWindowTest, AnExportFileHeldByAnotherProgramIsRefusedAndAskedAgain)
{
    Open(7);
    Choose("Probe");
    QTemporaryDir folder;
    const QString held = folder.filePath("held.txt");
    QFile holder(held);
    ASSERT_TRUE(holder.open(QIODevice::WriteOnly));
    // flock() locks belong to the open file, not to the process. The export opens the file anew,
    // so it meets this lock as if another program held it, although both run in the same process.
    ASSERT_EQ(flock(holder.handle(), LOCK_EX | LOCK_NB), 0);
    const TPath free = QStringToPath(folder.filePath("probes_list.txt"));
    std::vector<TPath> offered = {QStringToPath(held), free};
    // Each call hands out the next name: first the held file, then the free one. An empty list
    // afterwards shows that the user was asked exactly twice.
    form->ChooseExportFile = [&](const TPath&) {
        const TPath file = offered.front();
        offered.erase(offered.begin());
        return file;
    };
    TMessageBoxAnswers answers;
    form->bExportProbeClick();
    EXPECT_THAT(Texts(answers), ElementsAre(AnsiToQString("File " + PathToAnsi(QStringToPath(held))
                                                          + " is readonly or locked by another application.")
                                                .toStdString(),
                                            "Export probes successful."));
    EXPECT_TRUE(offered.empty()) << "asked again after the refusal";
    EXPECT_TRUE(QFile::exists(PathToQString(free)));
    // The lock has to be tested before anything is written or cut short, or the other program's
    // file would already be damaged when the refusal is shown.
    EXPECT_EQ(holder.size(), 0) << "the held file is left alone";
}

TEST_F(ZelWindowTest, ImportedLinesThatFailTheirChecksAreListed)
{
    Open(7);
    QTemporaryDir folder;
    QFile file(folder.filePath("probes.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The first line is valid, the second has a word where the port belongs, and the third has an
    // empty message. Lines are counted from 1, so the box has to name 2 and 3.
    file.write("1\t25\tTCP\tRelaying\tsmtp relay\r\n1\tpop\tTCP\tMisc\tbad port\r\n0\t69\tUDP\tWorm\t\r\n");
    file.close();
    form->ChooseImportFile = [&] { return QStringToPath(folder.filePath("probes.txt")); };
    TMessageBoxAnswers answers;
    form->bImportProbeClick();
    EXPECT_THAT(Texts(answers), ElementsAre(HasSubstr("Some probes was not load correctly!")));
    EXPECT_THAT(Texts(answers).front(), HasSubstr("2, 3"));
    // Bad lines do not stop the import: the good one is taken, and the probes shown before are
    // replaced by it.
    EXPECT_THAT(ProbeRows(), ElementsAre("1|25|TCP|Relaying|smtp relay"));
}

TEST_F(ZelWindowTest, TheProbeLimitIsCheckedBeforeAnythingIsSent)
{
    struct Case {
        int probes;
        bool accepted;
    };
    // The limit itself is still accepted: 1024 probes go through and 1025 do not.
    for (const Case c : {Case{1024, true}, Case{1025, false}}) {
        SCOPED_TRACE(c.probes);
        Open(7);
        // The rename is the first step of the sending. Leaving one pending shows whether the limit
        // is checked ahead of every step or just before the probes.
        form->fraProfiles->ediProfileName->setText("renamed");
        form->fraProfiles->ediProfileNameChange();
        form->grZel->clear();
        for (int i = 0; i < c.probes; ++i) {
            // The ports run from 1 to the number of probes, so no two rows share port and protocol
            // and the check for duplicates cannot be what refuses the list.
            auto* row = new QTreeWidgetItem(form->grZel, {"1", QString::number(i + 1), "TCP", "Misc", "probe"});
            row->setFlags(row->flags() | Qt::ItemIsEditable);
        }
        TMessageBoxAnswers answers;
        EXPECT_EQ(form->SendConfiguration(form->fraProfiles->CurrentProfile()), c.accepted) << Trace();
        if (c.accepted) {
            EXPECT_THAT(Changes(), Contains(HasSubstr("RENAME")));
        } else {
            EXPECT_THAT(Texts(answers), ElementsAre(HasSubstr("Port probe list can not exceed 1024")));
            EXPECT_THAT(Changes(), IsEmpty()) << "not even the rename";
        }
        form.reset();
        TearDown();
    }
}

TEST_F(ZelWindowTest, SendChecksSendsActivatesThenRestarts)
{
    Open(7);
    form->fraProfiles->ediProfileName->setText("perimeter");
    form->fraProfiles->ediProfileNameChange();
    Choose("Web attacks");
    SelectAlarms({1207});
    form->SetSelectedAction(0);
    // Going from the alarms to the address lists does not send or drop the alarm edit, unlike a
    // change of classification. It stays pending and goes out below, after the rename.
    Choose("Blacklist");
    NextChoice({Object("dns")});
    form->bHostForAddressListClick();
    form->bAddrListAddClick();
    Choose("Probe");
    // Row 1 is the probe for port 80, whose state goes from 1 to 0.
    form->grZel->topLevelItem(1)->setText(pcState, "0");
    form->cbDataTracking->setChecked(false);

    // The collector answers the restart question with yes. The question comes because data
    // tracking was changed; the other edits do not need a restart.
    TMessageBoxAnswers answers;
    form->bOKClick();
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_THAT(Texts(answers), ElementsAre(HasSubstr("You have changed the state for data tracking")));
    const std::vector<std::string> sent = Changes();
    // The order counts: name, alarms, address lists, settings, probes and the activation last, so
    // that it covers everything sent before it.
    EXPECT_THAT(sent, ElementsAre(HasSubstr("CONFIG ZEL RENAME"), HasSubstr("CONFIG ZEL ALARM MODIFY ID=1207"),
                                  "CONFIG ZEL ADDRESSLIST ADD Type=BlackList Name1=\"dns\"",
                                  HasSubstr("CONFIG ZEL INIT DataTracking=0"),
                                  HasSubstr("CONFIG ZEL PROBE MODIFY"), "CONFIG ZEL ACTIVATE"));
    // rebootAfter holds how many commands had been received when the restart was made. If it
    // equals the total, nothing was sent after the restart, not even the activation.
    EXPECT_EQ(rebootAfter, Received().size()) << "the restart comes after the activation";
    EXPECT_TRUE(form->RebootDone());
}

TEST_F(ZelWindowTest, ARefusedStepStopsTheSendingAndKeepsTheWindowOpenWithItsEdits)
{
    // Each case pairs the command to be refused with an edit for a later step. Without that second
    // edit, the absence of the later command would prove nothing. The cases follow the order of
    // sending; for the plug-ins, the later step is the activation itself.
    struct Case {
        const char* step;
        const char* refused; // the command's words
        std::function<void(TforZelConfiguration&)> edit;
        const char* notSent; // a later step's command that must not follow
    };
    const Case cases[] = {
        { "rename", "CONFIG ZEL RENAME",
          [](TforZelConfiguration& f) {
              f.fraProfiles->ediProfileName->setText("perimeter");
              f.fraProfiles->ediProfileNameChange();
              // The probe's new state is the later edit here and in the next three cases, as
              // probes are sent after the name, the alarms, the lists and the settings.
              f.grZel->topLevelItem(1)->setText(pcState, "0");
          },
          "CONFIG ZEL PROBE" },
        { "alarm", "CONFIG ZEL ALARM MODIFY",
          [this](TforZelConfiguration& f) {
              Choose("Web attacks");
              SelectAlarms({1207});
              f.SetSelectedAction(0);
              f.grZel->topLevelItem(1)->setText(pcState, "0");
          },
          "CONFIG ZEL PROBE" },
        { "address list", "CONFIG ZEL ADDRESSLIST ADD",
          [this](TforZelConfiguration& f) {
              Choose("Blacklist");
              NextChoice({Object("dns")});
              f.bHostForAddressListClick();
              f.bAddrListAddClick();
              f.grZel->topLevelItem(1)->setText(pcState, "0");
          },
          "CONFIG ZEL PROBE" },
        { "settings", "CONFIG ZEL NAT",
          [](TforZelConfiguration& f) {
              f.neTranslationTimeout->setValue(20);
              f.grZel->topLevelItem(1)->setText(pcState, "0");
          },
          "CONFIG ZEL PROBE" },
        { "probe", "CONFIG ZEL PROBE MODIFY",
          [](TforZelConfiguration& f) {
              f.grZel->topLevelItem(1)->setText(pcState, "0");
              // The plug-in's state is flipped directly in the configuration the window holds,
              // without going through its page. The sending compares that configuration with its
              // reference, so this counts as an edit.
              TPluginProperty* http = f.Config().Plugins.Find("HTTP");
              http->State = !http->State;
          },
          "CONFIG ZEL PLUGIN" },
        { "plug-in", "CONFIG ZEL PLUGIN HTTP",
          [](TforZelConfiguration& f) {
              TPluginProperty* http = f.Config().Plugins.Find("HTTP");
              http->State = !http->State;
          },
          "CONFIG ZEL ACTIVATE" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        // The refusal has to be in place before Open(), which starts the appliance with it. The
        // step is recognised by the words of its command.
        refusalsText = std::string("[refuse step]\nwords=") + c.refused + "\n";
        // A fatal failure inside Open() returns from Open() alone. This wrapper ends the test too,
        // so the lines below do not use a window that was never built.
        ASSERT_NO_FATAL_FAILURE(Open(7));
        session->EnableErrorMessages(true); // as the session pool leaves a session
        c.edit(*form);
        // Boxes from the opening are dropped, so that the count of exactly one below belongs to
        // the refused step.
        ui.boxes.clear();
        form->bOKClick();
        const std::vector<std::string> sent = Changes();
        EXPECT_THAT(sent, Contains(HasSubstr(c.refused)));
        EXPECT_THAT(sent, Not(Contains(HasSubstr(c.notSent))));
        EXPECT_THAT(sent, Not(Contains("CONFIG ZEL ACTIVATE")));
        EXPECT_NE(form->result(), QDialog::Accepted);
        EXPECT_TRUE(form->isVisible());
        // The button must be usable again after a failure, so the user can send once more without
        // reopening the window.
        EXPECT_TRUE(form->bOK->isEnabled());
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_THAT(ui.boxes[0].text, HasSubstr("Refused on demand"));
        bool modified = false;
        form->IsModified(modified);
        // A profile keeps a modified state of its own, apart from what IsModified() reports, so
        // pending edits may show in either place.
        EXPECT_TRUE(modified || form->fraProfiles->CurrentProfile()->IsModified()) << "the edits stay pending";
        form.reset();
        TearDown();
    }
}

TEST_F(ZelWindowTest, ASecondSendWhileTheFirstWaitsIsRefused)
{
    Open(7);
    // Changing data tracking brings up the restart question. That modal box holds the first send
    // open, with events still running, and so gives a second send the chance to start.
    form->cbDataTracking->setChecked(false);
    // It starts as true, so the test also fails if the question never comes and the handler never
    // runs.
    bool second = true;
    AnswerNextModal([&](QWidget* modal) {
        second = form->SendConfiguration(form->fraProfiles->CurrentProfile());
        static_cast<TForZelMessageDlg*>(modal)->BitNo->click();
    });
    // Declining the restart is not a failed send: the outer call returns true, and a rebootAfter
    // of 0 shows that no restart was made.
    EXPECT_TRUE(form->SendConfiguration(form->fraProfiles->CurrentProfile()))
        << "the settings went and were activated; the restart was declined";
    EXPECT_FALSE(second);
    EXPECT_EQ(rebootAfter, 0u);
}

TEST_F(ZelWindowTest, CancelAfterAnEditAsksBeforeTheEditsAreLost)
{
    Open(7);
    Choose("Probe");
    form->grZel->topLevelItem(0)->setText(pcMsg, "changed");
    // The answer prepared here is No. The closing has to be given up and the edit kept.
    TMessageBoxAnswers answers(false);
    form->bCancel->click();
    Settle();
    EXPECT_THAT(Texts(answers), ElementsAre(HasSubstr("You will lose your modifications")));
    EXPECT_TRUE(form->isVisible()) << "No keeps the window open";
}

TEST_F(ZelWindowTest, BrowsingThePagesIsNoEdit)
{
    Open(7);
    // Filling the controls of a page can set off the same signals as a user's edit. The list mixes
    // group nodes and leaves, and after each one the configuration must still equal what was read.
    for (const char* page : {"Alarms", "Probe", "Web attacks", "Blacklist", "Plugins", "HTTP", "Connections"}) {
        SCOPED_TRACE(page);
        Choose(page);
        // It starts as true, so the check passes only if IsModified() really writes false.
        bool modified = true;
        form->IsModified(modified);
        EXPECT_FALSE(modified);
    }
    TMessageBoxAnswers answers;
    form->bCancel->click();
    Settle();
    EXPECT_THAT(Texts(answers), IsEmpty()) << "nothing to lose";
    EXPECT_FALSE(form->isVisible());
}

// Alarms and address lists are read when their pages are first needed. If such a read copied the
// whole configuration into the reference, the plug-in flipped before it would look unchanged and
// would never be sent.
TEST_F(ZelWindowTest, EditsMadeBeforeALaterReadStillCount)
{
    Open(7);
    TPluginProperty* http = form->Config().Plugins.Find("HTTP");
    ASSERT_NE(http, nullptr);
    http->State = !http->State;
    Choose("Web attacks");
    Choose("Blacklist");
    EXPECT_FALSE(form->Config().Plugins.Equals(form->Command().Reference.Plugins))
        << "reading alarms and a list leaves the plugins' reference alone";
}

TEST_F(ZelWindowTest, SettingsPagesShowMinutesAndSendWhatChanged)
{
    Open(7);
    // The page shows minutes while the appliance counts seconds: 900 / 60 = 15 here, and 20
    // minutes go back as 20 * 60 = 1200 below.
    EXPECT_EQ(form->neTranslationTimeout->value(), 15) << "900 seconds";
    EXPECT_EQ(form->neFlushTimeOut->value(), 1) << "60 seconds";
    EXPECT_FALSE(form->cbEnableMssLimit->isChecked()) << "no limit";
    EXPECT_FALSE(form->NeMssLimit->isEnabled());
    // With no limit set, the disabled field still holds 1400, so ticking the box offers a usable
    // value at once.
    EXPECT_EQ(form->NeMssLimit->value(), 1400);
    EXPECT_FALSE(form->gbFragmentState->isChecked());
    EXPECT_FALSE(form->neFragLimit->isEnabled());
    EXPECT_EQ(form->neFragLimit->value(), 200);
    EXPECT_EQ(form->lblPpsval->text(), "12 port/s");
    EXPECT_TRUE(form->cbDataTracking->isChecked());
    EXPECT_FALSE(form->cbPatternMatching->isChecked());
    Choose("Connections");
    Picture("zel-connections.png");

    form->cbEnableMssLimit->click();
    EXPECT_TRUE(form->NeMssLimit->isEnabled());
    EXPECT_EQ(form->NeMssLimit->value(), 1400);
    form->neFlushTimeOut->setValue(3);
    form->neTranslationTimeout->setValue(20);
    // Values beyond their bounds are not taken.
    form->neSYNTimeOut->setValue(500);
    // A spin box pulls a value to its nearest bound: 20 becomes 140 here, as 500 became 60 above.
    // The sent command carries these bounded values.
    form->NeMssLimit->setValue(20);
    EXPECT_EQ(form->neSYNTimeOut->value(), 60);
    EXPECT_EQ(form->NeMssLimit->value(), 140);
    ASSERT_TRUE(form->SendConfiguration(form->fraProfiles->CurrentProfile())) << Trace();
    const std::vector<std::string> sent = Changes();
    // Three commands are expected because the changed connection settings share one CONN command,
    // with the flush time of 3 minutes as PurgeTimeout=180. The translation time follows in its
    // own command, then the activation.
    ASSERT_EQ(sent.size(), 3u) << testing::PrintToString(sent);
    EXPECT_THAT(sent[0], HasSubstr("CONFIG ZEL CONN"));
    for (const char* pair : {"SYNTimeout=60", "PurgeTimeout=180", "MSSLimit=140"})
        EXPECT_THAT(sent[0], HasSubstr(pair));
    EXPECT_THAT(sent[1], HasSubstr("NatExpire=1200"));
    EXPECT_EQ(sent[2], "CONFIG ZEL ACTIVATE");
}

TEST_F(ZelWindowTest, GlobalSettingsAreEditedWithTheFirstProfileOnly)
{
    struct Case {
        int32_t profile;
        bool global;
    };
    for (const Case c : {Case{0, true}, Case{1, false}}) {
        SCOPED_TRACE(c.profile);
        Open(7, {}, c.profile);
        // isEnabled() is also false when a parent is disabled, so it does not matter whether the
        // window disables a control or the page around it. For the address lists and the probes
        // the page itself is checked.
        for (QWidget* global : std::initializer_list<QWidget*>{form->cbReload, form->cbHalfOpen, form->neFlushTimeOut,
                                                               form->gbFragmentState, form->cbDataTracking,
                                                               form->neTranslationTimeout, form->tbPortScan,
                                                               form->tsAddressList, form->TsPortProbe})
            EXPECT_EQ(global->isEnabled(), c.global) << global->objectName().toStdString();
        // These settings belong to each profile and stay editable in both rounds. For the MSS
        // limit the parent is checked, because the field itself is disabled as long as no limit is
        // set.
        for (QWidget* own : std::initializer_list<QWidget*>{form->neTCPConnectionTimeout, form->neSYNTimeOut,
                                                            form->NeMssLimit->parentWidget(), form->cbRewrite,
                                                            form->cbAdvancedTCPProtection, form->cxAlarm})
            EXPECT_TRUE(own->isEnabled()) << own->objectName().toStdString();
        form.reset();
        TearDown();
    }
}

TEST_F(ZelWindowTest, OlderVersionsHideTheSettingsTheyLack)
{
    struct Case {
        int version;
        bool advanced, smallWindow, natOrder;
    };
    const Case cases[] = {{1, false, false, false}, {5, true, false, true}, {7, true, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        Open(c.version);
        // The advanced tab is missing in version 1 alone, while the small window and the advanced
        // TCP protection need version 7.
        EXPECT_EQ(form->pcConnections->isTabVisible(1), c.advanced);
        // isHidden() tells whether the control itself was hidden. isVisible() would not do, as it
        // is false for every control on a page that is not on show.
        EXPECT_EQ(!form->cbPatternMatching->isHidden(), c.version != 1);
        EXPECT_EQ(!form->neTCPSmallWindow->isHidden(), c.smallWindow);
        EXPECT_EQ(!form->cbAdvancedTCPProtection->isHidden(), c.smallWindow);
        EXPECT_EQ(!form->cbNatOrder->isHidden(), c.natOrder);
        form.reset();
        TearDown();
    }
}

} // namespace

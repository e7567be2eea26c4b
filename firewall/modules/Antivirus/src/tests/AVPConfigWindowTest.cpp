// The older engine's window on the emulator: the settings shown (passwords
// masked whatever their length), Send without change, the changed parts
// sent, the server checks, a running update followed to its end by the
// timer with the edits kept and sent afterwards, the server cells edited in
// place or chosen by a double-click, the message edits' refused characters,
// a timer tick skipped while a command waits, the logo's link, and a
// read-only session.
// With AV_PICTURES set, the pages are saved there (scripts/render.sh antivirus).

#include "firewall/modules/Antivirus/src/FAVPConfig.h"
#include "firewall/modules/Antivirus/src/ZELFlashLabel.h"
#include "firewall/modules/Antivirus/src/tests/AntivirusFixture.h"

#include "commonlib/ZelConfig.h"
#include "compo/ZelMessageDlg.h"
#include "compo/tests/MessageBoxAnswers.h"
#include "compo/tests/TestApp.h"
#include "tests/support/RunUntil.h"
#include "tests/support/StandInOpener.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest/QTest>

#include <cstdlib>
#include <functional>
#include <regex>

namespace {

// The question, then the warning that the appliance's SMTP proxy is off.
const std::vector<QString> kSendBoxes = {"Send this configuration to the Firewall ?",
                                         "SMTP proxy is disable. The antivirus could not analyse e-mails."};

// Drives the form the way a user would and checks it against the commands the emulated appliance
// received. A test opens the form through Open or OpenForm, edits its widgets, calls Send, and
// compares the returned message boxes and the lines from Sent with what it expects. The form works
// on the session made by the base class, so the appliance has to be started before the form is set
// up.
class AVPConfigWindowTest : public avtest::AntivirusTest {
protected:
    void Open(const std::string& avp = avtest::kAvp)
    {
        TestApp();
        StartAntivirusAppliance(9, avp.c_str());
        OpenForm();
    }
    // Kept apart from Open so that a test with an appliance of its own, delayed or read-only, can
    // start that first and then get the same form.
    void OpenForm()
    {
        form = std::make_unique<TforAVPConfiguration>();
        // Stands in for the host choice. An empty chosenHost answers false, as a cancelled choice
        // would; tests change chosenHost before they click.
        form->SelectHost = [this](std::string& host) {
            host = chosenHost;
            return !host.empty();
        };
        form->SelectService = [](std::string& service) {
            service = "ftp";
            return true;
        };
        // Counts its calls, so a test can tell a password that was asked for from one that merely
        // shows the same mask.
        form->AskPassword = [this](std::string& password) {
            ++passwordsAsked;
            password = "n3wpass";
            return true;
        };
        // The three callbacks are in place before Setup and show, so nothing the form does from
        // here on can find them unset.
        form->Setup(session.get());
        form->show();
        sessiontest::RunEvents(30);
        // Throws away the lines that opening the form caused; the next Sent() then holds just what
        // the test itself provoked.
        Sent();
    }
    void TearDown() override
    {
        // The form was given the session as a bare pointer, so it goes before the base class ends
        // that session. Tests that loop call TearDown themselves and the framework calls it once
        // more at the end; resetting an empty pointer does nothing.
        form.reset();
        AntivirusTest::TearDown();
    }
    std::vector<QString> Send(bool yes = true)
    {
        // Must exist before the click, because the boxes open and are answered while click() runs.
        // Each gets the same answer, and the texts are returned in the order in which the boxes
        // appeared.
        TMessageBoxAnswers answers(yes);
        form->bOK->click();
        return answers.texts;
    }
    // The row has to exist: topLevelItem gives null outside the list, and that is dereferenced
    // here. Tests check the row count first where it is in doubt.
    QString Cell(int row, int column) const { return form->vstServers->topLevelItem(row)->text(column); }
    // The picture of a row's "Anonymous user" cell: 0 anonymous, 1 with credentials, -1 none of them.
    int Anonymity(int row) const
    {
        // The cell's icon is compared as pixels, because an icon carries no number to ask for.
        // Images of different size or format count as unequal, hence the conversion to the shown
        // format below; a cell without an icon gives a null image and ends at -1.
        const QImage shown = form->vstServers->topLevelItem(row)->icon(3).pixmap(16, 16).toImage();
        for (size_t i = 0; i < form->ilServers.size(); ++i)
            if (!shown.isNull() && shown == form->ilServers[i].toImage().convertToFormat(shown.format()))
                return int(i);
        return -1;
    }
    void Picture(const char* name)
    {
        if (const char* folder = std::getenv("AV_PICTURES")) {
            // Lets pending layout and paint events run, so the picture shows the page just
            // selected. The assertion after it leaves this helper only; the calling test goes on,
            // marked as failed.
            sessiontest::RunEvents(30);
            ASSERT_TRUE(form->grab().save(QDir(folder).filePath(name), "PNG"));
        }
    }

    std::unique_ptr<TforAVPConfiguration> form;
    std::string chosenHost = "updates2.example.net";
    int passwordsAsked = 0;
};

// Reads the widgets against kAvp. The mask is the point to keep: "s3cr3t" has six characters but
// shows eight stars, so the length is not given away, while a server without a password shows an
// empty cell.
TEST_F(AVPConfigWindowTest, ShowsTheSettingsWithFixedLengthPasswordMasks)
{
    // Dates in the user's default form, here a French user's.
    const avtest::TUserLocale french(QLocale(QLocale::French, QLocale::France));
    Open();
    EXPECT_TRUE(form->cbEnabled->isChecked());
    EXPECT_FALSE(form->cbPassOnFailed->isChecked());
    EXPECT_TRUE(form->cbPacked->isChecked());
    EXPECT_FALSE(form->cbArchives->isChecked());
    // DateUpd=2026-12-20 03:30:00 written in the French order, day first, without a change of the
    // hour.
    EXPECT_EQ(form->labLastSuccess->text(), "20/12/2026 03:30:00");
    EXPECT_EQ(form->labLastStatus->text(), "Antiviral db update success");
    ASSERT_EQ(form->vstServers->topLevelItemCount(), 3);
    EXPECT_EQ(Cell(1, 0), "mirror.example.net");
    EXPECT_EQ(Cell(1, 2), "FTP");
    EXPECT_EQ(Cell(1, 4), "bob");
    EXPECT_EQ(Cell(1, 5), "********");
    EXPECT_EQ(Cell(0, 5), "");
    // An assertion, not an expectation, since the next line indexes both pictures. If they were
    // alike, Anonymity would answer 0 for either kind of server and the checks below would prove
    // nothing.
    ASSERT_EQ(form->ilServers.size(), 2u);
    EXPECT_NE(form->ilServers[0].toImage(), form->ilServers[1].toImage()) << "two different pictures";
    EXPECT_EQ(Anonymity(0), 0);
    EXPECT_EQ(Anonymity(1), 1);
    EXPECT_EQ(Cell(1, 3), "") << "the picture alone";
    EXPECT_TRUE(form->cbSchedule->isChecked());
    EXPECT_EQ(form->cbFrequency->currentText(), "Weekly");
    EXPECT_EQ(form->cbDay->currentText(), "Tuesday");
    EXPECT_EQ(form->edHour->value(), 3);
    EXPECT_EQ(form->edMinute->value(), 30);
    EXPECT_TRUE(form->mReport->toPlainText().contains("Virus database updated"));
    EXPECT_EQ(form->edSmtpCode->value(), 550);
    EXPECT_EQ(form->edPop3Message->text(), "A virus was removed");
    EXPECT_EQ(form->bOK->text(), "&Send");
    const char* pages[] = {"avp-global.png", "avp-file.png", "avp-update.png", "avp-servers.png",
                           "avp-schedule.png", "avp-report.png", "avp-advanced.png"};
    // The file names follow the order of the form's pages, 0 to 6. Each page is selected even when
    // no pictures are wanted, so the loop also shows that all seven can be opened.
    for (int page = 0; page < 7; ++page) {
        form->SelectRubric(page);
        Picture(pages[page]);
    }
}

// An untouched form closes without a question. The result mrAbort tells this apart from a
// configuration that was really sent, which gives mrOk.
TEST_F(AVPConfigWindowTest, SendWithoutChangeClosesAndSendsNothing)
{
    Open();
    EXPECT_EQ(Send(), std::vector<QString>{});
    EXPECT_EQ(form->result(), mrAbort);
    EXPECT_EQ(Sent(), std::vector<std::string>{});
}

TEST_F(AVPConfigWindowTest, SendCarriesTheChangedParts)
{
    struct Case {
        const char* what;
        std::function<void(TforAVPConfiguration&)> edit;
        std::vector<std::string> sent;
    };
    // A command carries all of its values though one changed: ticking archives also sends packed
    // and SelfExtArchives as they stood. Each list ends with ACTIVATE.
    const Case cases[] = {
        {"a file kind", [](TforAVPConfiguration& f) { f.cbArchives->setChecked(true); },
         {"CONFIG AVP FILES packed=on Archives=on SelfExtArchives=on", "CONFIG AVP ACTIVATE"}},
        {"a blank message becomes the default one",
         [](TforAVPConfiguration& f) { f.edPop3Message->setText("   "); },
         {"CONFIG AVP SERVICES service=pop3 MailAdvisory=\"Virus detected.\"", "CONFIG AVP ACTIVATE"}},
        {"a monthly schedule",
         [](TforAVPConfiguration& f) {
             // Index 3 is the monthly entry. The minute is left alone, so hour 4 joins the 30 of
             // time=03:30:00 and gives time=04:30; mday is sent and the weekday is not.
             f.cbFrequency->setCurrentIndex(3);
             f.edMonthDay->setValue(15);
             f.edHour->setValue(4);
         },
         {"CONFIG AVP SCHEDULE state=on freq=monthly time=04:30 mday=15", "CONFIG AVP ACTIVATE"}},
        {"the last server removed",
         [](TforAVPConfiguration& f) {
             // Remove works on the current row, so the row is made current first.
             f.vstServers->setCurrentItem(f.vstServers->topLevelItem(2));
             f.bRemove->click();
         },
         {"CONFIG AVP SERVER DEL proto=\"HTTPS\" host=\"backup.example.net\" port=\"https\"", "CONFIG AVP ACTIVATE"}},
    };
    // Each case gets a new appliance and a new form. Without the TearDown at the end of the loop,
    // one case's changes would be the next one's starting point.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open();
        c.edit(*form);
        EXPECT_EQ(Send(), kSendBoxes);
        EXPECT_EQ(form->result(), mrOk);
        EXPECT_EQ(Sent(), c.sent);
        TearDown();
    }
}

TEST_F(AVPConfigWindowTest, SendChecksTheServers)
{
    Open();
    form->vstServers->setCurrentItem(form->vstServers->topLevelItem(1));
    // Moves the mirror from row 1 to row 0, which puts the duplicate added below at row 3, far
    // from its twin.
    form->bUp->click();
    EXPECT_EQ(Cell(0, 0), "mirror.example.net");
    // Add does not look for duplicates; Send does.
    chosenHost = "mirror.example.net";
    form->bAdd->click();
    ASSERT_EQ(form->vstServers->topLevelItemCount(), 4);
    EXPECT_EQ(Cell(3, 2), "FTP");
    // The check comes before the question: the duplicate's message is the only box, the form stays
    // open with the later of the two rows selected, and even the valid reorder is not sent.
    EXPECT_EQ(Send(), std::vector<QString>{"The same entry was found twice."});
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->vstServers->currentItem(), form->vstServers->topLevelItem(3));
    EXPECT_EQ(Sent(), std::vector<std::string>{});
}

TEST_F(AVPConfigWindowTest, AddStopsAtTenServers)
{
    Open();
    // Three servers from the settings and seven added make ten, where the button is disabled. The
    // hosts differ from one another, so the limit is the only thing tested.
    for (int i = 0; i < 7; ++i) {
        chosenHost = "update" + std::to_string(i) + ".example.net";
        form->bAdd->click();
    }
    EXPECT_EQ(form->vstServers->topLevelItemCount(), 10);
    EXPECT_FALSE(form->bAdd->isEnabled());
}

TEST_F(AVPConfigWindowTest, UpdateNowIsFollowedToItsEndAndEditsMadeMeanwhileAreSent)
{
    Open();
    form->bUpdateNow->click();
    // The form asks for the current state before it starts an update, which is how it notices one
    // that is already running.
    EXPECT_EQ(Sent(), (std::vector<std::string>{"CONFIG AVP SHOW", "CONFIG AVP UPDATE force=off replaceall=off"}));
    EXPECT_TRUE(form->labBDStatus->Flash());
    EXPECT_TRUE(form->labBigStatus->Flash());
    EXPECT_EQ(form->labBigStatus->text(), "Viral database update process is running on the firewall...");
    EXPECT_TRUE(form->timAVPUpdateState.isActive());
    form->SelectRubric(2);
    Picture("avp-update-running.png");
    // A server removed while the update runs.
    form->vstServers->setCurrentItem(form->vstServers->topLevelItem(2));
    form->bRemove->click();
    // Ticks are called directly, so the test does not wait for the timer. The limit of five makes
    // an update that never ends a failed check instead of an endless loop.
    for (int tick = 0; tick < 5 && form->timAVPUpdateState.isActive(); ++tick)
        form->TimerTick();
    EXPECT_FALSE(form->timAVPUpdateState.isActive());
    EXPECT_FALSE(form->labBDStatus->Flash());
    EXPECT_EQ(form->labBigStatus->text(), "");
    EXPECT_EQ(form->labLastStatus->text(), "Antiviral db update success");
    EXPECT_TRUE(form->mReport->toPlainText().startsWith("Update started"));
    // Drops the lines of the ticks, so that what follows is the Send alone. The removal made
    // during the update must still be in it, although the ticks have read the settings again.
    Sent();
    EXPECT_EQ(Send(), kSendBoxes);
    EXPECT_EQ(Sent(), (std::vector<std::string>{"CONFIG AVP SERVER DEL proto=\"HTTPS\" host=\"backup.example.net\" port=\"https\"", "CONFIG AVP ACTIVATE"}));
}

TEST_F(AVPConfigWindowTest, ATimerTickWhileACommandWaitsIsSkipped)
{
    TestApp();
    StartApplianceWithAreas(9, {{"avp.txt", avtest::kAvp}, {"antivirus.txt", avtest::kEngines}},
                            [](appliance::Config& c) {
                                // Holds back the answer to SHOW, the first command of "Update
                                // now". The timer set to 50 ms below falls into that wait.
                                c.faults = {{"CONFIG AVP SHOW", appliance::FaultKind::Delay, 400}};
                            });
    OpenForm();
    // The tick comes while "Update now" waits for its answer.
    bool ticked = false;
    QTimer::singleShot(50, form.get(), [&] {
        form->TimerTick();
        ticked = true;
    });
    form->bUpdateNow->click();
    // No events are run between the click and this check, so a true value proves that the tick
    // came inside the click. The single SHOW in the next line then proves that the tick sent
    // nothing.
    EXPECT_TRUE(ticked);
    EXPECT_EQ(Sent(), (std::vector<std::string>{"CONFIG AVP SHOW", "CONFIG AVP UPDATE force=off replaceall=off"}));
}

TEST_F(AVPConfigWindowTest, UpdateNowWhileOneRunsAsksFirst)
{
    // Makes the appliance report a running update from the start, so the status flashes as soon as
    // the form is open.
    Open(std::regex_replace(avtest::kAvp, std::regex("GetBaselock=0"), "GetBaselock=1\nupdateleft=5"));
    EXPECT_TRUE(form->labBDStatus->Flash());
    // Answers no: the state is asked for, but no UPDATE line follows.
    TMessageBoxAnswers answers(false);
    form->bUpdateNow->click();
    EXPECT_EQ(answers.texts, std::vector<QString>{"Database is currently updating. Do you want to cancel current update?"});
    EXPECT_EQ(Sent(), std::vector<std::string>{"CONFIG AVP SHOW"});
}

TEST_F(AVPConfigWindowTest, ServerCellsAreEditedInPlaceOrChosen)
{
    enum { colHost, colService, colProtocol, colAnonymous, colUser, colPassword, colPath };
    // Types text into the cell's editor and ends the edit.
    const auto type = [](TforAVPConfiguration& f, const char* text) {
        // An open cell editor is a child of the list's viewport and has the focus, so this finds
        // it without knowing its type; null means that no editor is open.
        QWidget* editor = f.vstServers->viewport()->focusWidget();
        ASSERT_NE(editor, nullptr) << "an editor is open";
        if (auto* list = qobject_cast<QComboBox*>(editor))
            list->setCurrentText(text);
        else if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
            edit->clear();
            // Typed as key events, because text set from code would pass by the filter that drops
            // refused characters: "al!ice" must arrive as "alice".
            QTest::keyClicks(edit, text);
        }
        QTest::keyClick(editor, Qt::Key_Return);
        sessiontest::RunEvents(20);   // the edit ends after the key
    };
    struct Case {
        const char* what;
        int row, column;
        bool doubleClick;
        const char* typed;   // none: no editor
        QString shown;
        std::vector<std::string> sent;
    };
    // A changed server is deleted and added again. The new one lands at the end, index 2 once the
    // mirror is gone, and MOVE brings it back to position 1. An empty list of lines means that
    // sending is not tried in that case, not that nothing would be sent.
    const Case cases[] = {
        {"protocol", 1, colProtocol, false, "HTTP", "HTTP",
         {"CONFIG AVP SERVER DEL proto=\"FTP\" host=\"mirror.example.net\" port=\"ftp\"",
          "CONFIG AVP SERVER ADD proto=\"HTTP\" host=\"mirror.example.net\" path=\"/pub/av\" port=\"ftp\" "
          "user=\"bob\" password=\"s3cr3t\"",
          "CONFIG AVP SERVER MOVE index=2 pos=1", "CONFIG AVP ACTIVATE"}},
        {"path", 1, colPath, false, "/mirror/av", "/mirror/av", {}},
        {"user, a refused character dropped", 1, colUser, false, "al!ice", "alice", {}},
        {"password, asked", 1, colPassword, false, nullptr, "********",
         {"CONFIG AVP SERVER DEL proto=\"FTP\" host=\"mirror.example.net\" port=\"ftp\"",
          "CONFIG AVP SERVER ADD proto=\"FTP\" host=\"mirror.example.net\" path=\"/pub/av\" port=\"ftp\" "
          "user=\"bob\" password=\"n3wpass\"",
          "CONFIG AVP SERVER MOVE index=2 pos=1", "CONFIG AVP ACTIVATE"}},
        {"host by a double-click", 0, colHost, true, nullptr, "updates2.example.net", {}},
        {"service by a double-click", 2, colService, true, nullptr, "ftp", {}},
        {"no user for an anonymous server", 0, colUser, false, nullptr, "", {}},
        {"anonymity, toggled", 1, colAnonymous, false, nullptr, "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open();
        // The counter belongs to the fixture and TearDown leaves it alone, so it is cleared for
        // each case.
        passwordsAsked = 0;
        QTreeWidgetItem* row = form->vstServers->topLevelItem(c.row);
        form->vstServers->setCurrentItem(row, c.column);
        if (c.doubleClick)
            emit form->vstServers->itemDoubleClicked(row, c.column);
        else
            emit form->vstServers->itemClicked(row, c.column);
        sessiontest::RunEvents(20);
        if (c.column == colProtocol) {
            form->SelectRubric(3);
            Picture("avp-server-protocol-editor.png");
        }
        if (c.typed)
            type(*form, c.typed);
        else
            EXPECT_EQ(form->vstServers->viewport()->focusWidget(), nullptr) << "no editor";
        EXPECT_EQ(Cell(c.row, c.column), c.shown);
        // Looks at the mirror whatever row was edited: clicking its anonymity cell turns 1 into 0,
        // and no other case may touch it.
        EXPECT_EQ(Anonymity(1), c.column == colAnonymous ? 0 : 1);
        EXPECT_EQ(passwordsAsked, c.column == colPassword ? 1 : 0);
        if (!c.sent.empty()) {
            EXPECT_EQ(Send(), kSendBoxes);
            EXPECT_EQ(Sent(), c.sent);
        }
        TearDown();
    }
}

TEST_F(AVPConfigWindowTest, MessagesRefuseTheCharactersOfCommandSyntax)
{
    Open();
    // Both edits drop the brackets, the semicolon and the equals sign while typing and keep the
    // blanks. This is stricter than the command layer, which lets "=" travel inside a quoted
    // message.
    for (QLineEdit* edit : {form->edSmtpMessage, form->edPop3Message}) {
        edit->clear();
        QTest::keyClicks(edit, "Virus (found); mail=kept");
        EXPECT_EQ(edit->text(), "Virus found mailkept");
    }
}

TEST_F(AVPConfigWindowTest, TheLogoHandsTheVendorsSiteOfTheSettingsToTheBrowser)
{
    Open();
    {
        const TStandInOpener opener(0);
        QTest::mouseClick(form->imgLogo, Qt::LeftButton);
        EXPECT_TRUE(opener.Opened(0, 200).empty()) << "no address set: no link";
    }
    // Written after the form was opened and after a first click, so the address has to be looked
    // up at the click, not once at the start.
    TTavrikConfiguration().WriteString("AntivirusVendorSite", "https://av-vendor.example/updates");
    // With status 0 the opener succeeds and no box may appear; with 3 it fails and the form has to
    // say so. The address is handed over in both cases.
    for (const int status : {0, 3}) {
        SCOPED_TRACE(status);
        const TStandInOpener opener(status);
        TMessageBoxAnswers answers;
        QTest::mouseClick(form->imgLogo, Qt::LeftButton);
        EXPECT_EQ(opener.Opened(1), std::vector<std::string>{"https://av-vendor.example/updates"});
        if (status == 0) {
            EXPECT_TRUE(answers.texts.empty());
            continue;
        }
        // No browser came up: said, with the address.
        ASSERT_TRUE(RunUntil([&] { return !answers.texts.empty(); }, 10000));
        EXPECT_TRUE(answers.texts[0].startsWith("No web browser could be started")) << answers.texts[0].toStdString();
        EXPECT_TRUE(answers.texts[0].endsWith("https://av-vendor.example/updates")) << answers.texts[0].toStdString();
    }
    EXPECT_EQ(form->imgLogo->cursor().shape(), Qt::PointingHandCursor);
    // The setting outlives this form, so it is cleared for the tests that follow.
    TTavrikConfiguration().WriteString("AntivirusVendorSite", "");
}

TEST_F(AVPConfigWindowTest, AReadOnlySessionCannotChangeAnything)
{
    TestApp();
    StartApplianceAs(9, {{"avp.txt", avtest::kAvp}}, {}, 0x2);
    OpenForm();
    for (QWidget* control : std::initializer_list<QWidget*>{form->bOK, form->cbEnabled, form->cbPassOnFailed,
                                                            form->gbUpdate, form->cbSchedule, form->bAdd,
                                                            form->bRemove, form->cbPacked, form->edSmtpMessage})
        EXPECT_FALSE(control->isEnabled()) << control->metaObject()->className();
    // Nor a server cell: no editor, no choice, no password asked.
    QTreeWidgetItem* mirror = form->vstServers->topLevelItem(1);
    // Goes through all seven columns with both signals, because a cell may react to a click or to
    // a double-click. The signals are emitted directly, so the handlers themselves have to refuse;
    // disabled buttons would not be enough.
    for (int column = 0; column < 7; ++column) {
        emit form->vstServers->itemClicked(mirror, column);
        emit form->vstServers->itemDoubleClicked(mirror, column);
    }
    EXPECT_EQ(form->vstServers->viewport()->focusWidget(), nullptr);
    EXPECT_EQ(passwordsAsked, 0);
    EXPECT_EQ(Anonymity(1), 1);
    EXPECT_EQ(Cell(1, 0), "mirror.example.net");
}

} // namespace

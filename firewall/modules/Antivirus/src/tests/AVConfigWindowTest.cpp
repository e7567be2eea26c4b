// The engine choice window on the emulator at command versions 5, 6 and 7:
// the current engine shown with what it supports, an engine switch cleaning
// the engines left before the selection (from version 6 on), only changed
// flags and messages sent, no Send for a read-only session. With
// AV_PICTURES set, the pages are saved there as pictures
// (scripts/render.sh antivirus).

#include "firewall/modules/Antivirus/src/FAVConfig.h"
#include "firewall/modules/Antivirus/src/tests/AntivirusFixture.h"

#include "compo/ZelMessageDlg.h"
#include "compo/tests/MessageBoxAnswers.h"
#include "compo/tests/TestApp.h"
#include "firewall/modules/src/bind/IAntivirus.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QTreeWidget>

#include <cstdlib>
#include <functional>
#include <regex>

namespace {

// Holds the window under test beside the appliance and the session of the base fixture.
class AVConfigWindowTest : public avtest::AntivirusTest {
protected:
    // TestApp comes first, because Qt needs its application object before the first widget is
    // created.
    void Open(int version)
    {
        TestApp();
        StartAntivirusAppliance(version);
        OpenForm();
    }
    // Kept apart from Open for tests that start the appliance in their own way, with faults or
    // other rights. The last call empties the command record, so that the load is not part of
    // later comparisons. A form from an earlier call is destroyed by the assignment.
    void OpenForm()
    {
        form = std::make_unique<TforAVConfig>();
        ASSERT_TRUE(form->Load(session.get())) << Trace();
        form->show();
        sessiontest::RunEvents(30);
        Sent();
    }
    void TearDown() override
    {
        // The form was loaded with the session, so it goes before the base fixture takes the
        // session down. The table test calls this after each case; resetting an empty pointer does
        // nothing.
        form.reset();
        AntivirusTest::TearDown();
    }
    // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so the
    // signal is emitted by hand to reach the window's handler.
    void Choose(int engine)
    {
        form->cbSelected->setCurrentIndex(engine);
        emit form->cbSelected->activated(engine);
    }
    void Picture(const char* name)
    {
        // Without the variable this does nothing, so an ordinary run writes no files. The events
        // are run first to have the page laid out and painted before it is grabbed.
        if (const char* folder = std::getenv("AV_PICTURES")) {
            sessiontest::RunEvents(30);
            ASSERT_TRUE(form->grab().save(QDir(folder).filePath(name), "PNG"));
        }
    }

    std::unique_ptr<TforAVConfig> form;
};

// The three engines of the emulator cover the display's cases: one with all the tested abilities,
// one with fewer, and one with no logo, date or proxy. They are chosen in turn in the same window,
// which also shows whether something of the previous engine is left standing.
TEST_F(AVConfigWindowTest, ShowsTheCurrentEngineWithWhatItSupports)
{
    // Dates in the user's default form, here a French user's.
    const avtest::TUserLocale french(QLocale(QLocale::French, QLocale::France));
    Open(7);
    EXPECT_EQ(form->cbSelected->currentText(), "KASPERSKY");
    EXPECT_TRUE(form->cbSelected->isEnabled());
    EXPECT_TRUE(form->cbEnabled->isChecked());
    EXPECT_EQ(form->labVersion->text(), "8.0");
    EXPECT_EQ(form->labDatabaseDate->text(), "27/12/2026 01:00:00");
    EXPECT_EQ(form->labProxyUsage->text(), "<li><b>HTTP proxy currently use Antivirus</b><li><b>SMTP proxy currently "
                                           "use Antivirus</b>");
    EXPECT_FALSE(form->imgLogo->pixmap().isNull());
    EXPECT_EQ(form->edSmtpCode->value(), 554);
    EXPECT_EQ(form->edFtpMessage->text(), "File infected");
    // The counterpart is the version 5 test, where this group is disabled.
    EXPECT_TRUE(form->gbFtp->isEnabled());
    EXPECT_TRUE(form->bOK->isEnabled());
    Picture("av-general.png");
    form->SelectRubric(1);
    Picture("av-files.png");
    form->SelectRubric(2);
    Picture("av-services.png");

    // The first engine supports neither packed files nor unsupported formats
    // and one proxy uses it; the third has no date, which keeps the label.
    Choose(0);
    // An unsupported option is disabled and not hidden; ScanOLE, which this engine does support,
    // stays usable.
    EXPECT_FALSE(form->cbScanPacked->isEnabled());
    EXPECT_FALSE(form->cbBlockUnsupported->isEnabled());
    EXPECT_TRUE(form->cbScanOLE->isEnabled());
    EXPECT_EQ(form->labProxyUsage->text(), "<li><b>HTTP proxy currently use Antivirus</b>");
    EXPECT_EQ(form->labDatabaseDate->text(), "26/12/2026 04:00:00");
    form->SelectRubric(1);
    Picture("av-files-clamav.png");
    // The date expected below is the one of engine 0, chosen just before, while the version label
    // does change to the new engine's value.
    Choose(2);
    EXPECT_TRUE(form->labProxyUsage->isHidden());
    EXPECT_TRUE(form->imgLogo->pixmap().isNull());
    EXPECT_EQ(form->labDatabaseDate->text(), "26/12/2026 04:00:00");
    EXPECT_EQ(form->labVersion->text(), "1.2");
}

// Each case opens a new window, edits it through its widgets and clicks OK. The whole command
// sequence is compared, so a needless line fails a case as surely as a missing one.
TEST_F(AVConfigWindowTest, OKSendsOnlyWhatChanged)
{
    struct Case {
        const char* what;
        int version;
        std::function<void(TforAVConfig&)> edit;
        std::vector<std::string> sent;
    };
    // Makes an edit out of an engine number. The form passed in is not needed, since Choose works
    // on the fixture's own form.
    const auto choose = [this](int engine) {
        return [this, engine](TforAVConfig&) { Choose(engine); };
    };
    const Case cases[] = {
        {"another engine at 7: the others cleaned, then the selection", 7, choose(0),
         {"CONFIG ANTIVIRUS CLEANUP config=1", "CONFIG ANTIVIRUS CLEANUP config=2", "CONFIG ANTIVIRUS SELECT config=0",
          "CONFIG ANTIVIRUS ACTIVATE"}},
        {"another engine at 6 with its flags", 6,
         [this](TforAVConfig& f) {
             // The engine is chosen before the boxes are touched, so the edits belong to engine 0;
             // the expected OBJECTS and STATE lines carry config=0 accordingly.
             Choose(0);
             f.cbScanOLE->setChecked(true);
             f.cbEnabled->setChecked(false);
         },
         {"CONFIG ANTIVIRUS CLEANUP config=1", "CONFIG ANTIVIRUS CLEANUP config=2", "CONFIG ANTIVIRUS SELECT config=0",
          "CONFIG ANTIVIRUS OBJECTS config=0  scanole=on", "CONFIG ANTIVIRUS STATE config=0 off",
          "CONFIG ANTIVIRUS ACTIVATE"}},
        {"back to the current engine: nothing to clean", 7,
         [this](TforAVConfig&) {
             // Leaving engine 1 and returning to it sends nothing: the cleanups are decided when
             // OK is clicked, from the final choice, and not at each switch.
             Choose(0);
             Choose(1);
         },
         {}},
        {"a flag of the current engine", 7, [](TforAVConfig& f) { f.cbBlockUnsupported->setChecked(true); },
         {"CONFIG ANTIVIRUS OBJECTS config=1  blockunsupported=on", "CONFIG ANTIVIRUS ACTIVATE"}},
        {"the messages at 7", 7,
         [](TforAVConfig& f) {
             // Only the POP3 text and the FTP code are edited. The FTP line still repeats the
             // unchanged message, and no SMTP line is sent.
             f.edPop3Message->setText("Cleaned by the firewall");
             f.edFtpCode->setValue(451);
         },
         {"CONFIG ANTIVIRUS SERVICES POP3 mailadvisory=\"Cleaned by the firewall\"",
          "CONFIG ANTIVIRUS SERVICES FTP viruscode=451 virusmsg=\"File infected\"", "CONFIG ANTIVIRUS ACTIVATE"}},
        {"the SMTP code at 5", 5, [](TforAVConfig& f) { f.edSmtpCode->setValue(550); },
         {"CONFIG ANTIVIRUS SERVICES SMTP viruscode=550 virusmsg=\"Virus detected\"", "CONFIG ANTIVIRUS ACTIVATE"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open(c.version);
        c.edit(*form);
        // Installed before the click, so that a message box would be answered and its text
        // recorded; the check below expects none.
        TMessageBoxAnswers answers;
        form->bOK->click();
        EXPECT_EQ(answers.texts, std::vector<QString>{});
        EXPECT_EQ(Sent(), c.sent);
        // With nothing to send, OK closes the window with mrCancel, so the caller can tell that
        // the appliance was not changed.
        EXPECT_EQ(form->result(), c.sent.empty() ? mrCancel : mrOk);
        // The level must be back at 0, or the wait window would outlive the dialog.
        EXPECT_EQ(dynamic_cast<sessiontest::TestWaitForm*>(session->WaitForm())->level, 0);
        TearDown();
    }
}

TEST_F(AVConfigWindowTest, CancelAsksOnlyAfterAChange)
{
    Open(7);
    {
        // The block ends this recorder before the second one, with another answer, is installed.
        TMessageBoxAnswers answers;
        form->bCancel->click();
        EXPECT_EQ(answers.texts, std::vector<QString>{});
    }
    EXPECT_EQ(form->result(), mrCancel);
    // The first window is closed by now; a new one is opened on the same session.
    OpenForm();
    Choose(0);
    {
        // Constructed with false, the recorder declines the question, so the window must stay open
        // with the edit still in it.
        TMessageBoxAnswers answers(false);
        form->bCancel->click();
        EXPECT_EQ(answers.texts, std::vector<QString>{"You will lose your modifications. Do you want to exit ?"});
    }
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(Sent(), std::vector<std::string>{});
}

// At version 5 the engine cannot be switched and the file service has no messages, so both
// controls are disabled and the user cannot make an edit that would never be sent.
TEST_F(AVConfigWindowTest, VersionFiveKeepsTheEngineAndTheFileServiceFixed)
{
    Open(5);
    EXPECT_FALSE(form->cbSelected->isEnabled());
    EXPECT_FALSE(form->gbFtp->isEnabled());
}

TEST_F(AVConfigWindowTest, AReadOnlySessionGetsNoSend)
{
    TestApp();
    // The session differs from the other tests' in the rights passed last. Loading still succeeds
    // in OpenForm; only the Send button is withheld.
    StartApplianceAs(7, {{"antivirus.txt", avtest::kEngines}}, {}, 0x2);
    OpenForm();
    EXPECT_FALSE(form->bOK->isEnabled());
}

TEST_F(AVConfigWindowTest, AnApplianceSelectingNoEngineShowsTheFirstUnselected)
{
    TestApp();
    // Number 5 belongs to none of the three engines, so the appliance names no valid selection.
    const std::string none = std::regex_replace(avtest::kEngines, std::regex("selected=1"), "selected=5");
    StartAntivirusAppliance(7, avtest::kAvp, none.c_str());
    OpenForm();
    // The box has to display something and shows the first entry, but that is no choice yet: the
    // list itself still has no selected engine.
    EXPECT_EQ(form->cbSelected->currentIndex(), 0);
    EXPECT_EQ(form->List().GetSelected(), nullptr);
    // Choosing it makes it the selection.
    Choose(1);
    // Going to 1 and back to 0 ends on the entry shown at the start, yet now it counts as chosen.
    // OK therefore cleans engines 1 and 2 and selects 0.
    Choose(0);
    TMessageBoxAnswers answers;
    form->bOK->click();
    EXPECT_EQ(Sent(), (std::vector<std::string>{"CONFIG ANTIVIRUS CLEANUP config=1", "CONFIG ANTIVIRUS CLEANUP config=2",
                                                "CONFIG ANTIVIRUS SELECT config=0", "CONFIG ANTIVIRUS ACTIVATE"}));
}

TEST_F(AVConfigWindowTest, ARefusedSendKeepsTheWindowOpenWithTheEdits)
{
    TestApp();
    // The objects command gets no valid answer.
    StartApplianceWithAreas(7, {{"antivirus.txt", avtest::kEngines}}, [](appliance::Config& config) {
        // The pattern ends in * because this command carries arguments; the LIST fault in the next
        // test needs none.
        config.faults = {{"CONFIG ANTIVIRUS OBJECTS*", appliance::FaultKind::Malformed, 0}};
    });
    session->SetTimeOut(TTimeOutKind::Read, 1);
    OpenForm();
    // Two edits are made so that the second can show the stop: the objects line goes out and
    // fails, and neither the POP3 text nor an activation follows.
    form->cbBlockUnsupported->setChecked(true);
    form->edPop3Message->setText("Cleaned");
    TMessageBoxAnswers answers;
    form->bOK->click();
    EXPECT_TRUE(form->isVisible());
    // The box keeps its edited state, so the user can try again without entering it anew.
    EXPECT_TRUE(form->cbBlockUnsupported->isChecked());
    EXPECT_EQ(Sent(), std::vector<std::string>{"CONFIG ANTIVIRUS OBJECTS config=1  blockunsupported=on"});
}

TEST_F(AVConfigWindowTest, TheExportReturnsFalseWhenTheListFails)
{
    TestApp();
    StartApplianceWithAreas(7, {{"antivirus.txt", avtest::kEngines}}, [](appliance::Config& config) {
        config.faults = {{"CONFIG ANTIVIRUS LIST", appliance::FaultKind::Malformed, 0}};
    });
    session->SetTimeOut(TTimeOutKind::Read, 1);
    TMessageBoxAnswers answers;
    // The call returns without a window being operated: when the list cannot be read, there is
    // nothing to show and the result is false.
    EXPECT_FALSE(TforAVConfig::Execute(session.get()));
}

// Goes the whole way from the exported call to the commands. The test holds no pointer to this
// window, so it has to find it and its controls from outside.
TEST_F(AVConfigWindowTest, TheConsolesCallOpensTheWindowThroughTheBinding)
{
    TestApp();
    StartAntivirusAppliance(7);
    // The window the library shows: its engine switched off, then sent.
    QTimer operate;
    // AVConfig does not return before its window is closed, so the clicks must come from a timer
    // running inside the window's event loop.
    QObject::connect(&operate, &QTimer::timeout, [&] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible() && top->objectName() == "forAVConfig") {
                // Stopped before the clicks, so that another tick cannot operate the window a
                // second time while OK is still sending.
                operate.stop();
                // The box is found by its caption. It starts checked, as the current engine is on,
                // so one click switches the engine off.
                for (auto* box : top->findChildren<QCheckBox*>())
                    if (box->text() == "Enabled embedded antivirus")
                        box->click();
                top->findChild<QPushButton*>("bOK")->click();
            }
    });
    // Ticks every 20 ms; those that come before the window is visible find nothing and do no harm.
    operate.start(20);
    IAntivirus::AVConfig(session.get());
    // The reading commands are part of the expectation here, because OpenForm, which would have
    // dropped them, is not used.
    EXPECT_EQ(Sent(), (std::vector<std::string>{"CONFIG ANTIVIRUS LIST", "CONFIG ANTIVIRUS SHOW config=0",
                                                "CONFIG ANTIVIRUS SHOW config=1", "CONFIG ANTIVIRUS SHOW config=2",
                                                "CONFIG ANTIVIRUS SERVICES SHOW", "CONFIG ANTIVIRUS STATE config=1 off",
                                                "CONFIG ANTIVIRUS ACTIVATE"}));
}

} // namespace

namespace {

TEST_F(AVConfigWindowTest, TheWindowSpeaksTheProgramsLanguage)
{
    // Must exist before the window is opened, since its texts are set then. Each entry is a key
    // with the English text, followed by a line with the translation.
    const avtest::TTestLanguage language(
        "Application::ResourceString::Message=Files\r\nFichiers\r\n"
        "forAVConfig::cbEnabled::Caption=Enabled embedded antivirus\r\nAntivirus embarque actif\r\n"
        "forAVConfig::labSelected::Caption=Choose an antivirus :\r\nChoisir un antivirus :\r\n"
        "forAVConfig::cbScanOLEInfo::Caption= Enables scanning of Microsoft Office document macros\r\n"
        "Analyse les macros des documents\r\n"
        "forAVConfig::gbFtp::Caption=FTP Service antivirus message\r\nMessage antivirus du service FTP\r\n"
        "forAVConfig::labFtpCode::Caption=Error code:\r\nCode d'erreur :\r\n");
    Open(7);
    struct Case {
        QString shown;
        const char* expected;
    };
    // Two texts have no entry and must stay English: "General", and the SMTP label "Error code:".
    // The FTP label has the same English text but its own entry, which shows that a translation is
    // found by the control's key and not by the text alone.
    const Case cases[] = {
        {form->tvRubrik->topLevelItem(1)->text(0), "Fichiers"},
        {form->tvRubrik->topLevelItem(0)->text(0), "General"},
        {form->cbEnabled->text(), "Antivirus embarque actif"},
        {form->findChild<QLabel*>("labSelected")->text(), "Choisir un antivirus :"},
        {form->findChild<QLabel*>("cbScanOLEInfo")->text(), "Analyse les macros des documents"},
        {form->gbFtp->title(), "Message antivirus du service FTP"},
        {form->findChild<QLabel*>("labFtpCode")->text(), "Code d'erreur :"},
        {form->findChild<QLabel*>("labSmtpCode")->text(), "Error code:"},
        // The engines are the appliance's names.
        {form->cbSelected->itemText(1), "KASPERSKY"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(c.shown.toStdString(), c.expected);
    }
}

} // namespace

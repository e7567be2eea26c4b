// The authentication setup of appliances with the older command set, on an
// emulated appliance: the pages read at command versions 1 and 2, the
// rights Send needs, the checks of Send on their rubric and control, the
// edits sent as their lines then the activation, no change sending nothing,
// the service switched off only when confirmed, the key and NetBIOS edits,
// and a configuration that cannot be read. With AUTH_PICTURES set, pages are
// saved there (scripts/render.sh auth-setup).

#include "firewall/modules/Authentification/src/FAuthentication.h"
#include "firewall/modules/Authentification/src/tests/AuthAreaTest.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/MessageTable.h"
#include "compo/ZELObjectBtn.h"
#include "compo/tests/MessageBoxAnswers.h"
#include "compo/tests/TestApp.h"
#include "firewall/modules/src/model/OFWObjectV2List.h"
#include "firewall/modules/src/model/OFWObjectV2Select.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTreeWidget>
#include <QtTest/QTest>

#include <cstdlib>
#include <memory>

namespace {

using authtest::kCalendars;
using authtest::kDirectory;
using authtest::kObjects;
using Lines = std::vector<std::string>;

// Every test of the program runs with the one application of the windows.
struct TAppEnvironment : ::testing::Environment {
    void SetUp() override { TestApp(); }
};
const auto* const kApplication = ::testing::AddGlobalTestEnvironment(new TAppEnvironment);

constexpr const char* kRadiusOn = "[auth]\nCONFIG/state=on\nCONFIG/radius=on\nCONFIG/mintime=900\nCONFIG/maxtime=3600\n"
                                  "RADIUS/host=radius1\nRADIUS/port=radius\n";

std::string Msg(int number)
{
    return GlobalTranslationContainer().GetMessage(number);
}

class AuthSetupTest : public sessiontest::ApplianceSessionTest {
protected:
    void OpenForm(int version, const std::string& auth, const std::vector<std::string>& rights = {},
                  const std::function<void(appliance::Config&)>& change = {})
    {
        std::vector<std::pair<std::string, std::string>> areas{{"auth.txt", auth}, {"objects.txt", kObjects}};
        areas.insert(areas.end(), stateExtra.begin(), stateExtra.end());
        StartApplianceAs(version, areas, rights, 0x3, change);
        ASSERT_TRUE(session->GetObjectList().LoadAll(true));
        form = std::make_unique<TforAuthentication>(session.get());
        form->SelectObjects = [this](TFWObjectV2Select& request) {
            request.Objects = {session->GetObjectList().FindObjectAnyKind(chosen)};
            return true;
        };
        opened = form->InitForm();
        form->show();
        sessiontest::RunEvents(20);
        mark = Received().size();
    }
    void TearDown() override
    {
        form.reset();
        ApplianceSessionTest::TearDown();
    }
    Lines Sent() { return ReceivedSince(mark); }
    // The lines of the authentication that change something.
    Lines Changes()
    {
        Lines lines;
        for (const std::string& line : Sent())
            if ((line.rfind("CONFIG AUTH", 0) == 0 && line != "CONFIG AUTH SHOW") || line.rfind("CONFIG UPLOAD", 0) == 0)
                lines.push_back(line);
        return lines;
    }
public:
    void Choose(TZELObjectBtn* button, const char* name)
    {
        chosen = name;
        button->Click();
    }
protected:
    std::vector<QString> Send(bool yes = true)
    {
        TMessageBoxAnswers answers(yes);
        form->bOK->click();
        sessiontest::RunEvents(20);
        return answers.texts;
    }
    void Picture(const char* name)
    {
        if (const char* folder = std::getenv("AUTH_PICTURES")) {
            sessiontest::RunEvents(20);
            ASSERT_TRUE(form->grab().save(QDir(folder).filePath(name), "PNG"));
        }
    }

    std::unique_ptr<TforAuthentication> form;
    // More areas of the appliance (a directory, time objects).
    std::vector<std::pair<std::string, std::string>> stateExtra;
    std::string chosen;
    bool opened = false;
    size_t mark = 0;
};

TEST_F(AuthSetupTest, TheSettingsAreReadAtBothCommandVersions)
{
    struct Case {
        int version;
        std::vector<std::string> rights;
        bool send;
        int rubrics;
    };
    const Case cases[] = {{2, {}, true, 12}, {1, {}, true, 10}, {2, {"base"}, false, 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        OpenForm(c.version, kRadiusOn, c.rights);
        ASSERT_TRUE(opened);
        EXPECT_TRUE(form->gbAuthenticationState->isChecked());
        EXPECT_FALSE(form->cbAuthMethodLDAP->isChecked());
        EXPECT_TRUE(form->cbAuthMethodRadius->isChecked());
        EXPECT_TRUE(form->gbRadius->isChecked());
        EXPECT_EQ(form->butRadiusServer->Object()->GetName(), "radius1");
        EXPECT_EQ(form->udMinTime->value(), 15);
        EXPECT_EQ(form->udMaxTime->value(), 60);
        EXPECT_TRUE(form->edSharedKey->text().isEmpty()) << "no key shown";
        EXPECT_TRUE(form->labMailDeactivated->isHidden()) << "the appliance sends alert mails";
        EXPECT_EQ(form->bOK->isEnabled(), c.send);
        int rubrics = 0;
        for (QTreeWidgetItemIterator it(form->tvRubrik); *it; ++it)
            ++rubrics;
        EXPECT_EQ(rubrics, c.rubrics);
        EXPECT_EQ(form->cbAuthMethodSpnego->isHidden(), c.version == 1);
        form->tvRubrik->setCurrentItem(form->RubricOf(form->tsRadius));
        EXPECT_EQ(form->pcDetails->currentWidget(), form->tsRadius) << "each rubric shows its own page";
        if (c.version == 2 && c.send)
            Picture("auth-setup-radius.png");
        TearDown();
    }
    // An appliance that sends no alert mails: the enrolment page says so.
    stateExtra = {{"log.txt", "[communication]\nSmtpState=0\n"}};
    OpenForm(2, kRadiusOn);
    ASSERT_TRUE(opened);
    EXPECT_FALSE(form->labMailDeactivated->isHidden());
}

TEST_F(AuthSetupTest, SendRefusesTheFirstWrongFieldOnItsRubric)
{
    struct Case {
        const char* what;
        std::function<void(AuthSetupTest&, TforAuthentication&)> spoil;
        std::function<QWidget*(TforAuthentication&)> page;
        std::function<QWidget*(TforAuthentication&)> focus;
        std::string message;
    };
    using F = TforAuthentication;
    const Case cases[] = {
        {"radius server changed, no key typed",
         [](AuthSetupTest& t, F& f) { t.Choose(f.butRadiusServer, "kdc1"); }, [](F& f) -> QWidget* { return f.tsRadius; },
         [](F& f) -> QWidget* { return f.edSharedKey; }, Msg(653)},
        {"radius key and confirmation differ",
         [](AuthSetupTest& t, F& f) {
             t.Choose(f.butRadiusServer, "kdc1");
             QTest::keyClicks(f.edSharedKey, "s3cret");
             f.edSharedKeyConfirm->setText("s3cret");
             f.edSharedKeyConfirm->setText("other");
             f.bOK->setEnabled(true);
         },
         [](F& f) -> QWidget* { return f.tsRadius; }, [](F& f) -> QWidget* { return f.edSharedKeyConfirm; }, Msg(656)},
        {"a key holding a refused character",
         [](AuthSetupTest&, F& f) {
             f.edSharedKey->setText("a,b");
             f.edSharedKeyConfirm->setText("a,b");
         },
         [](F& f) -> QWidget* { return f.tsRadius; }, [](F& f) -> QWidget* { return f.edSharedKey; }, "Char , is not allowed in password!"},
        {"kerberos without server",
         [](AuthSetupTest&, F& f) {
             f.cbAuthMethodKerberos->click();
             f.butKerberosIp->SetObject(nullptr);
         },
         [](F& f) -> QWidget* { return f.tsKerberos; }, [](F& f) -> QWidget* { return f.butKerberosIp; }, Msg(100)},
        {"kerberos without domain",
         [](AuthSetupTest& t, F& f) {
             f.cbAuthMethodKerberos->click();
             t.Choose(f.butKerberosIp, "kdc1");
         },
         [](F& f) -> QWidget* { return f.tsKerberos; }, [](F& f) -> QWidget* { return f.edKerberosDomain; }, Msg(907)},
        {"radius backup server without port",
         [](AuthSetupTest& t, F& f) {
             t.Choose(f.butRadiusBackupHost, "kdc1");
             f.butRadiusBackupPort->SetObject(nullptr);
         },
         [](F& f) -> QWidget* { return f.tsRadiusBackupServer; },
         [](F& f) -> QWidget* { return f.butRadiusBackupPort; }, Msg(102)},
        {"spnego without principal", [](AuthSetupTest&, F& f) { f.cbAuthMethodSpnego->click(); },
         [](F& f) -> QWidget* { return f.tsSpnego; }, [](F& f) -> QWidget* { return f.edSpnegoPrincipal; },
         Msg(1810)},
        {"spnego newly allowed without keytab",
         [](AuthSetupTest&, F& f) {
             f.cbAuthMethodSpnego->click();
             f.edSpnegoPrincipal->setText("HTTP/fw.corp.example");
             f.edSpnegoDomain->setText("CORP.EXAMPLE");
             f.edSpnegoKeytab->setText("/nonexistent/fw.keytab");
         },
         [](F& f) -> QWidget* { return f.tsSpnego; }, [](F& f) -> QWidget* { return f.edSpnegoKeytab; },
         Msg(1729)},
        {"ntlm backup server without its name",
         [](AuthSetupTest& t, F& f) {
             f.cbAuthMethodNTLM->click();
             t.Choose(f.butNTLMHostIp, "dc1");
             f.ediNTLMNetbiosServer->setText("DC1");
             f.ediNTLMNetbiosDomain->setText("CORP");
             f.ediNTLMBackupServeNetbiosName->clear();
             t.Choose(f.butNTLMBackupIp, "kdc1");
         },
         [](F& f) -> QWidget* { return f.tsNTLMBackup; },
         [](F& f) -> QWidget* { return f.ediNTLMBackupServeNetbiosName; }, Msg(1924)},
        {"ntlm without netbios name",
         [](AuthSetupTest& t, F& f) {
             f.cbAuthMethodNTLM->click();
             t.Choose(f.butNTLMHostIp, "dc1");
         },
         [](F& f) -> QWidget* { return f.tsNTLM; }, [](F& f) -> QWidget* { return f.ediNTLMNetbiosServer; }, Msg(1923)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OpenForm(2, kRadiusOn);
        c.spoil(*this, *form);
        EXPECT_EQ(Send(), std::vector<QString>{QString::fromStdString(c.message)});
        EXPECT_EQ(form->pcDetails->currentWidget(), c.page(*form));
        EXPECT_EQ(form->focusWidget(), c.focus(*form));
        EXPECT_TRUE(Changes().empty());
        EXPECT_TRUE(form->isVisible());
        TearDown();
    }
}

TEST_F(AuthSetupTest, EditsSendTheirLinesThenTheActivation)
{
    struct Case {
        const char* what;
        std::function<void(AuthSetupTest&, TforAuthentication&)> edit;
        Lines lines;
        std::vector<QString> boxes;
    };
    const Case cases[] = {
        {"durations", [](AuthSetupTest&, TforAuthentication& f) { f.udMaxTime->setValue(120); },
         {"CONFIG AUTH TIME 900 7200", "CONFIG AUTH ACTIVATE"}, {}},
        {"a new radius server with its key",
         [](AuthSetupTest& t, TforAuthentication& f) {
             t.Choose(f.butRadiusServer, "kdc1");
             QTest::keyClicks(f.edSharedKey, "s3cret");
             QTest::keyClicks(f.edSharedKeyConfirm, "s3cret");
         },
         {"CONFIG AUTH RADIUS host=kdc1 port=radius key=s3cret", "CONFIG AUTH ACTIVATE"}, {}},
        {"kerberos switched on",
         [](AuthSetupTest& t, TforAuthentication& f) {
             f.cbAuthMethodKerberos->click();
             t.Choose(f.butKerberosIp, "kdc1");
             f.edKerberosDomain->setText("CORP.EXAMPLE");
         },
         {"CONFIG AUTH METHOD allowed=radius,kerberos",
          "CONFIG AUTH KERBEROS host=kdc1 domain=\"CORP.EXAMPLE\" port=kerberos", "CONFIG AUTH ACTIVATE"},
         {QString::fromStdString(Msg(1777)).replace('\r', "")}},
    };
    QTemporaryDir files;
    // The chosen path comes back in Windows-1252, as from the shared file dialogs.
    const TPath keytab = QStringToPath(files.filePath(QStringLiteral(u"fw caf\u00E9.keytab")));
    {
        QFile file(PathToQString(keytab));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("\x05\x02keytab");
    }
    const Case spnego = {
        "spnego allowed with its keytab",
        [&keytab](AuthSetupTest&, TforAuthentication& f) {
            f.cbAuthMethodSpnego->click();
            f.edSpnegoPrincipal->setText("HTTP/fw.corp.example");
            f.edSpnegoDomain->setText("CORP.EXAMPLE");
            f.ChooseKeytab = [&keytab] { return keytab; };
            f.butSpnegoGetKeytabFile->click();
        },
        {"CONFIG AUTH METHOD allowed=radius,spnego", "CONFIG UPLOAD keytab",
         "CONFIG AUTH SPNEGO principal=\"HTTP/fw.corp.example\" domain=\"CORP.EXAMPLE\"", "CONFIG AUTH ACTIVATE"},
        {QString::fromStdString(Msg(1777)).replace('\r', "")}};
    for (const Case& c : {cases[0], cases[1], cases[2], spnego}) {
        SCOPED_TRACE(c.what);
        OpenForm(2, kRadiusOn);
        c.edit(*this, *form);
        std::vector<QString> boxes = Send();
        for (QString& box : boxes)
            box.replace('\r', "");
        EXPECT_EQ(boxes, c.boxes);
        EXPECT_EQ(Changes(), c.lines);
        EXPECT_EQ(form->result(), QDialog::Accepted);
        TearDown();
    }
}

TEST_F(AuthSetupTest, NoChangeSendsNothingAndSwitchingOffIsConfirmed)
{
    OpenForm(2, kRadiusOn);
    EXPECT_TRUE(Send().empty());
    EXPECT_TRUE(Changes().empty());
    EXPECT_EQ(form->result(), QDialog::Rejected);
    TearDown();

    OpenForm(2, kRadiusOn);
    form->gbAuthenticationState->setChecked(false);
    std::vector<QString> boxes = Send(false);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].startsWith("You are about to shut down the authentication service"));
    EXPECT_TRUE(Changes().empty());
    EXPECT_TRUE(form->isVisible());
    Send(true);
    EXPECT_EQ(Changes(), (Lines{"CONFIG AUTH STATE OFF", "CONFIG AUTH ACTIVATE"}));
}

TEST_F(AuthSetupTest, KeysAndNetbiosNamesTakeOnlyWhatTheyMayHold)
{
    OpenForm(2, kRadiusOn);
    QTest::keyClicks(form->edSharedKey, "ab,c");
    EXPECT_EQ(form->edSharedKey->text(), "abc") << "a comma typed is refused";
    // A shared key travels as one word of the command line.
    QTest::keyClicks(form->edSharedKey, " ");
    EXPECT_EQ(form->edSharedKey->text(), "abc") << "a blank typed is refused";
    form->edSharedKeyConfirm->insert("a b");
    EXPECT_TRUE(form->edSharedKeyConfirm->text().isEmpty()) << "a pasted blank refused";
    form->edSpnegoDomain->insert("EX AMPLE");
    EXPECT_EQ(form->edSpnegoDomain->text(), "EX AMPLE") << "a quoted domain keeps its blank";
    form->edSpnegoDomain->clear();
    EXPECT_FALSE(form->bOK->isEnabled()) << "the key differs from its confirmation";
    QTest::keyClicks(form->edSharedKeyConfirm, "abc");
    EXPECT_TRUE(form->bOK->isEnabled());
    form->cbAuthMethodNTLM->click();
    QTest::keyClicks(form->ediNTLMNetbiosServer, "dc-1.corp");
    EXPECT_EQ(form->ediNTLMNetbiosServer->text(), "DC-1.CORP");
    EXPECT_EQ(form->ediNTLMBackupServeNetbiosName->text(), "DC-1.CORP") << "copied into the backup name";
    form->ediNTLMNetbiosDomain->insert("co rp");
    EXPECT_TRUE(form->ediNTLMNetbiosDomain->text().isEmpty()) << "a pasted blank refused";
    EXPECT_TRUE(form->Model().RadiusKeyTyped);
    form->tvRubrik->setCurrentItem(form->RubricOf(form->tsNTLM));
    Picture("auth-setup-ntlm.png");
}

TEST_F(AuthSetupTest, AnUnreadableConfigurationShowsNoWindow)
{
    TMessageBoxAnswers answers;
    OpenForm(2, kRadiusOn, {}, [](appliance::Config& c) {
        c.faults = {{"CONFIG AUTH SHOW", appliance::FaultKind::Malformed}};
    });
    EXPECT_FALSE(opened);
    ASSERT_FALSE(answers.texts.empty());
    EXPECT_EQ(answers.texts.back().toStdString(), Msg(775));
}

} // namespace

namespace {

TEST_F(AuthSetupTest, WithoutAnActiveDirectoryNoTimeRangeNorEnrolmentIsOffered)
{
    OpenForm(2, kRadiusOn);
    EXPECT_FALSE(form->CalendarsUsable());
    EXPECT_FALSE(form->gbTimeRange->isEnabled());
    EXPECT_EQ(form->gbTimeRange->title().toStdString(), "Time range (" + Msg(805) + ")");
    EXPECT_EQ(form->cbWebEnrolment->count(), 0);
    EXPECT_FALSE(form->gbEnableWebEnrolment->isEnabled());
    form->cbTimeRangeAction->setCurrentIndex(OAuthentication::traDefault);
    EXPECT_TRUE(Send().empty());
    for (const std::string& line : Changes())
        EXPECT_EQ(line.find("TIMERANGE"), std::string::npos) << line;
}

TEST_F(AuthSetupTest, TheHostedFormShowsNoConfiguration)
{
    QWidget host;
    EXPECT_FALSE(authtest::Module().Get<bool (*)(QWidget*)>("LaunchAuthenticationConfigurationClient")(&host));
    // The module's own form (the test program's class is another one): found by its names.
    auto* hosted = host.findChild<QWidget*>("forAuthentication");
    ASSERT_NE(hosted, nullptr);
    auto* send = hosted->findChild<QPushButton*>("bOK");
    ASSERT_NE(send, nullptr);
    EXPECT_FALSE(send->isEnabled()) << "nothing to send without a session";
}

} // namespace

namespace {


TEST_F(AuthSetupTest, TheCustomisedTimeRangeNeedsACalendarAndSendsIt)
{
    stateExtra = {{"ldap.txt", kDirectory}, {"calendars.txt", kCalendars}};
    OpenForm(2, kRadiusOn);
    ASSERT_TRUE(form->CalendarsUsable());
    EXPECT_EQ(form->cbWebEnrolment->count(), 1) << "the directory's enrolment, no authority";
    Lines menu;
    for (QAction* action : form->pmCalendars->actions())
        menu.push_back(action->text().toStdString());
    EXPECT_EQ(menu, (Lines{"<" + Msg(632) + ">", "office", "weekend", Msg(44)}));
    form->cbTimeRangeAction->setCurrentIndex(OAuthentication::traDefault);
    EXPECT_FALSE(form->bCalendar->isHidden());
    EXPECT_EQ(Send(), std::vector<QString>{QString::fromStdString(Msg(101))});
    EXPECT_EQ(form->pcDetails->currentWidget(), form->tsAdvancedGlobal);
    form->pmCalendars->actions().at(2)->trigger();
    EXPECT_EQ(form->bCalendar->text().toStdString(), Msg(43) + " (weekend)");
    EXPECT_TRUE(form->bCalendarPreview->isEnabled());
    Picture("auth-setup-time-range.png");
    EXPECT_TRUE(Send().empty());
    EXPECT_EQ(Changes(), (Lines{"CONFIG AUTH TIMERANGE action=default DefaultCal=weekend", "CONFIG AUTH ACTIVATE"}));
}

} // namespace

namespace {

TEST_F(AuthSetupTest, ABackupServerBringsItsServiceAndNoneClearsBoth)
{
    OpenForm(2, kRadiusOn);
    struct Case {
        TZELObjectBtn* TforAuthentication::*server;
        TZELObjectBtn* TforAuthentication::*port;
        const char* service;
    };
    const Case cases[] = {{&TforAuthentication::butRadiusBackupHost, &TforAuthentication::butRadiusBackupPort, "radius"},
                          {&TforAuthentication::butKerberosBackupHost, &TforAuthentication::butKerberosBackupPort,
                           "kerberos"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.service);
        TZELObjectBtn* server = (*form).*c.server;
        TZELObjectBtn* port = (*form).*c.port;
        Choose(server, "kdc1");
        ASSERT_NE(port->Object(), nullptr);
        EXPECT_EQ(port->Object()->GetName(), c.service);
        Choose(port, "none");
        EXPECT_TRUE(server->Object()->IsNone) << "no port: no backup server";
        Choose(server, "dc1");
        Choose(server, "none");
        EXPECT_TRUE(port->Object()->IsNone);
    }
}

} // namespace

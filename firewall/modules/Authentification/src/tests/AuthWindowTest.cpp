// The authentication window of current appliances on an emulated appliance
// at command versions 5, 6 and 7: both interface categories on their pages,
// the rights Send needs, the edits sent as only the areas they change, the
// shared-key, server and calendar checks on their rubric and control, the
// lists that follow other choices, the certificate-authority lists, the
// proxy auto-configuration file fetched for viewing, the wizard's result
// shown, and what the window does when another module's answer is missing.
// With AUTH_PICTURES set, pages are saved there (scripts/render.sh auth).

#include "firewall/modules/Authentification/src/FAuth.h"
#include "firewall/modules/Authentification/src/tests/AuthAreaTest.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/MessageTable.h"
#include "compo/GroupBoxEx.h"
#include "compo/ZELObjectBtn.h"
#include "compo/tests/MessageBoxAnswers.h"
#include "compo/tests/TestApp.h"
#include "firewall/modules/src/model/OFWObjectV2List.h"
#include "firewall/modules/src/model/OFWObjectV2Select.h"
#include "tests/support/ModuleFolder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTreeWidget>
#include <QtTest/QTest>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace {

using Lines = std::vector<std::string>;
using OAuth::TAuth;
using authtest::kCalendars;
using authtest::kDirectory;
using authtest::kObjects;

struct TAppEnvironment : ::testing::Environment {
    void SetUp() override { TestApp(); }
};
const auto* const kApplication = ::testing::AddGlobalTestEnvironment(new TAppEnvironment);

constexpr const char* kMailGroups = "[group admins]\nmember=a@example.com\n[group help desk]\n";

// An appliance whose settings come back from the window unchanged: every
// value the controls show is one they can hold.
std::string AuthArea(int version)
{
    const std::string mail = version >= 6 ? "EnrolFormMail=none\n" : "EnrolFormMail=off\n";
    const std::string category = "mintime=900\nmaxtime=3600\nssotime=600\nproxyredirect=other\nupdpwd=Can\n"
                                 "Timerange=Block\n" + mail;
    return "[global]\nCONFIG/SslCertificate=portal\nlist/CACustomlist=RootCA\nlist/CAVerifyList=UsersCA\n"
           "radius/host=radius1\nradius/port=radius\nssl/crltimeout=3600\nkerberos/domain=CORP.EXAMPLE\n"
           "kerberos/pkdc_host=kdc1\nkerberos/pkdc_port=kerberos\n"
           "[interface 0]\nstate=on\nsrp=on\nplain=on\ndefault=plain\n" + category +
           "[interface 1]\nstate=off\n" + category;
}

std::string Msg(int number)
{
    return GlobalTranslationContainer().GetMessage(number);
}

QString QMsg(int number)
{
    return QString::fromStdString(Msg(number)).replace('\r', "");
}

std::vector<std::string> Items(const QComboBox* list)
{
    std::vector<std::string> items;
    for (int i = 0; i < list->count(); ++i)
        items.push_back(list->itemText(i).toStdString());
    return items;
}

std::vector<std::string> Rows(const QTreeWidget* list)
{
    std::vector<std::string> rows;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        rows.push_back(list->topLevelItem(i)->text(0).toStdString());
    return rows;
}

class AuthWindowTest : public sessiontest::ApplianceSessionTest {
public:
    void OpenForm(int version, const std::string& auth, const std::vector<std::string>& rights = {},
                  const std::function<void(appliance::Config&)>& change = {})
    {
        std::vector<std::pair<std::string, std::string>> areas{{"auth.txt", auth}, {"objects.txt", kObjects}};
        areas.insert(areas.end(), stateExtra.begin(), stateExtra.end());
        StartApplianceAs(version, areas, rights, 0x3, change);
        ASSERT_TRUE(session->GetObjectList().LoadAll(true));
        try {
            form = std::make_unique<TforAuth>(session.get());
        } catch (const EforAuth&) {
            return;
        }
        form->SelectObjects = [this](TFWObjectV2Select& request) {
            request.Objects = {session->GetObjectList().FindObjectAnyKind(chosen)};
            return true;
        };
        windowChoice = form->ChooseCertificate;
        form->ChooseCertificate = [this](int32_t kind, std::string& name) {
            kinds.push_back(kind);
            name = certificate;
            return !certificate.empty();
        };
        form->show();
        sessiontest::RunEvents(20);
        mark = Received().size();
    }
    void Open(int version) { OpenForm(version, AuthArea(version)); }
    void TearDown() override
    {
        form.reset();
        ApplianceSessionTest::TearDown();
    }
    // The lines of the authentication that change something.
    Lines Changes()
    {
        Lines lines;
        for (const std::string& line : ReceivedSince(mark))
            if ((line.rfind("CONFIG AUTH", 0) == 0 && line.find(" SHOW") == std::string::npos)
                || line.rfind("CONFIG UPLOAD", 0) == 0)
                lines.push_back(line);
        return lines;
    }
    std::vector<QString> Send(bool yes = true)
    {
        TMessageBoxAnswers answers(yes);
        form->bOK->click();
        sessiontest::RunEvents(20);
        std::vector<QString> texts = answers.texts;
        for (QString& text : texts)
            text.replace('\r', "");
        return texts;
    }
    void Choose(TZELObjectBtn* button, const char* name)
    {
        chosen = name;
        button->Click();
    }
    void Show(int node) { form->SelectRubric(node); }
    void Picture(const char* name)
    {
        if (const char* folder = std::getenv("AUTH_PICTURES")) {
            sessiontest::RunEvents(20);
            ASSERT_TRUE(form->grab().save(QDir(folder).filePath(name), "PNG"));
        }
    }

    std::unique_ptr<TforAuth> form;
    // The window's own certificate choice, through the VPN module.
    std::function<bool(int32_t kind, std::string& name)> windowChoice;
    std::vector<std::pair<std::string, std::string>> stateExtra;
    std::string chosen;
    std::string certificate;
    std::vector<int32_t> kinds;
    size_t mark = 0;
};

TEST_F(AuthWindowTest, OpensAtEachCommandVersionWithBothCategories)
{
    struct Case {
        int version;
        std::vector<std::string> rights;
        bool send;
    };
    const Case cases[] = {{5, {}, true}, {6, {}, true}, {7, {}, true}, {7, {"base"}, false}};
    stateExtra = {{"mail.txt", kMailGroups}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        OpenForm(c.version, AuthArea(c.version), c.rights);
        ASSERT_TRUE(form);
        std::vector<std::string> rubrics;
        for (int i = 0; QTreeWidgetItem* node = form->Rubric(i); ++i)
            rubrics.push_back(node->text(0).toStdString());
        EXPECT_EQ(rubrics, (Lines{"Global", "SSL", "Radius", "NTLM", "Kerberos", "SPNEGO", "Web Portal", "Advanced",
                                  "Internal interfaces", "Available methods", "Advanced", "External interfaces",
                                  "Available methods", "Advanced"}));
        std::vector<int> pictures;
        for (int i = 0; QTreeWidgetItem* node = form->Rubric(i); ++i)
            pictures.push_back(node->icon(0).isNull() ? -1 : node->data(0, kRubricImageRole).toInt());
        EXPECT_EQ(pictures, (std::vector<int>{0, 2, 3, 5, 7, 9, 10, 11, 12, 13, 14, 15, 16, 17}));
        EXPECT_EQ(form->bOK->text(), "&Send");
        EXPECT_EQ(form->bOK->isEnabled(), c.send);
        EXPECT_EQ(form->bLDAPWizard->isEnabled(), c.send);
        EXPECT_TRUE(form->cbInternalAuthState->isChecked());
        EXPECT_FALSE(form->cbExternalAuthState->isChecked());
        EXPECT_EQ(form->butRadiusServer->Object()->GetName(), "radius1");
        EXPECT_EQ(form->butKerberosHost->Object()->GetName(), "kdc1");
        EXPECT_EQ(form->ediKerberosDomain->text(), "CORP.EXAMPLE");
        EXPECT_EQ(form->ediSSLCRLTimeout->text(), "3600");
        EXPECT_EQ(Rows(form->tlTrustedCA), Lines{"UsersCA"});
        EXPECT_EQ(Rows(form->tlWebPortalCAChainList), Lines{"RootCA"});
        EXPECT_EQ(form->bPrivKey->text(), "portal");
        EXPECT_TRUE(form->ediRadiusSharedKey->text().isEmpty()) << "no key shown";
        EXPECT_TRUE(form->Int.cbAuthMethodSRP->isChecked());
        EXPECT_TRUE(form->Int.cbAuthMethodLdap->isChecked());
        EXPECT_EQ(form->Int.cbDefautlAuthMethod->currentText(), "LDAP");
        EXPECT_EQ(form->Int.udSSOAuthTime->value(), 10);
        EXPECT_TRUE(form->Int.Page->isEnabled() && form->Int.udMinAuthDur->isEnabled());
        EXPECT_FALSE(form->Ext.udMinAuthDur->isEnabled()) << "the external category is off";
        EXPECT_EQ(form->Int.panMailgroup->isHidden(), c.version < 6);
        EXPECT_EQ(form->Int.panReportByMail->isHidden(), c.version >= 6);
        if (c.version >= 6) {
            EXPECT_EQ(Items(form->Int.cbMailgroup), (Lines{"none", "admins", "help desk"}));
        }
        EXPECT_TRUE(form->Int.labMailSendingDeactivated->isHidden()) << "the appliance sends alert mails";
        EXPECT_EQ(form->neSelectPack->isEnabled(), c.version > 6);
        EXPECT_EQ(form->Int.cbPublishPackFile->isEnabled(), c.version > 6);
        if (c.version == 7 && c.send) {
            Show(9);
            Picture("auth-internal-methods.png");
            Show(2);
            Picture("auth-radius.png");
            Show(6);
            Picture("auth-web-portal.png");
            Show(8);
            Picture("auth-internal.png");
        }
        TearDown();
    }
}

TEST_F(AuthWindowTest, SendUploadsOnlyTheAreasThatChanged)
{
    struct Case {
        const char* what;
        int version;
        std::function<void(AuthWindowTest&, TforAuth&)> edit;
        Lines lines;
    };
    QTemporaryDir files;
    const QString pac = files.filePath("proxy.pac");
    {
        QFile file(pac);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("function FindProxyForURL(url, host) { return \"DIRECT\"; }\n");
    }
    const Case cases[] = {
        {"nothing", 7, [](AuthWindowTest&, TforAuth&) {}, {}},
        {"external switched on", 7, [](AuthWindowTest&, TforAuth& f) { f.cbExternalAuthState->click(); },
         {"CONFIG AUTH INTERFACE STATE config=1 state=on", "CONFIG AUTH ACTIVATE"}},
        {"internal default method", 7,
         [](AuthWindowTest&, TforAuth& f) { f.Int.cbDefautlAuthMethod->setCurrentText("SRP"); },
         {"CONFIG AUTH INTERFACE METHOD config=0  allowed=\"srp,plain\" default=srp", "CONFIG AUTH ACTIVATE"}},
        {"anonymous portal", 6, [](AuthWindowTest&, TforAuth& f) { f.cbWebPortalAnonymous->click(); },
         {"CONFIG AUTH ADVANCED  anonymised=on", "CONFIG AUTH ACTIVATE"}},
        {"a new radius server with its key", 7,
         [](AuthWindowTest& t, TforAuth& f) {
             t.Choose(f.butRadiusServer, "radius2");
             QTest::keyClicks(f.ediRadiusSharedKey, "s3cret");
             QTest::keyClicks(f.ediRadiusConfirmSharedKey, "s3cret");
         },
         {"CONFIG AUTH RADIUS  host=radius2 key=s3cret port=radius", "CONFIG AUTH ACTIVATE"}},
        {"the marker word typed is a key", 5,
         [](AuthWindowTest&, TforAuth& f) {
             QTest::keyClicks(f.ediRadiusSharedKey, "HAS_NOT_CHANGED");
             QTest::keyClicks(f.ediRadiusConfirmSharedKey, "HAS_NOT_CHANGED");
         },
         {"CONFIG AUTH RADIUS  host=radius1 key=HAS_NOT_CHANGED port=radius", "CONFIG AUTH ACTIVATE"}},
        {"a trusted authority added", 7,
         [](AuthWindowTest& t, TforAuth& f) {
             t.certificate = "PartnerCA";
             f.findChild<QPushButton*>("tlTrustedCA_Add")->click();
         },
         {"CONFIG AUTH SSL  ca_verify=\"UsersCA,PartnerCA\"", "CONFIG AUTH ACTIVATE"}},
        {"sso time and password policy of the external category", 7,
         [](AuthWindowTest&, TforAuth& f) {
             f.Ext.udSSOAuthTime->setValue(5);
             f.Ext.rbUPMustChange->setChecked(true);
             f.Ext.udUserPwdDelay->setValue(90);
         },
         {"CONFIG AUTH INTERFACE PASSWORD config=1  updpwd=Must pwdexpire=90",
          "CONFIG AUTH INTERFACE TIME config=1  min=900 max=3600 ssotime=300", "CONFIG AUTH ACTIVATE"}},
        {"mail group of the internal enrolment", 6,
         [](AuthWindowTest&, TforAuth& f) { f.Int.cbMailgroup->setCurrentText("help desk"); },
         {"CONFIG AUTH INTERFACE ENROLMENT config=0  mailgroup=\"help desk\"", "CONFIG AUTH ACTIVATE"}},
        {"proxy auto-configuration file and its publication", 7,
         [&pac](AuthWindowTest&, TforAuth& f) {
             f.ChoosePacFile = [&pac] { return QStringToPath(pac); };
             f.ZelBtnSelectPac->click();
             f.Int.cbPublishPackFile->click();
         },
         {"CONFIG UPLOAD wpad.dat", "CONFIG AUTH INTERFACE ADVANCED config=0  wpad=on", "CONFIG AUTH ACTIVATE"}},
    };
    stateExtra = {{"mail.txt", kMailGroups}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open(c.version);
        ASSERT_TRUE(form);
        c.edit(*this, *form);
        EXPECT_TRUE(Send().empty());
        EXPECT_EQ(Changes(), c.lines);
        EXPECT_EQ(form->result(), QDialog::Accepted);
        EXPECT_FALSE(form->isVisible());
        TearDown();
    }
}

TEST_F(AuthWindowTest, SendRefusesWhatCannotBeSentOnItsRubric)
{
    struct Case {
        const char* what;
        std::function<void(AuthWindowTest&, TforAuth&)> spoil;
        int node;
        std::function<QWidget*(TforAuth&)> focus;
        QString message;
    };
    using F = TforAuth;
    const Case cases[] = {
        {"another radius server, key not retyped", [](AuthWindowTest& t, F& f) { t.Choose(f.butRadiusServer, "radius2"); },
         2, [](F& f) -> QWidget* { return f.ediRadiusSharedKey; }, QMsg(653)},
        {"key and confirmation differ",
         [](AuthWindowTest&, F& f) {
             QTest::keyClicks(f.ediRadiusSharedKey, "s3cret");
             QTest::keyClicks(f.ediRadiusConfirmSharedKey, "s3cre");
         },
         2, [](F& f) -> QWidget* { return f.ediRadiusConfirmSharedKey; }, QMsg(656)},
        {"key and confirmation differ in letter case only",
         [](AuthWindowTest&, F& f) {
             QTest::keyClicks(f.ediRadiusSharedKey, "s3cret");
             QTest::keyClicks(f.ediRadiusConfirmSharedKey, "S3CRET");
         },
         2, [](F& f) -> QWidget* { return f.ediRadiusConfirmSharedKey; }, QMsg(656)},
        {"radius server without its service",
         [](AuthWindowTest&, F& f) { f.butRadiusPort->SetObject(nullptr); }, 2,
         [](F& f) -> QWidget* { return f.butRadiusPort; }, QMsg(2025)},
        {"backup radius server, no key", [](AuthWindowTest& t, F& f) {
             t.Choose(f.butRadiusBackupServer, "radius2");
             t.Choose(f.butRadiusBackupPort, "radius");
         },
         2, [](F& f) -> QWidget* { return f.ediRadiusBackupSharedKey; }, QMsg(653)},
        {"backup radius server without its service",
         [](AuthWindowTest& t, F& f) { t.Choose(f.butRadiusBackupServer, "radius2"); }, 2,
         [](F& f) -> QWidget* { return f.butRadiusBackupPort; }, QMsg(2025)},
        {"radius allowed without a server",
         [](AuthWindowTest&, F& f) {
             f.butRadiusServer->SetObject(nullptr);
             f.butRadiusPort->SetObject(nullptr);
             f.Int.cbAuthMethodRadius->click();
         },
         2, [](F& f) -> QWidget* { return f.butRadiusServer; }, QMsg(2024)},
        {"kerberos allowed without a server",
         [](AuthWindowTest&, F& f) {
             f.butKerberosHost->SetObject(nullptr);
             f.Int.cbAuthMethodKerberos->click();
         },
         4, [](F& f) -> QWidget* { return f.butKerberosHost; }, QMsg(2027)},
        {"ntlm allowed without a server", [](AuthWindowTest&, F& f) { f.Int.cbAuthMethodNTLM->click(); }, 3,
         [](F& f) -> QWidget* { return f.butNTLMHost; }, QMsg(2026)},
        {"a CRL period beyond 32 bits", [](AuthWindowTest&, F& f) { f.ediSSLCRLTimeout->setText("4294967296"); }, 1,
         [](F& f) -> QWidget* { return f.ediSSLCRLTimeout; },
         "The CRL retrieve period cannot exceed 4294967295 seconds."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open(7);
        ASSERT_TRUE(form);
        c.spoil(*this, *form);
        EXPECT_EQ(Send(), std::vector<QString>{c.message});
        EXPECT_EQ(form->tvRubrik->currentItem(), form->Rubric(c.node));
        EXPECT_EQ(form->focusWidget(), c.focus(*form));
        EXPECT_TRUE(Changes().empty());
        EXPECT_TRUE(form->isVisible());
        TearDown();
    }
}

TEST_F(AuthWindowTest, ServerRulesHoldOnlyForACategorySwitchedOnAndANoneBackupNeedsNoKey)
{
    Open(7);
    ASSERT_TRUE(form);
    form->butKerberosHost->SetObject(nullptr);
    form->Int.cbAuthMethodKerberos->click();
    form->cbInternalAuthState->click();   // off: its methods need no server
    Choose(form->butRadiusBackupServer, "none");
    EXPECT_TRUE(Send().empty());
    EXPECT_EQ(Changes(), (Lines{"CONFIG AUTH INTERFACE METHOD config=0  allowed=\"srp,kerberos,plain\"",
                                "CONFIG AUTH INTERFACE STATE config=0 state=off", "CONFIG AUTH ACTIVATE"}));
    EXPECT_TRUE(form->Model().Radius.BackupHost.empty());
}

TEST_F(AuthWindowTest, ListsFollowTheChoicesTheyDependOn)
{
    Open(7);
    ASSERT_TRUE(form);
    TAuthCategoryControls& i = form->Int;
    EXPECT_EQ(Items(i.cbDefautlAuthMethod), (Lines{"None", "LDAP", "SRP"}));
    EXPECT_EQ(Items(i.cbSSORedirectlAuthMethod), (Lines{"Other", "SRP"}));
    i.cbAuthMethodKerberos->click();
    EXPECT_EQ(Items(i.cbDefautlAuthMethod), (Lines{"None", "Kerberos", "LDAP", "SRP"}));
    i.cbDefautlAuthMethod->setCurrentText("Kerberos");
    i.cbAuthMethodKerberos->click();
    EXPECT_EQ(i.cbDefautlAuthMethod->currentText(), "None") << "the default went with its method";
    i.cbAuthMethodSpnego->click();
    EXPECT_EQ(Items(i.cbSSORedirectlAuthMethod), (Lines{"Other", "SRP", "SPNEGO"}));

    EXPECT_EQ(Items(i.cbUserCookie), (Lines{"None", "Per session", "Per time"}));
    i.cbMultiUser->click();
    EXPECT_EQ(Items(i.cbUserCookie), (Lines{"Per session", "Per time"}));
    EXPECT_EQ(i.cbUserCookie->currentText(), "Per session");

    EXPECT_EQ(Items(i.cbTimeRangeAction), (Lines{Msg(772), Msg(773), Msg(774)}));
    EXPECT_FALSE(i.gbTimeRange->isEnabled()) << "no directory";
    EXPECT_EQ(i.gbTimeRange->title().toStdString(), "Time range (" + Msg(805) + ")");
    EXPECT_EQ(i.cbEnrolmentWeb->count(), 0);
    EXPECT_FALSE(i.gbEnableWebEnrolment->isEnabled());
    Show(10);
    Picture("auth-internal-advanced.png");
    TearDown();

    // A redirection read as nothing is shown as "Other"; the external
    // category's cookie "per time" with several users on one address.
    OpenForm(7, "[interface 0]\nstate=on\nproxyredirect=\n[interface 1]\nMultipleUser=on\nUseCookie=Time\n");
    ASSERT_TRUE(form);
    EXPECT_EQ(form->Int.cbSSORedirectlAuthMethod->currentText(), "Other");
    EXPECT_EQ(form->Ext.cbUserCookie->currentText(), "Per time");
}

TEST_F(AuthWindowTest, CalendarsAreChosenCreatedAndRequiredForACustomisedRange)
{
    stateExtra = {{"ldap.txt", kDirectory}, {"calendars.txt", kCalendars}};
    Open(7);
    ASSERT_TRUE(form);
    TAuthCategoryControls& e = form->Ext;
    EXPECT_EQ(Items(e.cbEnrolmentWeb), Lines{"LDAP"}) << "the directory's enrolment, no authority";
    Lines menu;
    for (QAction* action : e.pmCalendar->actions())
        menu.push_back(action->text().toStdString());
    EXPECT_EQ(menu, (Lines{"<" + Msg(632) + ">", "office", "weekend", Msg(44)}));
    EXPECT_EQ(e.butCalendar->text().toStdString(), Msg(43) + " (<" + Msg(632) + ">)");
    form->cbExternalAuthState->click();
    e.cbTimeRangeAction->setCurrentIndex(OAuth::traDefault);
    form->UpdateControlsState();
    EXPECT_TRUE(e.butCalendar->isEnabled());
    EXPECT_FALSE(e.butCalendarPreview->isEnabled()) << "no calendar chosen";
    EXPECT_EQ(Send(), std::vector<QString>{QMsg(2033)});
    EXPECT_EQ(form->tvRubrik->currentItem(), form->Rubric(13));

    form->AddCalendar = [](TCalendar& calendar) {
        EXPECT_EQ(calendar.Hours, ";;;;;;");
        calendar.Name = "night";
        return true;
    };
    e.pmCalendar->actions().back()->trigger();
    EXPECT_EQ(e.butCalendar->text().toStdString(), Msg(43) + " (night)");
    EXPECT_TRUE(e.butCalendarPreview->isEnabled());
    EXPECT_TRUE(form->CalendarHasChanged());
    EXPECT_EQ(e.pmCalendar->actions().at(3)->text(), "night");
    e.pmCalendar->actions().at(2)->trigger();
    Show(13);
    Picture("auth-external-advanced.png");
    EXPECT_TRUE(Send().empty());
    EXPECT_EQ(Changes(), (Lines{"CONFIG AUTH INTERFACE STATE config=1 state=on",
                                "CONFIG AUTH INTERFACE TIMERANGE config=1  action=Default defaultcal=weekend",
                                "CONFIG AUTH ACTIVATE"}));
}

TEST_F(AuthWindowTest, AuthorityListsTakeEachNameOnce)
{
    Open(7);
    ASSERT_TRUE(form);
    struct Case {
        const char* button;
        const char* certificate;
        bool selectFirst;
        Lines rows;
        std::vector<QString> questions;
    };
    const Case cases[] = {
        {"Add", "RootCA", false, {"RootCA"}, {}},
        {"Add", "SubCA", false, {"RootCA", "SubCA"}, {}},
        {"Modify", "SubCA", true, {"RootCA", "SubCA"}, {}},
        {"Modify", "OtherCA", true, {"OtherCA", "SubCA"}, {}},
        {"Delete", "", true, {"SubCA"}, {QMsg(2022)}},
        {"Empty List", "", false, {}, {QMsg(2023)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " " + c.certificate);
        certificate = c.certificate;
        if (c.selectFirst)
            form->tlWebPortalCAChainList->setCurrentItem(form->tlWebPortalCAChainList->topLevelItem(0));
        TMessageBoxAnswers answers;
        form->findChild<QPushButton*>(QString("tlWebPortalCAChainList_") + c.button)->click();
        std::vector<QString> texts = answers.texts;
        for (QString& text : texts)
            text.replace('\r', "");
        EXPECT_EQ(texts, c.questions);
        EXPECT_EQ(Rows(form->tlWebPortalCAChainList), c.rows);
    }
    EXPECT_EQ(kinds, (std::vector<int32_t>{4, 4, 4, 4})) << "authorities are chosen as kind 4";
    certificate = "portal2";
    form->bPrivKey->click();
    EXPECT_EQ(form->bPrivKey->text(), "portal2");
    EXPECT_EQ(kinds.back(), 1) << "the portal's certificate with its private key";
}

TEST_F(AuthWindowTest, KeysAndNetbiosNamesTakeOnlyWhatTheyMayHold)
{
    Open(7);
    ASSERT_TRUE(form);
    struct Case {
        QLineEdit* TforAuth::*edit;
        const char* typed;
        const char* kept;
    };
    const Case cases[] = {{&TforAuth::ediNTLMNetbiosServer, "dc-1.corp", "DC-1.CORP"},
                          {&TforAuth::ediNTLMNetbiosDomain, "co!rp", "CORP"},
                          {&TforAuth::ediRadiusSharedKey, "ab=c", "abc"},
                          {&TforAuth::ediKerberosDomain, "EX;AMPLE", "EXAMPLE"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        QLineEdit* edit = (*form).*c.edit;
        edit->clear();
        QTest::keyClicks(edit, c.typed);
        EXPECT_EQ(edit->text(), c.kept);
    }
}

TEST_F(AuthWindowTest, TheProxyFileIsFetchedIntoAPrivateCopyRemovedAfterViewing)
{
    OpenForm(7, AuthArea(7) + "[global]\n");
    ASSERT_TRUE(form);
    // Nothing on the appliance yet: the message, no viewer.
    bool viewed = false;
    form->ShowPac = [&viewed](const TPath&) { viewed = true; };
    {
        TMessageBoxAnswers answers;
        form->BitBtnViewPacFile->click();
        EXPECT_EQ(answers.texts, std::vector<QString>{QMsg(2471)});
    }
    EXPECT_FALSE(viewed);
    EXPECT_TRUE(ReceivedSince(mark) == Lines{"CONFIG DOWNLOAD wpad.dat"});

    TAuth published;
    ASSERT_TRUE(authtest::Module().Get<bool (*)(TFirewallSession*, TAuth*)>("DownloadAuthConfig")(session.get(),
                                                                                                 &published));
    QTemporaryDir files;
    const QString pac = files.filePath("wpad.dat");
    const QByteArray text = "function FindProxyForURL(url, host)\n{\n  return \"PROXY 10.0.0.1:8080\";\n}\n";
    {
        QFile file(pac);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    published.PacFile = QStringToPath(pac);
    published.Internal.Wpad = true;
    ASSERT_TRUE(authtest::Module().Get<bool (*)(TFirewallSession*, TAuth*)>("UploadAuthConfig")(session.get(),
                                                                                               &published));
    TPath shown;
    QFile::Permissions permissions;
    QByteArray content;
    form->ShowPac = [&](const TPath& file) {
        shown = file;
        permissions = QFileInfo(PathToQString(file)).permissions();
        QFile copy(PathToQString(file));
        ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
        content = copy.readAll();
    };
    form->BitBtnViewPacFile->click();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(content, text);
    EXPECT_FALSE(permissions & (QFile::ReadGroup | QFile::ReadOther)) << "nobody else reads the copy";
    EXPECT_FALSE(QFileInfo::exists(PathToQString(shown))) << "the copy goes once viewed";
}

TEST_F(AuthWindowTest, TheWizardsConfigurationIsShownAsUnchanged)
{
    Open(7);
    ASSERT_TRUE(form);
    form->RunWizard = [](TAuth& auth) {
        auth.Internal.AuthState = true;
        auth.External.AuthState = true;
        auth.Internal.Methods.Allowed = OAuth::MethodBit(OAuth::amKerberos);
        auth.External.Methods.Allowed = OAuth::MethodBit(OAuth::amKerberos);
        return true;
    };
    form->bLDAPWizard->click();
    EXPECT_TRUE(form->cbExternalAuthState->isChecked());
    EXPECT_TRUE(form->Ext.cbAuthMethodKerberos->isChecked());
    EXPECT_FALSE(form->Int.cbAuthMethodSRP->isChecked());
    bool modified = true;
    form->IsModified(modified);
    EXPECT_FALSE(modified);
}

TEST_F(AuthWindowTest, AnUnreadableConfigurationShowsItsMessageAndNoWindow)
{
    TMessageBoxAnswers answers;
    StartApplianceAs(7, {{"auth.txt", AuthArea(7)}}, {}, 0x3, [](appliance::Config& c) {
        c.faults = {{"CONFIG AUTH SHOW", appliance::FaultKind::Malformed}};
    });
    EXPECT_FALSE(authtest::Module().Get<bool (*)(TFirewallSession*)>("LaunchAuthConfig")(session.get()));
    ASSERT_FALSE(answers.texts.empty());
    EXPECT_EQ(answers.texts.back().toStdString(), Msg(2021));
    EXPECT_FALSE(authtest::Module().Get<bool (*)(TFirewallSession*)>("LaunchAuthConfig")(nullptr));
}

// The features of the window that other modules answer for: the mail
// groups, the alert mail state, the calendars and the certificate choice.
void ExpectOtherModulesFeaturesInert(TforAuth& form, const std::function<bool(int32_t, std::string&)>& choice)
{
    EXPECT_EQ(Items(form.Int.cbMailgroup), Lines { "none" });
    EXPECT_FALSE(form.Int.labMailSendingDeactivated->isHidden());
    EXPECT_FALSE(form.Int.gbTimeRange->isEnabled());
    // The VPN module's certificate window cannot read the store: nothing chosen.
    form.ChooseCertificate = choice;
    form.bPrivKey->click();
    EXPECT_EQ(form.bPrivKey->text(), "portal");
}

TEST_F(AuthWindowTest, AnswersOtherModulesCannotGiveLeaveTheirFeaturesInert)
{
    // The mail groups and the alert mail state refused, the directory
    // answering without calendars.
    stateExtra = {{"ldap.txt", kDirectory},
                  {"log.txt", "[communication]\nSmtpState=0\n"},
                  {"refusals.txt", "[refuse groups]\nwords=CONFIG COMMUNICATION EMAIL GROUP LIST\n"
                                   "[refuse calendars]\nwords=CONFIG CALENDAR LIST\n"}};
    Open(7);
    ASSERT_TRUE(form);
    ExpectOtherModulesFeaturesInert(*form, windowChoice);
}

// Set in the process that runs a case alone.
constexpr const char* kAloneEnv = "AUTHMOD_TESTS_ALONE";

TEST_F(AuthWindowTest, WithoutTheLibrariesOfOtherModulesTheirFeaturesStayInertAndTheWindowWorks)
{
    // A library a case of this program bound stays bound for the rest of the
    // process, and a missing one is told once a process: the case runs in a
    // process of its own.
    if (!qEnvironmentVariableIsSet(kAloneEnv)) {
        QProcess alone;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(kAloneEnv, "1");
        alone.setProcessEnvironment(environment);
        alone.setProcessChannelMode(QProcess::MergedChannels);
        const testing::TestInfo& info = *testing::UnitTest::GetInstance()->current_test_info();
        alone.start(QCoreApplication::applicationFilePath(),
                    {QString("--gtest_filter=%1.%2").arg(info.test_suite_name(), info.name())});
        ASSERT_TRUE(alone.waitForFinished(150000));
        EXPECT_EQ(alone.exitCode(), 0) << alone.readAll().toStdString();
        return;
    }
    // No objects, VPN, mail policy or log library beside the program: the
    // program goes on; the objects and VPN libraries are told missing once,
    // the optional mail policy and log libraries only traced.
    const std::vector<std::string> missing { "objectsmod.so", "vpnmod.so", "mailpolicymod.so", "logmod.so" };
    const TModuleFolderWithout modules(missing);
    stateExtra = { { "ldap.txt", kDirectory }, { "mail.txt", kMailGroups }, { "calendars.txt", kCalendars } };
    Open(7);
    ASSERT_TRUE(form);
    ExpectOtherModulesFeaturesInert(*form, windowChoice);
    Lines told;
    for (const sessiontest::TShown& shown : ui.messages)
        for (const std::string& library : missing)
            if (shown.text.find(library) != std::string::npos)
                told.push_back(library);
    std::sort(told.begin(), told.end());
    EXPECT_EQ(told, (Lines { "objectsmod.so", "vpnmod.so" }));
    // What the window holds itself is still sent.
    form->cbExternalAuthState->click();
    EXPECT_TRUE(Send().empty());
    EXPECT_EQ(Changes(), (Lines { "CONFIG AUTH INTERFACE STATE config=1 state=on", "CONFIG AUTH ACTIVATE" }));
}

TEST_F(AuthWindowTest, TheVpnCertificateWindowGivesTheNameItShows)
{
    stateExtra = {{"certs.txt", "[cert Portal_key__2_]\ntype=privkey\nlabel=Portal key (2)\n"
                                "[cert Users_CA]\ntype=ca\nlabel=Users CA\n"},
                  {"pki.txt", "[ca]\ninitialized=1\n"}};
    Open(7);
    ASSERT_TRUE(form);
    form->ChooseCertificate = windowChoice;
    struct Case {
        QPushButton* button;
        const char* entry;
    };
    const Case cases[] = {{form->bPrivKey, "Portal key (2)"}, {form->findChild<QPushButton*>("tlTrustedCA_Add"), "Users CA"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        AnswerNextModal([&](QWidget* modal) {
            auto* tree = modal->findChild<QTreeWidget*>("tvCert");
            ASSERT_NE(tree, nullptr);
            const auto found = tree->findItems(c.entry, Qt::MatchExactly | Qt::MatchRecursive);
            ASSERT_FALSE(found.isEmpty());
            tree->setCurrentItem(found.first());
            modal->findChild<QPushButton*>("bSend")->click();
        });
        c.button->click();
    }
    EXPECT_EQ(form->bPrivKey->text(), "Portal key (2)");
    EXPECT_EQ(Rows(form->tlTrustedCA), (Lines{"UsersCA", "Users CA"}));
}

TEST_F(AuthWindowTest, TheHostedWindowNeverReportsSuccess)
{
    Open(7);
    QWidget host;
    EXPECT_FALSE(authtest::Module().Get<bool (*)(QWidget*, TFirewallSession*)>("LaunchAuthConfigClient")(
        &host, session.get()));
    EXPECT_NE(host.findChild<QWidget*>("forAuth"), nullptr);
}

} // namespace

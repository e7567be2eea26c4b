// The directory setup form on an emulated appliance: an external directory
// shown as read (its SSL port kept), each edit sent as its own lines, the
// directory password sent at once, No to the activation questions keeping
// the form, the check button's reports, the rights and command-set rules,
// and the export that runs the wizard when there is no directory. With
// LDAP_PICTURES set, the pages are saved there (scripts/render.sh ldap).

#include "firewall/modules/Ldap/src/FLDAP.h"
#include "firewall/modules/Ldap/src/tests/LdapWindowsTest.h"

#include "compo/PasswordButton.h"
#include "compo/tests/ProgramLanguage.h"
#include "compo/tests/TestApp.h"
#include "firewall/modules/src/model/OFWObjectV2Select.h"
#include "firewall/modules/src/model/OXVpn.h"
#include "tests/support/Plugin.h"

#include <QCheckBox>
#include <QTextEdit>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>

namespace {

using ldaptest::Box;
using ldaptest::Lines;
using ldaptest::Msg;

// An external directory on SSL, answering on the plain port, with a backup
// server, a user branch, a group filter and two mappings.
constexpr const char* kExternal = R"([directory]
kind=external
State=1
Basedn=dc=corp,dc=example
Host=ldap1
Port=389
backuphost=ldap2
backupport=389
User=cn=fwbind
Auth=ssl
cacert=Corp Root CA
Fwca=cn=fwca
UsersDn=ou=users
GroupsDn=
confdn=
usersfilter=
groupsfilter=(objectclass=groupOfNames)
cndn=1
ProtectChars=,+
Method=SRP_LDAP
Hash=SSHA
firewallID=fw01
[maps]
uid=sAMAccountName
mail=userPrincipalName
)";

// An active internal directory with plain access and no server key. The cases that concern
// activation, password and identifier start from it.
constexpr const char* kInternal = R"([directory]
kind=internal
State=1
o=corp
dc=example
Method=PLAIN
Hash=SHA
firewallID=fw01
plain=1
serverkey=
)";

// Opens the setup form on an emulated appliance, presses its buttons and compares the lines sent.
// Several tests loop over cases and call TearDown themselves, since each case needs its own
// session and form.
class LdapSetupTest : public ldaptest::LdapWindowTest {
protected:
    // Starts the appliance, reads the directory into a new form and shows it without a modal loop,
    // so the test keeps control. The last Sent() throws away the lines of that reading; later
    // calls then give just what the edits send.
    void OpenForm(int version, const std::string& ldap = kExternal, const std::vector<std::string>& rights = {})
    {
        Open(version, ldap, rights);
        form = std::make_unique<TforLDAPSetup>(session.get());
        ASSERT_TRUE(form->OpenSetup()) << Trace();
        form->show();
        Settle();
        Sent();
    }
    void TearDown() override
    {
        // The form works on the session, so it goes first. Resetting an empty pointer does
        // nothing, which allows a second call after a case has closed the form.
        form.reset();
        LdapWindowTest::TearDown();
    }
    // Clicks with every message box answered the same way, Yes by default, and returns the texts
    // in the order shown. An empty result means that nothing was asked.
    std::vector<std::string> Press(QPushButton* button, bool yes = true)
    {
        TMessageBoxAnswers answers(yes);
        button->click();
        Settle();
        std::vector<std::string> texts;
        for (const QString& text : answers.texts)
            texts.push_back(text.toStdString());
        return texts;
    }
    // Asks about the tab, not the page: a page that is not the current one is invisible even when
    // its tab is offered.
    bool Shown(QWidget* page) const { return form->pcGeneral->isTabVisible(form->pcGeneral->indexOf(page)); }

    std::unique_ptr<TforLDAPSetup> form;
};

// Compares the widgets with the stored text, then works the SSL switch as an administrator would.
TEST_F(LdapSetupTest, AnExternalDirectoryIsShownAsRead)
{
    OpenForm(9);
    EXPECT_TRUE(form->cbLDAPActive->isChecked());
    EXPECT_TRUE(Shown(form->tsExternalLDAP) && Shown(form->TSStructure) && Shown(form->TsMapping));
    EXPECT_FALSE(Shown(form->tsInternalLDAP));
    EXPECT_EQ(form->ZelDAPExternalServer->text(), "ldap1");
    EXPECT_EQ(form->ZELLDAPServerBackup->text(), "ldap2");
    EXPECT_TRUE(form->CbActiveSSL->isChecked());
    // SSL usually goes with 636, but the stored directory answers on 389. Filling the form must
    // not trigger the port proposal that a click makes, or an untouched form would change the
    // server's port.
    EXPECT_EQ(form->NeExternalPort->value(), 389) << "the port read stays";
    EXPECT_TRUE(form->CbTrustCA->isChecked());
    EXPECT_EQ(form->bExternalLdapCertificate->Certificate(), "Corp Root CA");
    EXPECT_TRUE(form->GBEnableUserCreation->isChecked());
    EXPECT_EQ(form->EdUserDn->text(), "ou=users");
    // GroupsDn is empty in the stored text, so the group stays unchecked.
    EXPECT_FALSE(form->GbEnableGroupcreation->isChecked());
    EXPECT_EQ(form->edSpecificGroupFilter->text(), "(objectclass=groupOfNames)");
    EXPECT_TRUE(form->cbCnDn->isChecked());
    EXPECT_EQ(form->edProtectedChars->text(), ",+");
    EXPECT_EQ(form->CbAuthentificationMethod->currentText(), "SRP_LDAP");
    EXPECT_TRUE(form->CbHashMethod->isEnabled());
    ASSERT_EQ(form->grMapping->rowCount(), 2);
    EXPECT_EQ(form->RowAttribute(0), "uid");
    EXPECT_EQ(form->RowMapped(1), "userPrincipalName");
    form->pcGeneral->setCurrentWidget(form->tsExternalLDAP);
    Picture(form.get(), "ldap-setup-external.png");
    form->pcGeneral->setCurrentWidget(form->TSStructure);
    Picture(form.get(), "ldap-setup-structure.png");
    form->pcGeneral->setCurrentWidget(form->tsExternalAdvanced);
    Picture(form.get(), "ldap-setup-advanced.png");
    form->pcGeneral->setCurrentWidget(form->TsMapping);
    Picture(form.get(), "ldap-setup-mapping.png");

    // The administrator's own switch proposes the port of the protocol.
    form->CbActiveSSL->click();
    // The first click turns SSL off: the port is 389 and the trust in the authority is cleared.
    // The second turns it on again and puts 636 on both the main and the backup server.
    EXPECT_EQ(form->NeExternalPort->value(), 389);
    EXPECT_FALSE(form->CbTrustCA->isChecked());
    form->CbActiveSSL->click();
    EXPECT_EQ(form->NeExternalPort->value(), 636);
    EXPECT_EQ(form->neServerBackupPort->value(), 636);
}

// Replaces both choosing functions after the form was built, and records what the form asks of
// them.
TEST_F(LdapSetupTest, CertificatesAndServersAreChosenInTheirWindows)
{
    OpenForm(9);
    std::vector<std::string> asked;
    bool choose = true;
    form->ChooseCertificate = [&](int32_t kind, std::string& name, const std::string& title) {
        asked.push_back(std::to_string(kind) + " " + title + " " + name);
        // The name is written even when the answer is a refusal, which shows that a refused choice
        // is ignored whatever the name holds.
        name = "Sub CA";
        return choose;
    };
    form->bExternalLdapCertificate->click();
    EXPECT_EQ(form->bExternalLdapCertificate->Certificate(), "Sub CA");
    choose = false;
    form->bExternalLdapCertificate->click();
    EXPECT_FALSE(form->bExternalLdapCertificate->Chosen());
    EXPECT_EQ(form->bExternalLdapCertificate->text().toStdString(), "<" + Msg(799) + ">");
    // Each request starts from the certificate then on the button: "Corp Root CA" as read, then
    // "Sub CA" from the first choice. Kind 4 goes with title 799.
    EXPECT_EQ(asked, (Lines{"4 " + Msg(799) + " Corp Root CA", "4 " + Msg(799) + " Sub CA"}));

    std::vector<int> offersNone;
    form->SelectObjects = [&](TFWObjectV2Select& request) {
        // Keeps the one option bit of interest: set for the backup server, which may be none, and
        // clear for the main server, which may not.
        offersNone.push_back(request.BehaviorOptions & sboOfferNone);
        request.Objects = {Object("dc1")};
        return true;
    };
    form->ZELLDAPServerBackup->click();
    form->ZelDAPExternalServer->click();
    EXPECT_EQ(offersNone, (std::vector<int>{sboOfferNone, 0}));
    EXPECT_EQ(form->ZelDAPExternalServer->text(), "dc1");
}

// Goes through the real certificate window: the authority is listed as "Corp Root CA", and the
// button must get "Corp_Root_CA", its name on the appliance.
TEST_F(LdapSetupTest, TheVpnCertificateWindowGivesTheNameOnTheAppliance)
{
    OpenForm(9);
    std::string shown;
    // Armed before the click, because the click does not return while the modal window is open.
    QPointer<QTimer> answer = AnswerNextModal([&](QWidget* modal) {
        shown = modal->windowTitle().toStdString();
        auto* tree = modal->findChild<QTreeWidget*>("tvCert");
        // Searches all levels of the tree, as an authority may sit below another entry.
        const auto found = tree ? tree->findItems("Corp Root CA", Qt::MatchExactly | Qt::MatchRecursive)
                                : QList<QTreeWidgetItem*>();
        if (found.isEmpty()) {
            ADD_FAILURE() << "no authority \"Corp Root CA\" in the window \"" << shown << "\"";
            // The window has to be closed on this path too, or the click below would never return.
            static_cast<QDialog*>(modal)->reject();
            return;
        }
        tree->setCurrentItem(found.first());
        modal->findChild<QPushButton*>("bSend")->click();
    });
    form->bExternalLdapCertificate->click();
    // The click returns once the window closed; one that never opened (the VPN
    // module not loaded) leaves no answer waiting for a later test's box.
    delete answer.data();
    EXPECT_EQ(shown, Msg(799)) << "the certificate window opened";
    EXPECT_EQ(form->bExternalLdapCertificate->Certificate(), "Corp_Root_CA");
}

// Makes one edit per case, presses OK and compares the directory lines in their order. An edit
// sends the group of settings it belongs to, followed by the mappings and the state; a form left
// alone sends nothing.
TEST_F(LdapSetupTest, EachEditSendsItsLines)
{
    // An empty list of lines also means that the SSL VPN settings must not be read again.
    struct Case {
        const char* what;
        std::function<void(TforLDAPSetup&)> edit;
        Lines lines;
        // The window in French, its method and hash lists too.
        bool translated = false;
    };
    // The start of the external line as read, port 389 included. It ends with a space because the
    // case adds the branch and filter fields to it.
    const std::string external =
        "CONFIG LDAP EXTERNAL Basedn=\"dc=corp,dc=example\" Host=\"ldap1\" Port=389 User=\"cn=fwbind\" "
        "backuphost=\"ldap2\" backupport=389 Auth=ssl cacert=\"Corp Root CA\" Fwca=\"cn=fwca\" ";
    const std::string update = "CONFIG LDAP UPDATE Method=SRP_LDAP Hash=SSHA Fwca=\"cn=fwca\" firewallID=\"fw01\"";
    // The group branch belongs to the external line, so that line is sent with everything after
    // it. The method belongs to the update line alone, where the entry LDAP is sent as PLAIN. With
    // the French captions the entry is picked by its position, 1, since its text is no longer
    // "LDAP".
    const Case cases[] = {
        {"nothing", [](TforLDAPSetup&) {}, {}},
        {"a group branch",
         [](TforLDAPSetup& f) {
             f.GbEnableGroupcreation->setChecked(true);
             f.EdGroupDn->setText("ou=groups");
         },
         {external + "UsersDn=\"ou=users\" GroupsDn=\"ou=groups\" confdn=\"\" usersfilter=\"\" "
                     "groupsfilter=\"(objectclass=groupOfNames)\" cndn=1 ProtectChars=\",+\"",
          update, "CONFIG LDAP SETMAP uid=\"sAMAccountName\"", "CONFIG LDAP SETMAP mail=\"userPrincipalName\"",
          "CONFIG LDAP STATE 1"}},
        {"the default method",
         [](TforLDAPSetup& f) { f.CbAuthentificationMethod->setCurrentText("LDAP"); },
         {"CONFIG LDAP UPDATE Method=PLAIN Hash=SSHA Fwca=\"cn=fwca\" firewallID=\"fw01\"",
          "CONFIG LDAP SETMAP uid=\"sAMAccountName\"", "CONFIG LDAP SETMAP mail=\"userPrincipalName\"",
          "CONFIG LDAP STATE 1"}},
        {"nothing, in French", [](TforLDAPSetup&) {}, {}, true},
        {"the default method, in French",
         [](TforLDAPSetup& f) { f.CbAuthentificationMethod->setCurrentIndex(1); },
         {"CONFIG LDAP UPDATE Method=PLAIN Hash=SSHA Fwca=\"cn=fwca\" firewallID=\"fw01\"",
          "CONFIG LDAP SETMAP uid=\"sAMAccountName\"", "CONFIG LDAP SETMAP mail=\"userPrincipalName\"",
          "CONFIG LDAP STATE 1"},
         true},
        {"a mapping removed",
         [](TforLDAPSetup& f) {
             // Row 0 is uid, so uid is deleted on the appliance and the remaining mapping, mail,
             // is sent again.
             f.grMapping->setCurrentCell(0, 1);
             f.btDelete->click();
         },
         {"CONFIG LDAP DELMAP uid", "CONFIG LDAP SETMAP mail=\"userPrincipalName\"", "CONFIG LDAP STATE 1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Has to exist before the form is built and last until the case ends. The French captions
        // differ from the names the appliance knows: "SRP-LDAP" for SRP_LDAP, "SSHA-sale" for
        // SSHA. A form that read or sent captions would fail here.
        const TProgramLanguage language(
            c.translated ? "forLDAPSetup::CbAuthentificationMethod::Items=NONE,LDAP,SSL,SRP,SRP_LDAP,RADIUS,NTLM,KERBEROS\r\n"
                           "AUCUNE,LDAP-simple,SSL-fr,SRP-fr,SRP-LDAP,RADIUS-fr,NTLM-fr,KERBEROS-fr\r\n"
                           "forLDAPSetup::CbHashMethod::Items=NONE,MD5,SMD5,SHA,SSHA,CRYPT\r\n"
                           "AUCUN,MD5-fr,SMD5-fr,SHA-fr,SSHA-sale,CRYPT-fr\r\n"
                         : nullptr);
        OpenForm(9);
        if (c.translated) {
            EXPECT_EQ(form->CbAuthentificationMethod->currentText(), "SRP-LDAP");
            EXPECT_EQ(form->CbHashMethod->currentText(), "SSHA-sale");
            EXPECT_TRUE(form->CbHashMethod->isEnabled()) << "a method that hashes, whatever its caption";
        }
        c.edit(*form);
        // None of these edits may raise a question.
        EXPECT_TRUE(Press(form->bOK).empty());
        EXPECT_EQ(form->result(), QDialog::Accepted);
        const Lines sent = Sent();
        EXPECT_EQ(Only(sent, "CONFIG LDAP"), c.lines);
        // The SSL VPN module reads its settings again once the directory changed.
        EXPECT_EQ(Only(sent, "CONFIG XVPN SHOW").size(), c.lines.empty() ? 0u : 1u);
        // The snapshot is filled when the SSL VPN settings are read again, so it must stay null
        // after a form that sent nothing.
        EXPECT_EQ(session->GetXVpnConfig().Snapshot != nullptr, !c.lines.empty());
        TearDown();
    }
}

// Follows text outside ASCII both ways: from the stored bytes to the fields, and from the fields
// to the lines sent.
TEST_F(LdapSetupTest, WesternTextOfTheDirectoryIsShownAndSentBackUnchanged)
{
    // The appliance's text is Windows-1252: byte E9 is "é", byte 80 is "€".
    std::string ldap = kExternal;
    const std::pair<const char*, const char*> stored[] = {
        {"UsersDn=ou=users\n", "UsersDn=ou=caf\xE9 \x80\n"},
        {"User=cn=fwbind\n", "User=cn=s\xE9rvice\n"},
        {"mail=userPrincipalName\n", "mail=m\xE9l \x80\n"},
    };
    // The new text can be longer than the old, so each position is searched for in the text as it
    // stands by then.
    for (const auto& [was, now] : stored)
        ldap.replace(ldap.find(was), std::strlen(was), now);
    OpenForm(9, ldap);
    // This appliance is spoken to in UTF-8: the session re-encodes each line.
    const struct Case {
        // The shown texts are copied here, before OK closes the form; the comparison comes after
        // the sending.
        const char* key;
        QString shown;
        QString expected;
    } cases[] = {
        {"UsersDn", form->EdUserDn->text(), QStringLiteral(u"ou=caf\u00E9 \u20AC")},
        {"User", form->edExternalLogin->text(), QStringLiteral(u"cn=s\u00E9rvice")},
        {"SETMAP mail", form->grMapping->item(1, 1)->text(), QStringLiteral(u"m\u00E9l \u20AC")},
    };
    // An edit that has nothing to do with the accents: it makes the form send the whole external
    // line and the mappings, with the accented values in them.
    form->GbEnableGroupcreation->setChecked(true);
    form->EdGroupDn->setText("ou=groups");
    EXPECT_TRUE(Press(form->bOK).empty());
    std::string sent;
    for (const std::string& line : Only(Sent(), "CONFIG LDAP"))
        sent += line + "\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(c.shown, c.expected);
        // The expected value is in UTF-8, where "é" is the two bytes C3 A9 and "€" the three bytes
        // E2 82 AC. The space searched for in front makes the key match from its beginning.
        const std::string field = c.key + ("=\"" + c.expected.toUtf8().toStdString()) + "\"";
        EXPECT_NE(sent.find(" " + field), std::string::npos) << sent;
    }
}

// Sets the password and calls the button's handler, without pressing OK: the one command must
// leave straight away.
TEST_F(LdapSetupTest, ThePasswordGoesAtOnce)
{
    OpenForm(9, kInternal);
    EXPECT_TRUE(form->bModifyLdapPassword->isEnabled());
    form->bModifyLdapPassword->Password = "N3w-admin-pass";
    form->bModifyLdapPassword->OnChange(form->bModifyLdapPassword);
    EXPECT_EQ(Only(Sent(), "CONFIG LDAP"), (Lines{"CONFIG LDAP PASSWORD \"N3w-admin-pass\""}));
    // The form's own settings take the new password too, so they agree with the appliance.
    EXPECT_EQ(form->LdapInfo.Password, "N3w-admin-pass");
    Picture(form.get(), "ldap-setup-internal.png");
}

// Runs both directions, switching on (question 789) and off (question 790), and answers No, then
// Yes, on the same form.
TEST_F(LdapSetupTest, NoToTheActivationQuestionKeepsTheForm)
{
    for (bool switchOn : {false, true}) {
        // For switching on, the stored state must be off: the 7 characters of "State=1" are
        // replaced by "State=0".
        OpenForm(9, switchOn ? std::string(kInternal).replace(std::string(kInternal).find("State=1"), 7, "State=0")
                             : std::string(kInternal));
        form->cbLDAPActive->setChecked(switchOn);
        EXPECT_EQ(Press(form->bOK, false), (Lines{Msg(switchOn ? 789 : 790)}));
        EXPECT_TRUE(form->isVisible());
        EXPECT_TRUE(Only(Sent(), "CONFIG LDAP").empty());
        // After a No the edit is still in the form, so a second press asks the same question
        // again, and Yes sends the state line alone.
        EXPECT_EQ(Press(form->bOK, true), (Lines{Msg(switchOn ? 789 : 790)}));
        EXPECT_EQ(Only(Sent(), "CONFIG LDAP"), (Lines{std::string("CONFIG LDAP STATE ") + (switchOn ? "1" : "0")}));
        TearDown();
    }
}

// Two questions follow each other: the switch-off itself, then whether the web enrolment that uses
// the directory should stop. The second answer decides the authentication lines only.
TEST_F(LdapSetupTest, SwitchingTheDirectoryOffOffersToStopTheWebEnrolmentUsingIt)
{
    struct Case {
        int version;
        const char* auth;
        bool yes;
        Lines authLines;
    };
    // Command set 9 keeps the enrolment type per interface and changes it on interface 0; command
    // set 2 has a single setting with a command of its own. A No sends no authentication change.
    const Case cases[] = {
        {9, "[interface 0]\nEnrolFormType=ldap\n", true,
         {"CONFIG AUTH INTERFACE ENROLMENT config=0  type=none", "CONFIG AUTH ACTIVATE"}},
        {9, "[interface 0]\nEnrolFormType=ldap\n", false, {}},
        {2, "[auth]\nCONFIG/EnrolFormType=LDAP\n", true, {"CONFIG AUTH ENROLMENT type=none mail=off", "CONFIG AUTH ACTIVATE"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        // Has to be set before the form opens, as opening starts the appliance with this text.
        authArea = c.auth;
        OpenForm(c.version, kInternal);
        form->cbLDAPActive->setChecked(false);
        std::vector<std::string> boxes;
        {
            // Yes to the switch-off; the enrolment question answered as the case says.
            std::vector<bool> answers{true, c.yes};
            QPointer<QTimer> pending;
            // Answers one box and prepares for the next. The function calls itself, so it is a
            // named std::function captured by reference, and it must outlive the last box.
            std::function<void()> arm = [&] {
                pending = AnswerNextModal([&](QWidget* modal) {
                    auto* box = dynamic_cast<TForZelMessageDlg*>(modal);
                    ASSERT_NE(box, nullptr);
                    boxes.push_back(box->LabMessage->toPlainText().toStdString());
                    // A box beyond the expected two is answered No and still recorded, so the
                    // comparison below reports it.
                    const bool yes = boxes.size() <= answers.size() && answers[boxes.size() - 1];
                    // Prepared before the click, because the click can lead straight to the second
                    // box, which would otherwise find nobody to answer it.
                    arm();
                    (yes ? box->BitYes : box->BitNo)->click();
                });
            };
            arm();
            form->bOK->click();
            Settle();
            // The last answer prepared met no box; left alive, it would answer one of a later case
            // through references that are gone.
            delete pending.data();
        }
        EXPECT_EQ(boxes, (Lines{Msg(790), Msg(1463)}));
        const Lines sent = Sent();
        Lines auth = Only(sent, "CONFIG AUTH");
        // Reading the authentication settings is allowed in each case; just the lines that change
        // something are compared.
        std::erase_if(auth, [](const std::string& line) { return line.find(" SHOW") != std::string::npos; });
        EXPECT_EQ(auth, c.authLines);
        EXPECT_EQ(Only(sent, "CONFIG LDAP"), (Lines{"CONFIG LDAP STATE 0"})) << "the directory goes off either way";
        TearDown();
    }
}

// Answers No, then Yes, to the question about the new identifier. The No must stop the sending as
// a whole, not just the identifier.
TEST_F(LdapSetupTest, AChangedIdentifierIsConfirmedBeforeAnythingElse)
{
    OpenForm(9, kInternal);
    form->neFwid->setText("fw02");
    EXPECT_EQ(Press(form->bOK, false), (Lines{Box(1658)}));
    EXPECT_TRUE(Only(Sent(), "CONFIG LDAP").empty());
    EXPECT_EQ(Press(form->bOK, true), (Lines{Box(1658)}));
    // The state was not edited, so no activation question comes, yet the state line closes the
    // sending as it does after other edits.
    EXPECT_EQ(Only(Sent(), "CONFIG LDAP"),
              (Lines{"CONFIG LDAP UPDATE Method=PLAIN Hash=SHA firewallID=\"fw02\"", "CONFIG LDAP STATE 1"}));
}

// Tells apart the boxes opened by the form and the errors shown by the session, since one outcome
// must not be reported twice.
TEST_F(LdapSetupTest, TheCheckReportsTheDirectorysAnswer)
{
    struct Case {
        const char* outcome;
        Lines boxes;
        Lines shownBySession;
    };
    // A directory that answers but is not activated gets the same report as a good one, 788: the
    // button tests whether it can be reached. When the command itself is refused, the session
    // shows the reason and the form adds no box.
    const Case cases[] = {
        {"ok", {Msg(788)}, {}},
        {"notactivated", {Msg(788)}, {}},
        {"unreachable-warning", {Msg(806)}, {}},
        {"unreachable", {}, {Msg(806)}},
        {"refused", {}, {"Directory check failed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.outcome);
        OpenForm(9, std::string(kExternal) + "[check]\noutcome=" + c.outcome + "\n");
        EXPECT_EQ(Press(form->bCheckExternalLDAP), c.boxes);
        Lines shown;
        for (const auto& message : ui.messages)
            shown.push_back(message.text);
        EXPECT_EQ(shown, c.shownBySession);
        EXPECT_EQ(Only(Sent(), "CONFIG LDAP"), (Lines{"CONFIG LDAP CHECK"})) << "nothing changed: nothing sent";
        // The form must be usable again after the check, whatever the outcome.
        EXPECT_TRUE(form->isEnabled());
        ui.messages.clear();
        TearDown();
    }
}

// The first four cases take away one right at a time under the same command set; the others keep
// all the rights and lower the command set.
TEST_F(LdapSetupTest, RightsAndCommandSetsDecideWhatIsOffered)
{
    struct Case {
        int version;
        std::vector<std::string> rights;
        bool send, fwid, cnDn;
    };
    const std::vector<std::string> all{"modify", "admin", "base"};
    // Any missing right disables sending but hides nothing. The common name option and the
    // protected characters are there with command set 5 and gone with 4; the identifier is there
    // with 4 and gone with 1.
    const Case cases[] = {
        {9, all, true, true, true},
        {9, {"modify", "admin"}, false, true, true},
        {9, {"modify", "base"}, false, true, true},
        {9, {"admin", "base"}, false, true, true},
        {5, all, true, true, true},
        {4, all, true, true, false},
        {1, all, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        OpenForm(c.version, kExternal, c.rights);
        EXPECT_EQ(form->bOK->isEnabled(), c.send);
        EXPECT_EQ(form->bModifyLdapPassword->isEnabled(), c.send);
        // Asks whether the widget was hidden on purpose; isVisible would also be false for a
        // widget on a tab that is not in front.
        EXPECT_EQ(!form->neFwid->isHidden(), c.fwid);
        EXPECT_EQ(!form->cbCnDn->isHidden(), c.cnDn);
        EXPECT_EQ(!form->gbeProtectedChars->isHidden(), c.cnDn);
        TearDown();
    }
}

// Loads a template over the mappings read, then makes one wrong edit per case. Each must give its
// own message, keep the form open and send nothing.
TEST_F(LdapSetupTest, ATemplateReplacesTheMappingsAndIsChecked)
{
    OpenForm(9);
    form->LoadTemplate("ActiveDirectory");
    // Still two rows, but the second is now member instead of mail: the template replaces the
    // former mappings and is not added to them.
    ASSERT_EQ(form->grMapping->rowCount(), 2);
    EXPECT_EQ(form->RowAttribute(1), "member");
    EXPECT_EQ(form->RowMapped(1), "memberOf");
    struct Case {
        const char* what;
        std::function<void(TforLDAPSetup&)> edit;
        std::string message;
    };
    // The stored mappings already have uid in row 0, so a second uid is a duplicate, message 802.
    // With the value of row 0 emptied as well, 803 comes instead: the empty value is reported
    // ahead of the duplicate further down.
    const Case cases[] = {
        {"duplicate", [](TforLDAPSetup& f) { f.AddMappingRow("uid", "cn"); }, Msg(802)},
        {"duplicate after an empty value",
         [](TforLDAPSetup& f) {
             f.grMapping->item(0, 1)->setText("");
             f.AddMappingRow("uid", "cn");
         },
         Msg(803)},
        {"no attribute", [](TforLDAPSetup& f) { f.AddMappingRow("unknownAttr", "cn"); }, Msg(1184)},
        {"no server", [](TforLDAPSetup& f) { f.ZelDAPExternalServer->SetObject(nullptr); }, Msg(1916)},
        {"empty group branch", [](TforLDAPSetup& f) { f.GbEnableGroupcreation->setChecked(true); }, Msg(794)},
        {"empty user branch", [](TforLDAPSetup& f) { f.EdUserDn->clear(); }, Msg(793)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Closed at the start of the turn, because the form used for the template is still open
        // when the loop begins.
        TearDown();
        OpenForm(9);
        c.edit(*form);
        EXPECT_EQ(Press(form->bOK), (Lines{c.message}));
        EXPECT_TRUE(form->isVisible());
        EXPECT_TRUE(Only(Sent(), "CONFIG LDAP").empty());
    }
}

// Calls the export from the loaded library on an appliance without a directory, and cancels the
// wizard that opens.
TEST_F(LdapSetupTest, TheExportRunsTheWizardWhenThereIsNoDirectory)
{
    static TestPlugin module("ldapmod.so");
    using TSetup = bool (*)(TFirewallSession**);
    Open(9, ldaptest::kNoDirectory);
    bool wizardShown = false;
    QPointer<QTimer> answer = AnswerNextModal([&](QWidget* modal) {
        wizardShown = modal->objectName() == "forLDAPWizard";
        // Queued, so the wizard is cancelled from its own event loop after this handler has
        // returned.
        QMetaObject::invokeMethod(modal, "reject", Qt::QueuedConnection);
    });
    TFirewallSession* sessionVar = session.get();
    // A cancelled wizard has made no directory, so the export reports false and no INITIALIZE may
    // have been sent.
    EXPECT_FALSE(module.Get<TSetup>("SetupLDAPConfiguration")(&sessionVar));
    delete answer.data();
    EXPECT_TRUE(wizardShown);
    EXPECT_TRUE(Only(Sent(), "CONFIG LDAP INITIALIZE").empty());
    // A null session variable is refused before it is read.
    EXPECT_FALSE(module.Get<TSetup>("SetupLDAPConfiguration")(nullptr));
}

} // namespace

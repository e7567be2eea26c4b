// The user creation wizard and edit dialog of firmware-5 appliances against
// the stateful emulator at command version 1: the wizard's checks and chain
// by the directory's default method, what the dialog's edits send, the PPTP
// check, and the certificate of a user requested, signed, exported and revoked.

#include "firewall/modules/ObjectsDB/src/FAuthPassword.h"
#include "firewall/modules/ObjectsDB/src/FUserCreateCertPass.h"
#include "firewall/modules/ObjectsDB/src/FUserEditShared.h"
#include "firewall/modules/ObjectsDB/src/FUserEditV5.h"
#include "firewall/modules/ObjectsDB/src/FUserWizV5.h"
#include "firewall/modules/ObjectsDB/src/tests/ModalForms.h"
#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/tests/SessionHarness.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/Format.h"
#include "commonlib/MessageTable.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using OFWUsersV5_0::TFWUser;
using Lines = std::vector<std::string>;

// Looks the expected text up by number in the global message table, so the expectations below name
// a number and do not repeat the wording.
std::string Msg(int number)
{
    return GlobalTranslationContainer().GetMessage(number);
}

// Must match the first section name of kDirectory letter for letter: it is both the key that
// Loaded asks for and the quoted name in the expected commands.
const std::string kBob = "uid=bob,ou=users,o=corp";

// Bob starts with the PLAIN method and a shared key, so a test can delete either. Sam has the SRP
// method and no shared key. Neither has an allowed-access attribute, so switching on IPsec for Bob
// shows up as a change.
constexpr const char* kDirectory = R"(
[user uid=bob,ou=users,o=corp]
Sn=Builder
GivenName=Bob
Uid=bob
MAIL=bob@corp.example
TavrikAuth-method=PLAIN
TavrikVpn-sharedkey=set
[user uid=sam,ou=users,o=corp]
Sn=Sampson
Uid=sam
MAIL=sam@corp.example
TavrikAuth-method=SRP
)";

// The certificate test signs, revokes and creates a revocation list against this authority.
constexpr const char* kAuthority = R"(
[ca]
initialized=1
)";

// There is no SetUp here: every test calls Open itself with the directory's default method, and
// some call it once per case to start from an unchanged directory.
class UserFormsV5Test : public sessiontest::ApplianceSessionTest {
protected:
    // Can be called repeatedly within one test. The old session and list go before the emulator
    // they talk to, then a new appliance is started with the given method.
    void Open(const std::string& method)
    {
        session.reset();
        list.reset();
        emulator.reset();
        ldap = "[directory]\nkind=internal\nState=1\nMethod=" + method + "\n";
        // The first argument is the command version. The session left by this call is dropped
        // right after, so that a new one can be given its level before it connects.
        StartApplianceWithAreas(1, {{"users.txt", kDirectory}, {"ldap.txt", ldap.c_str()}, {"pki.txt", kAuthority}});
        session.reset();
        session = NewSession("admin", "admin");
        session->RequestedLevel = 0x1 | 0x2 | 0x4 | 0x40 | 0x80;
        ASSERT_TRUE(session->Connect()) << Trace();
        session->EnableErrorMessages(true);
        // Leaves the lines of the login out of what Sent returns first.
        mark = Received().size();
    }

    // The lines that change something, sent since the last call.
    Lines Sent()
    {
        Lines changes;
        // Reads are dropped by pattern: a line with " SHOW" anywhere, two prefixes and one exact
        // line. USER LIST and USER CERTIFICATE GET match none of them, so they appear in the
        // expected lines although they change nothing. A further read sent by a form would appear
        // there too.
        for (const std::string& line : ReceivedSince(mark))
            if (line.find(" SHOW") == std::string::npos && line.rfind("CONFIG CALENDAR LIST", 0) != 0
                && line.rfind("CA PROPERTY", 0) != 0 && line != "SYSTEM DATE")
                changes.push_back(line);
        return changes;
    }

    // A failed load is reported but does not stop the test; the caller then gets the record as
    // LoadUser left it. The mark moves on afterwards, so the load is not counted among the lines
    // of the edit that follows.
    TFWUser Loaded(const std::string& dn)
    {
        TFWUser user;
        EXPECT_TRUE(OUserCmdV5::TUserCmd(session.get()).LoadUser(dn, user));
        mark = Received().size();
        return user;
    }

    // A member and not a local, so the pointer that Open takes with c_str() stays valid after Open
    // returns.
    std::string ldap;
    // Number of received lines already accounted for; Sent looks only at the lines after it.
    size_t mark = 0;
};

// Clicks through to the end, whether the wizard accepts the data or not. The caller must fill in
// the fields of all pages beforehand.
void Finish(TforUserWizardV5& w)
{
    while (w.isVisible() && w.bNext->isEnabled()) {
        // Read before the click, because a refused finish puts the wizard back on an earlier page.
        // Without the break after the last page, such a wizard would be finished again and again
        // without end.
        const bool last = w.IsLastPage();
        w.bNext->click();
        if (last)
            break;
    }
}

// The default method decides two things: whether the password field is shown, and what follows the
// mail. SSL sends the method, SRP sends the typed password, and PLAIN with an empty password sends
// neither.
TEST_F(UserFormsV5Test, TheWizardCreatesTheUserByTheDirectorysMethod)
{
    struct Case {
        const char* what;
        std::string method;
        const char* password;
        bool passwordShown;
        Lines sent;
    };
    // The wizard's commands name the new user by the login, while the edit dialog's commands use
    // the full directory name.
    const std::string carl = "\"carl\"";
    // Each list starts with the creation and the mail and ends with a USER LIST for the new login.
    // Only the lines between them differ with the method.
    const Case cases[] = {
        {"certificate method", "SSL", "", false,
         {"USER CREATE \"carl\" \"CARTER\" \"Carl\"", "USER UPDATE " + carl + " mod MAIL \"carl@corp.example\"",
          "USER UPDATE " + carl + " mod TavrikAuth-method \"SSL\"", "USER LIST uid=\"carl\""}},
        {"SRP with a password", "SRP", "s3cret", true,
         {"USER CREATE \"carl\" \"CARTER\" \"Carl\"", "USER UPDATE " + carl + " mod MAIL \"carl@corp.example\"",
          "USER PASSWORD " + carl + " \"s3cret\"", "USER LIST uid=\"carl\""}},
        {"directory password left empty", "PLAIN", "", true,
         {"USER CREATE \"carl\" \"CARTER\" \"Carl\"", "USER UPDATE " + carl + " mod MAIL \"carl@corp.example\"",
          "USER LIST uid=\"carl\""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open(c.method);
        // Starts as the opposite of the expected value, so the check below fails if the wizard's
        // steps never run.
        bool shown = !c.passwordShown;
        // Registered before the wizard is executed, because that call returns only once the wizard
        // has closed.
        OnWizard("forUserWizardV5", [&](TforCustomWizard& form) {
            auto& w = static_cast<TforUserWizardV5&>(form);
            // Asks relative to the wizard, so the answer is about the field's own state and that
            // of the widgets between them.
            shown = w.edPassword->isVisibleTo(&w);
            // The last name is typed in upper case.
            QTest::keyClicks(w.edUserName, "Carter");
            w.edUserFirstName->setText("Carl");
            w.edUserLogin->setText("carl");
            w.edPassword->setText(c.password);
            w.edConfirmPassword->setText(c.password);
            w.edUserMail->setText("carl@corp.example");
            Finish(w);
        });
        std::unique_ptr<TFWUser> record;
        ASSERT_TRUE(ExecuteUserWizardV5(session.get(), record));
        EXPECT_EQ(shown, c.passwordShown);
        EXPECT_EQ(Sent(), c.sent);
        ASSERT_NE(record, nullptr);
        // The full directory name, although only the login "carl" was typed.
        EXPECT_EQ(record->DN, "uid=carl,ou=users,o=corp");
        // "Carter" was entered by key events, and both the CREATE line and the record hold it in
        // capitals.
        EXPECT_EQ(record->Surname, "CARTER");
        EXPECT_TRUE(ui.messages.empty());
    }
}

// A refused finish must show one message, go to the page of the faulty field, put the focus there
// and send nothing.
TEST_F(UserFormsV5Test, TheWizardRefusesOnThePageOfTheField)
{
    struct Case {
        const char* what;
        const char* login;
        const char* password;
        const char* mail;
        std::string message;
        // Page index on which the wizard must stand after the refused finish; the mail is on page
        // 1, login and password on page 0.
        int page;
        const char* focus;
    };
    // All cases walk to the last page first, as the checks run at the finish. In the second case
    // the password is empty as well, but it is the mail "carl@" that is refused. The third message
    // has the offending TAB put into its text.
    const Case cases[] = {
        {"no login", "", "", "", Msg(29), 0, "edUserLogin"},
        {"a mail without its domain", "carl", "", "carl@", Msg(29), 1, "edUserMail"},
        {"a TAB in the password", "carl", "s3c\tret", "", Format(Msg(1459), {"\t"}), 0, "edPassword"},
    };
    // One appliance serves all cases, since a refused wizard changes nothing on it.
    Open("SRP");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The messages would otherwise add up over the cases and break the count of one below.
        ui.messages.clear();
        int page = -1;
        std::string focus;
        OnWizard("forUserWizardV5", [&](TforCustomWizard& form) {
            auto& w = static_cast<TforUserWizardV5&>(form);
            w.edUserName->setText("CARTER");
            w.edUserLogin->setText(c.login);
            w.edPassword->setText(c.password);
            w.edConfirmPassword->setText(c.password);
            w.edUserMail->setText(c.mail);
            Finish(w);
            // The wizard is still open here, because Finish returns after the refusal. It is
            // cancelled later, which is why the call below returns false.
            page = w.PageIndex();
            // The wizard's own focusWidget is used because it remembers the focused child even
            // when the window is not the active one. It is null if no child has had the focus.
            focus = w.focusWidget() ? w.focusWidget()->objectName().toStdString() : "";
        });
        std::unique_ptr<TFWUser> record;
        EXPECT_FALSE(ExecuteUserWizardV5(session.get(), record));
        EXPECT_EQ(record, nullptr) << "a cancelled wizard hands nothing back";
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].text, c.message);
        EXPECT_EQ(page, c.page);
        EXPECT_EQ(focus, c.focus);
        EXPECT_EQ(Sent(), Lines{});
    }
}

// The dialog sends only differences from the loaded record, so each case expects the lines of its
// own edit and nothing else. Switching something off deletes the attribute instead of writing an
// empty value.
TEST_F(UserFormsV5Test, EachEditSendsItsOwnLines)
{
    struct Case {
        const char* what;
        std::function<void(TdlgUserEditV5&)> act;
        Lines sent;
    };
    const std::string bob = "\"" + kBob + "\"";
    const Case cases[] = {
        {"no change", [](TdlgUserEditV5&) {}, {}},
        {"Kerberos in place of the directory password",
         [](TdlgUserEditV5& d) { d.Authentication->rbKerberos->setChecked(true); },
         {"USER UPDATE " + bob + " mod TavrikAuth-method \"KERBEROS\""}},
        {"authentication no longer allowed",
         [](TdlgUserEditV5& d) { d.Authentication->cbAuthAllowed->setChecked(false); },
         {"USER UPDATE " + bob + " del TavrikAuth-method"}},
        {"a cleared pre-shared key",
         [](TdlgUserEditV5& d) {
             // Allowing IPsec accounts for the first expected line. The key is then really edited,
             // with "x" typed and removed again, so the dialog sees a change although the field
             // ends up empty. A changed but empty key is sent as a deletion.
             d.cbIPsec->setChecked(true);
             d.edSharedKey->setFocus();
             d.edSharedKey->insert("x");
             d.edSharedKey->backspace();
         },
         {"USER UPDATE " + bob + " mod TavrikAllowed-access \"ipsec\"", "USER UPDATE " + bob + " del TavrikVpn-sharedkey"}},
        {"SRP with its password and hash",
         [](TdlgUserEditV5& d) {
             // The password dialog opens only when the edit is confirmed, so its steps can be
             // registered after the choice. Method, password and hash travel in one USER PASSWORD
             // line, with no separate line for the method.
             d.Authentication->rbSRPLdap->setChecked(true);
             OnModal<TdlgAuthPassword>("dlgAuthPassword", [](TdlgAuthPassword& p) {
                 p.edPassword->setText("n3w-pass");
                 p.edPasswordConfirm->setText("n3w-pass");
                 p.cbHash->setCurrentText("SSHA");
                 p.bOK->click();
             });
         },
         {"USER PASSWORD " + bob + " \"n3w-pass\" SRP_LDAP SSHA"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new appliance for each case, because a committed edit would change the starting point
        // of the next one.
        Open("PLAIN");
        TFWUser record = Loaded(kBob);
        // Stays true unless the click on OK closed the dialog, so steps that never ran also fail
        // the check.
        bool stayed = true;
        OnModal<TdlgUserEditV5>("dlgUserEditV5", [&](TdlgUserEditV5& d) {
            c.act(d);
            d.bOK->click();
            stayed = d.isVisible();
        });
        EXPECT_TRUE(ExecuteUserEditV5(session.get(), record, false));
        EXPECT_FALSE(stayed);
        EXPECT_EQ(Sent(), c.sent);
        // The streamed text is evaluated only on failure, so the first message is not read from an
        // empty list.
        EXPECT_TRUE(ui.messages.empty()) << ui.messages[0].text;
    }
}

// Choosing a method without SRP must both clear and lock the administration rights on the
// privileges page.
TEST_F(UserFormsV5Test, AdministrationNeedsAnSRPMethod)
{
    Open("PLAIN");
    TFWUser sam = Loaded("uid=sam,ou=users,o=corp");
    // Set in the local record alone; the appliance holds no rights for Sam.
    sam.Rights = 0x4 | 0x8;
    OnModal<TdlgUserEditV5>("dlgUserEditV5", [&](TdlgUserEditV5& d) {
        d.pcUser->setCurrentWidget(d.tsPrivileges);
        EXPECT_TRUE(d.cbEnabled->isChecked()) << "SRP keeps the rights";
        EXPECT_TRUE(d.cbEnabled->isEnabled());
        d.pcUser->setCurrentWidget(d.tsAuthentication);
        // Leaving SRP for a certificate takes the rights away; the effect is checked after going
        // back to the privileges page.
        d.Authentication->rbSSL->setChecked(true);
        d.pcUser->setCurrentWidget(d.tsPrivileges);
        EXPECT_FALSE(d.cbEnabled->isChecked());
        EXPECT_FALSE(d.cbEnabled->isEnabled());
        EXPECT_FALSE(d.cbRights[1]->isEnabled()) << "the rights follow the minimum privilege";
    });
    // OK is never clicked in the steps above, so the result says nothing of interest and is
    // ignored.
    ExecuteUserEditV5(session.get(), sam, false);
}

TEST_F(UserFormsV5Test, PPTPWithoutAPasswordIsRefusedAndACancelledEditLeavesTheRecord)
{
    Open("PLAIN");
    TFWUser record = Loaded(kBob);
    std::string page;
    OnModal<TdlgUserEditV5>("dlgUserEditV5", [&](TdlgUserEditV5& d) {
        // A harmless change made along with the faulty one. It shows below that the dialog works
        // on its own copy until OK succeeds.
        d.edDescription->setText("changed");
        d.cbPPTP->setChecked(true);
        d.bOK->click();
        // Read after the refused OK, while the dialog is still open on the page it jumped to.
        page = d.pcUser->currentWidget()->objectName().toStdString();
    });
    EXPECT_FALSE(ExecuteUserEditV5(session.get(), record, false));
    EXPECT_EQ(page, "tsPrivileges");
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, Msg(29));
    EXPECT_EQ(Sent(), Lines{});
    EXPECT_EQ(record.Description, "") << "the cancelled edit is not kept";
    EXPECT_FALSE(record.AllowPPTP);
}


TEST_F(UserFormsV5Test, ACertificateIsRequestedSignedExportedAndRevoked)
{
    Open("PLAIN");
    // The folder and the exported file are deleted when this object goes out of scope, so the file
    // is compared before the test ends.
    QTemporaryDir folder;
    const TPath chosen = QStringToPath(folder.filePath("bob.der"));
    // sam has no certificate: requested, signed and put in a container.
    TFWUser sam = Loaded("uid=sam,ou=users,o=corp");
    OnModal<TdlgUserEditV5>("dlgUserEditV5", [&](TdlgUserEditV5& d) {
        // A failed ASSERT inside the steps leaves only the lambda; the rest of the test still
        // runs.
        ASSERT_TRUE(d.Certificate->bCreateCert->isEnabled());
        // Must be registered before the click, which does not return until the password form is
        // closed.
        OnModal<TforUserCertPassword>("forUserCertPassword", [](TforUserCertPassword& p) {
            p.edCAPassphrase->setText("ca pass");
            p.edPKCS12Password->setText("p12 pass");
            p.edConfirmPassword->setText("p12 pass");
            p.bOK->click();
        });
        d.Certificate->bCreateCert->click();
    });
    ExecuteUserEditV5(session.get(), sam, false);
    const std::string key = "\"uid=sam,ou=users,o=corp\"";
    // The order matters: the request has to exist before it is signed, and the container is made
    // from the signed certificate. The authority's passphrase goes into the SIGN line, the
    // container password into the last one.
    EXPECT_EQ(Sent(), (Lines{"USER CERTIFICATE CREATE " + key + " CSR", "USER CERTIFICATE SIGN " + key + " \"ca pass\"",
                             "USER CERTIFICATE CREATE " + key + " P12 \"p12 pass\""}));

    // bob has one: exported, then revoked with a new revocation list.
    TFWUser bob = Loaded(kBob);
    OnModal<TdlgUserEditV5>("dlgUserEditV5", [&](TdlgUserEditV5& d) {
        TUserCertificatePage& page = *d.Certificate;
        ASSERT_TRUE(page.CertificateShown());
        // Stands in for the file dialog, so the export runs without a user and writes to the
        // temporary folder.
        page.ChooseSaveFile = [&](const TPath&, const std::string&) { return chosen; };
        page.miSaveCert->trigger();
        // Prepared before the click that asks for it. The REVOKE line itself carries no
        // passphrase.
        AnswerPassword("ca pass");
        page.bRevokeCert->click();
    });
    ExecuteUserEditV5(session.get(), bob, false);
    const Lines sent = Sent();
    // Stops the test here if a line is missing, as the next checks index into the list.
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0], "USER CERTIFICATE GET \"" + kBob + "\" CERT");
    EXPECT_EQ(sent[1], "USER CERTIFICATE REVOKE \"" + kBob + "\"");
    EXPECT_EQ(sent[2].rfind("CA CRL CREATE", 0), 0u) << sent[2];
    QFile file(PathToQString(chosen));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The exported file must equal the emulator's own certificate file byte for byte.
    QFile expected(QString::fromStdString(appliance::ApplianceEmulator::defaultFixtures() + "/files/user-bob.der"));
    ASSERT_TRUE(expected.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), expected.readAll());
    Lines shown;
    // The messages were not cleared between the two users, so this list covers both halves in
    // order. The second one names the chosen path.
    for (const auto& message : ui.messages)
        shown.push_back(message.text);
    EXPECT_EQ(shown, (Lines{Msg(829), Format(Msg(24), {PathToAnsi(chosen)}), Msg(830), Msg(253)}));
}

// Makes pictures for a person to look at. It is skipped unless a folder is given, and the results
// of the two forms are ignored.
TEST_F(UserFormsV5Test, Screenshot)
{
    const QString folder = qEnvironmentVariable("USERFORMS_SCREENSHOT_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "USERFORMS_SCREENSHOT_DIR not set";
    Open("SRP");
    TFWUser bob = Loaded(kBob);
    OnModal<TdlgUserEditV5>("dlgUserEditV5", [&](TdlgUserEditV5& d) {
        for (int page = 0; page < d.pcUser->count(); ++page) {
            d.pcUser->setCurrentIndex(page);
            // Lets pending layout and paint events run, so the picture shows the page just
            // selected.
            sessiontest::RunEvents(30);
            EXPECT_TRUE(d.grab().save(QDir(folder).filePath(QString("user-edit-v5-%1.png").arg(page))));
        }
    });
    ExecuteUserEditV5(session.get(), bob, false);
    OnWizard("forUserWizardV5", [&](TforCustomWizard& form) {
            auto& w = static_cast<TforUserWizardV5&>(form);
        w.edUserName->setText("CARTER");
        w.edUserLogin->setText("carl");
        sessiontest::RunEvents(30);
        EXPECT_TRUE(w.grab().save(QDir(folder).filePath("user-wizard-v5-0.png")));
        // Moves to the second page only; the wizard is never finished, so no user is created.
        w.bNext->click();
        sessiontest::RunEvents(30);
        EXPECT_TRUE(w.grab().save(QDir(folder).filePath("user-wizard-v5-1.png")));
    });
    std::unique_ptr<TFWUser> record;
    ExecuteUserWizardV5(session.get(), record);
}

} // namespace

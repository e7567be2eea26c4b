// The current family's user edit dialog against the stateful emulator: what
// each edit sends, the checks of Send, the controls each session right
// enables, the SSL VPN profiles, the certificate actions, and a cancelled
// edit leaving the user as it was.

#include "firewall/modules/ObjectsDB/src/FAuthPassword.h"
#include "firewall/modules/ObjectsDB/src/FUserCreateCertPass.h"
#include "firewall/modules/ObjectsDB/src/FUserEditShared.h"
#include "firewall/modules/ObjectsDB/src/FUserEditV2.h"
#include "firewall/modules/ObjectsDB/src/tests/ModalForms.h"
#include "firewall/modules/frames/src/FrCertificateViewer.h"
#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/model/OFWObjectV2List.h"
#include "firewall/modules/src/model/OFWUserV2.h"
#include "firewall/modules/src/model/OLdap.h"
#include "firewall/modules/src/model/OXVpn.h"
#include "firewall/modules/src/tests/SessionHarness.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/Format.h"
#include "commonlib/MessageTable.h"
#include "compo/FPassword.h"
#include "compo/TavrikEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// Looks the expected text up by number, so the tests compare against the same translated wording
// the dialog shows and keep passing when a message is reworded.
std::string Msg(int number)
{
    return GlobalTranslationContainer().GetMessage(number);
}

// bob authenticates by the directory's password, alice by Radius with the
// base right (and an SRP method), carol has a certificate.
constexpr const char* kDirectory = R"(
[user uid=bob,ou=users,o=corp]
sn=Builder
givenName=Bob
uid=bob
mail=bob@corp.example
TavrikAuth-method=PLAIN
TavrikAllowed-access=pptp

[user uid=alice,ou=users,o=corp]
sn=Archer
uid=alice
TavrikAuth-method=RADIUS
TavrikAllowed-hour=office

[user uid=sam,ou=users,o=corp]
sn=Sampson
uid=sam
TavrikAuth-method=SRP
TavrikAllowed-manage=base

[user uid=carol,ou=users,o=corp]
sn=Carpenter
givenName=Carol
uid=carol
mail=carol@corp.example
TavrikAuth-method=SSL
TavrikAllowed-access=xvpn
TavrikAllowed-xvpn=gone
)";

// The name is the link: alice's TavrikAllowed-hour=office refers to this entry. The hours value
// splits at its semicolons into seven fields, of which the first and the last are empty.
constexpr const char* kCalendars = R"(
[calendar office]
dn=cn=office,ou=calendars,o=corp
hours=;08:00-18:00;08:00-18:00;08:00-18:00;08:00-18:00;08:00-18:00;
)";

constexpr const char* kAuthority = R"(
[ca]
initialized=1
)";

// The level the session asks for by default. The rights tests pass smaller masks made of the same
// bits, so a bit dropped here changes what the other tests find enabled.
constexpr uint32_t kEveryRight = 0x1 | 0x2 | 0x4 | 0x40 | 0x80 | 0x400;

// Fixture for one dialog run at a time. Open has to come first, because it builds the emulator and
// the session that User and Edit work on. User then loads a directory entry, Edit runs the dialog
// on it, and Sent tells which changing commands reached the appliance.
class UserEditV2Test : public sessiontest::ApplianceSessionTest {
protected:
    // May be called again within a test to start over with another version, level or set of
    // account rights. Its ASSERT leaves only this method, so a failed connection is reported but
    // the calling test goes on.
    void Open(int commandVersion = 9, uint32_t level = kEveryRight, std::vector<std::string> userRights = {})
    {
        // The users were made with a pointer to the session, so they go before it, and the
        // emulator goes last, once nothing is left that talks to it.
        users.clear();
        session.reset();
        list.reset();
        emulator.reset();
        StartApplianceWithAreas(commandVersion,
                                {{"users.txt", kDirectory}, {"calendars.txt", kCalendars}, {"pki.txt", kAuthority}},
                                [&](appliance::Config& c) { c.users = {appliance::User("admin", "admin", userRights)}; });
        // Any session left by the start is dropped for one that logs in as the admin account
        // configured above, whose rights the caller may have cut.
        session.reset();
        session = NewSession("admin", "admin");
        // Set before Connect, since the level is part of what the session asks for when it logs
        // in.
        session->RequestedLevel = level;
        ASSERT_TRUE(session->Connect()) << Trace();
        session->EnableErrorMessages(true);
        session->GetLdapInfo().Enabled = true;
        // These two profiles are put straight into the session's configuration, not read from the
        // appliance. Carol's profile "gone" is deliberately not among them, which is what the
        // fallback and revocation tests rely on.
        for (const char* name : {"full", "web"})
            session->GetXVpnConfig().Profiles.Add()->Name = name;
        // Taken after the login, so the commands of connecting never show up in the first Sent().
        mark = Received().size();
    }

    // Loads the user afresh from the appliance on each call, so changes stored by an earlier edit
    // are seen. The vector holds pointers, so a reference handed out stays valid when more users
    // are added, until the next Open clears them.
    TFWUserV2& User(const std::string& uid)
    {
        users.push_back(MakeUserForDN(session.get(), "uid=" + uid + ",ou=users,o=corp"));
        return *users.back();
    }

    // The lines that change something, sent since the last call.
    Lines Sent()
    {
        // Each call uses up the lines it returns, so a test that needs them twice has to keep the
        // result, as the alice test does.
        Lines changes;
        // Queries are told apart by their words: " SHOW " and " LIST" anywhere in the line, CA
        // PROPERTY only at its start, SYSTEM DATE only as the whole line. A test value containing
        // one of the first two would hide its own command, so such values must be avoided.
        for (const std::string& line : ReceivedSince(mark))
            if (line.find(" SHOW ") == std::string::npos && line.find(" LIST") == std::string::npos
                && line.rfind("CA PROPERTY", 0) != 0 && line != "SYSTEM DATE")
                changes.push_back(line);
        return changes;
    }

    // Runs the dialog on the user: act, then Send when asked; whether Send
    // left it open is kept in stayedOpen.
    bool Edit(TFWUserV2& user, const std::function<void(TdlgUserEditV2&)>& act, bool send = true,
              bool readOnly = false, uint8_t preset = 0, bool forceNoAuthentication = false)
    {
        stayedOpen = false;
        // The handler is registered before the dialog is run, because ExecuteUserEditV2 returns
        // only once the modal dialog has closed. Without a successful Send the edit counts as
        // cancelled and the result is false.
        OnModal<TdlgUserEditV2>("dlgUserEditV2", [&](TdlgUserEditV2& d) {
            act(d);
            if (send) {
                d.bOK->click();
                // An accepted Send closes the dialog, so one still visible right after the click
                // means that Send refused.
                stayedOpen = d.isVisible();
            }
        });
        return ExecuteUserEditV2(session.get(), &user, readOnly, preset, forceNoAuthentication);
    }

    // Being a member of the derived fixture, it is destroyed before the session of the base class,
    // which keeps the same order as in Open.
    std::vector<std::unique_ptr<TFWUserV2>> users;
    size_t mark = 0;
    // Says something only after an Edit with send set; otherwise it stays false whatever act has
    // done.
    bool stayedOpen = false;
};

void Check(QCheckBox* box, bool on)
{
    // setChecked emits toggled when the state changes but not clicked, so only the reactions to
    // toggled run here.
    box->setChecked(on);
}

// Replaces the content the way a person would, by focus, select all, delete and insert, instead of
// setText. The field may already show something in place of a stored secret, and this removes it
// before the new text goes in.
void TypeSecret(QLineEdit* edit, const std::string& text)
{
    edit->setFocus();
    edit->selectAll();
    edit->del();
    edit->insert(AnsiToQString(text));
}


// The quotes belong to the constant, because the commands carry the DN quoted.
const std::string kBobDn = "\"uid=bob,ou=users,o=corp\"";

// The cases share one appliance that remembers, so their order matters. Bob's method is changed to
// Kerberos by the second case and deleted by the third, and the later cases start from that state.
// A case inserted in between must leave bob as the following ones expect.
TEST_F(UserEditV2Test, EachEditSendsItsOwnLines)
{
    struct Case {
        const char* what;
        const char* uid;
        std::function<void(TdlgUserEditV2&)> act;
        // Compared exactly and in order; an empty list means that Send succeeds without any
        // changing command.
        Lines sent;
    };
    const Case cases[] = {
        {"no change", "bob", [](TdlgUserEditV2&) {}, {}},
        {"Kerberos for a directory-password user", "bob",
         [](TdlgUserEditV2& d) { d.Authentication->rbKerberos->setChecked(true); },
         {"USER UPDATE " + kBobDn + " MOD TavrikAuth-method \"KERBEROS\""}},
        {"authentication no longer allowed", "bob",
         [](TdlgUserEditV2& d) { Check(d.Authentication->cbAuthAllowed, false); },
         {"USER UPDATE " + kBobDn + " DEL TavrikAuth-method"}},
        {"mail and phone", "bob",
         [](TdlgUserEditV2& d) {
             d.edMail->setText("b.builder@corp.example");
             d.edPhone->setText("(555) 0100");
         },
         {"USER UPDATE " + kBobDn + " MOD mail \"b.builder@corp.example\"",
          "USER UPDATE " + kBobDn + " MOD telephoneNumber \"(555) 0100\""}},
        {"the calendar", "bob",
         [](TdlgUserEditV2& d) {
             // The entry is searched by its text, so the test doesn't depend on its position in
             // the menu.
             for (QAction* item : d.Authentication->pmCalendar->actions())
                 if (item->text() == "office")
                     item->trigger();
         },
         {"USER UPDATE " + kBobDn + " MOD TavrikAllowed-hour \"office\""}},
        // A secret equal to the old "unchanged" marker is a secret like any other.
        {"a pre-shared key that looks like the old marker", "bob",
         [](TdlgUserEditV2& d) {
             // The page is brought to the front first, since a field on a hidden page can't take
             // the keyboard focus at once.
             d.pcUser->setCurrentWidget(d.tsAccess);
             // Bob already has pptp, so ticking IPsec extends the list to "pptp,ipsec" instead of
             // replacing it, and the access line goes out before the key.
             Check(d.cbIPsec, true);
             TypeSecret(d.edSharedKey, "-=YLLVYEUP-LWO-FDBFCACB=-");
         },
         {"USER UPDATE " + kBobDn + " MOD TavrikAllowed-access \"pptp,ipsec\"",
          "USER UPDATE " + kBobDn + " MOD TavrikVpn-sharedkey \"-=YLLVYEUP-LWO-FDBFCACB=-\""}},
        {"the base and log rights of an SRP user", "sam",
         [](TdlgUserEditV2& d) {
             d.pcUser->setCurrentWidget(d.tsPrivileges);
             // Inside a lambda ASSERT returns from the lambda only, so after a failure here Edit
             // still clicks Send.
             ASSERT_TRUE(d.cbEnabled->isEnabled());
             Check(d.cbEnabled, true);
             // The label must match the list exactly, because value(0) yields a null pointer when
             // nothing is found. Sam already holds base, so adding this right gives "base,log".
             d.clbUserRights->findItems("Log and Monitor", Qt::MatchExactly).value(0)->setCheckState(Qt::Checked);
         },
         {"USER UPDATE \"uid=sam,ou=users,o=corp\" MOD TavrikAllowed-manage \"base,log\""}},
    };
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui.messages.clear();
        EXPECT_TRUE(Edit(User(c.uid), c.act));
        EXPECT_FALSE(stayedOpen);
        EXPECT_EQ(Sent(), c.sent);
        // The streamed text is evaluated only when the check fails, and then there is at least one
        // message to index.
        EXPECT_TRUE(ui.messages.empty()) << ui.messages[0].text;
    }
}

// Each refusal must show one message, turn to the page of the faulty field, put the focus on that
// field and send nothing. None of the edits is stored, so bob is the same for every case.
TEST_F(UserEditV2Test, SendRefusesWhatCannotBeSentOnItsPage)
{
    struct Case {
        const char* what;
        std::function<void(TdlgUserEditV2&)> act;
        int message;
        // Page and focus are Qt object names, so renaming a widget in the form breaks these rows.
        const char* page;
        const char* focus;
    };
    const Case cases[] = {
        {"a mail without its domain", [](TdlgUserEditV2& d) { d.edMail->setText("bob@"); }, 1827, "tsUser", "edMail"},
        {"a pre-shared key with a double quote",
         [](TdlgUserEditV2& d) {
             Check(d.cbIPsec, true);
             // The text is the three characters a, double quote, b. Values travel between double
             // quotes in the command, so a quote inside one would end it early.
             TypeSecret(d.edSharedKey, "a\"b");
         },
         1828, "tsAccess", "edSharedKey"},
        {"a PPTP password with a TAB", [](TdlgUserEditV2& d) { TypeSecret(d.edPPTPPassword, "a\tb"); }, 1829,
         "tsAccess", "edPPTPPassword"},
        {"an overridden SSL VPN profile not chosen",
         [](TdlgUserEditV2& d) {
             // Overriding is switched on but no profile is picked, which is what the refusal is
             // about, hence the focus on the profile list.
             Check(d.cbSSLVPN, true);
             Check(d.cbOverrideProfile, true);
         },
         1997, "tsAccess", "cbProfiles"},
    };
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui.messages.clear();
        std::string page, focus;
        EXPECT_FALSE(Edit(User("bob"), [&](TdlgUserEditV2& d) {
            c.act(d);
            // The click happens inside act, with Edit's own Send turned off, because page and
            // focus have to be read while the refused dialog is still open.
            d.bOK->click();
            page = d.pcUser->currentWidget()->objectName().toStdString();
            // focusWidget gives the child that last asked for the focus, so this works even when
            // the test window isn't the active one.
            focus = d.focusWidget() ? d.focusWidget()->objectName().toStdString() : "";
        }, false));
        // ASSERT, because the next line indexes the message. Exactly one is expected: the refusal
        // doesn't go on to report further fields.
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].text, Msg(c.message));
        EXPECT_EQ(page, c.page);
        EXPECT_EQ(focus, c.focus);
        EXPECT_EQ(Sent(), Lines{});
    }
}

// Alice starts with Radius and no mail address, so both the method and the mail can be checked for
// a complete return to their old values.
TEST_F(UserEditV2Test, APasswordMethodWithoutPasswordAsksForOneAndACancelledEditLeavesTheUserAsItWas)
{
    Open();
    TFWUserV2& alice = User("alice");
    // SRP for a Radius user: the password dialog comes at Send; cancelled, the dialog stays open.
    bool asked = false;
    EXPECT_FALSE(Edit(alice, [&](TdlgUserEditV2& d) {
        d.edMail->setText("alice@corp.example");
        d.Authentication->rbSRP->setChecked(true);
        // Registered while the outer dialog is running and before the click that opens the
        // password dialog. The handler leaves the fields empty and doesn't press OK, which counts
        // as cancelling.
        OnModal<TdlgAuthPassword>("dlgAuthPasswordV2", [&](TdlgAuthPassword&) { asked = true; });
        d.bOK->click();
        EXPECT_TRUE(d.isVisible());
    }, false));
    EXPECT_TRUE(asked);
    // The valid mail address isn't sent either: a cancelled password holds back the whole edit,
    // not just the method.
    EXPECT_EQ(Sent(), Lines{});
    // The edit was cancelled: nothing of it stays in the user for a later commit.
    EXPECT_EQ(alice.GetAuthMethod(), 5);
    EXPECT_EQ(alice.GetMail(), "");
    // Commit succeeds and sends nothing, which shows that no pending change was left behind in the
    // object, beyond what its getters tell.
    EXPECT_TRUE(alice.Commit());
    EXPECT_EQ(Sent(), Lines{});

    // With the password typed, the method and the password go together.
    EXPECT_TRUE(Edit(alice, [&](TdlgUserEditV2& d) {
        d.Authentication->rbSRP->setChecked(true);
        OnModal<TdlgAuthPassword>("dlgAuthPasswordV2", [](TdlgAuthPassword& p) {
            p.edPassword->setText("n3w-pass");
            p.edPasswordConfirm->setText("n3w-pass");
            p.bOK->click();
        });
    }));
    const Lines sent = Sent();
    // One line is all there is: the method travels in the password command, with no separate USER
    // UPDATE for TavrikAuth-method. The comparison below is exact, including the blank before the
    // closing quote of the DN.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], "USER PASSWORD dn=\"uid=alice,ou=users,o=corp \" password=\"n3w-pass\" method=SRP");
}

TEST_F(UserEditV2Test, TheSessionsRightsDecideWhatCanBeChanged)
{
    struct Case {
        const char* what;
        uint32_t level;
        bool ok, mail, enabled, authentication, pagesShown;
    };
    // Reading the rows: the mail field follows 0x1 and cbEnabled needs 0x2. Send needs more than
    // 0x1, as the third row shows: with 0x1 | 0x2 the mail can be edited, yet Send is disabled and
    // the privileges tab is hidden.
    const Case cases[] = {
        {"every right", kEveryRight, true, true, true, true, true},
        {"modify and user, no admin", 0x1 | 0x4 | 0x40, true, true, false, true, true},
        {"modify and admin without user", 0x1 | 0x2, false, true, true, true, false},
        {"read only", 0x4 | 0x40, false, false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The level is fixed at login, so each row needs a new session.
        Open(9, c.level);
        Edit(User("sam"), [&](TdlgUserEditV2& d) {
            d.pcUser->setCurrentWidget(d.tsPrivileges);
            EXPECT_EQ(d.bOK->isEnabled(), c.ok);
            EXPECT_EQ(d.edMail->isEnabled(), c.mail);
            EXPECT_FALSE(d.edName->isEnabled()) << "an existing user keeps its name";
            EXPECT_EQ(d.cbEnabled->isEnabled(), c.enabled);
            EXPECT_EQ(d.Authentication->isEnabled(), c.authentication);
            // Asks for the visibility of the tab, not of the page widget, which would also depend
            // on the page being the current one.
            EXPECT_EQ(d.pcUser->isTabVisible(d.pcUser->indexOf(d.tsPrivileges)), c.pagesShown);
        }, false);
    }
}

TEST_F(UserEditV2Test, OnlyASessionUserWithTheOtherRightMayCreateACalendar)
{
    struct Case {
        const char* what;
        std::vector<std::string> rights;
        bool offered;
    };
    const Case cases[] = {
        {"every right", {}, true},
        {"without the other right", {"modify", "admin", "base", "user", "pki"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The requested level stays the full one and only the account's own rights are cut, so the
        // missing menu entry comes from what the account was granted. An empty list stands for an
        // account without restriction.
        Open(9, kEveryRight, c.rights);
        Edit(User("alice"), [&](TdlgUserEditV2& d) {
            QStringList items;
            for (QAction* item : d.Authentication->pmCalendar->actions())
                items << item->text();
            // The order counts too: no calendar first, then the appliance's calendars, and the
            // creation entry last when it is offered.
            const QStringList expected = c.offered ? QStringList{"<none>", "office", "Create a calendar..."}
                                                   : QStringList{"<none>", "office"};
            EXPECT_EQ(items, expected);
            // alice's own calendar is shown, and can be previewed.
            EXPECT_EQ(d.Authentication->bCalendar->text().toStdString(), "Calendar (office)");
            EXPECT_TRUE(d.Authentication->bPreview->isEnabled());
        }, false);
    }
}

TEST_F(UserEditV2Test, SSLVPNProfilesAreListedFromVersion3AndAMissingOneFallsBack)
{
    struct Case {
        int version;
        bool listed;
        Lines messages;
    };
    // Version 2 leaves the list hidden and empty and says nothing. From 3 on it holds the two
    // profiles added by Open, and carol's "gone", found in neither, brings message 1998.
    const Case cases[] = {
        {2, false, {}},
        {3, true, {Msg(1998)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        Open(c.version);
        ui.messages.clear();
        TFWUserV2& carol = User("carol");
        Edit(carol, [&](TdlgUserEditV2& d) {
            // isVisibleTo tells whether the list would show if its page did, so the page needn't
            // be the current tab.
            EXPECT_EQ(d.cbProfiles->isVisibleTo(d.tsAccess), c.listed);
            EXPECT_EQ(d.cbProfiles->count(), c.listed ? 2 : 0);
            // The fallback drops the override but keeps carol's SSL VPN access itself ticked.
            EXPECT_FALSE(d.cbOverrideProfile->isChecked());
            EXPECT_TRUE(d.cbSSLVPN->isChecked());
        }, false);
        Lines shown;
        for (const auto& message : ui.messages)
            shown.push_back(message.text);
        EXPECT_EQ(shown, c.messages);
    }
}

TEST_F(UserEditV2Test, ACertificateIsCreatedThenExportedForItsOwnerOnly)
{
    Open();
    // sam has no certificate yet: the request, its signature and the container are made in turn.
    Edit(User("sam"), [&](TdlgUserEditV2& d) {
        TUserCertificatePage& page = *d.Certificate;
        EXPECT_FALSE(page.labDateNote->isVisibleTo(&page)) << "the appliance's date, not the workstation's clock";
        EXPECT_TRUE(page.labNoCertificate->isVisibleTo(&page));
        // Left unsent on purpose: creating the certificate has to store the pending mail first, as
        // the first expected line shows.
        d.edMail->setText("sam@corp.example");
        ASSERT_TRUE(page.bCreateCert->isEnabled());
        OnModal<TforUserCertPassword>("forUserCertPassword", [](TforUserCertPassword& p) {
            p.edCAPassphrase->setText("ca pass");
            p.edPKCS12Password->setText("p12 pass");
            p.edConfirmPassword->setText("p12 pass");
            p.bOK->click();
        });
        // The one click runs the whole chain. The dialog is cancelled afterwards, but the commands
        // have already gone out and aren't taken back.
        page.bCreateCert->click();
    }, false);
    const std::string sam = "\"uid=sam,ou=users,o=corp\"";
    // The order is fixed by the matter: a request must exist before it can be signed, and the
    // container comes after the signature. The CA pass phrase goes only into SIGN and the
    // container's password only into P12.
    EXPECT_EQ(Sent(), (Lines{"USER UPDATE " + sam + " MOD mail \"sam@corp.example\"",
                             "USER CERTIFICATE CREATE dn=" + sam + " type=CSR",
                             "USER CERTIFICATE SIGN dn=" + sam + " password=\"ca pass\"",
                             "USER CERTIFICATE CREATE dn=" + sam + " type=P12 password=\"p12 pass\""}));

    // bob's container: offered in the home folder, written to the chosen file for its owner only.
    QTemporaryDir folder;
    const TPath chosen = QStringToPath(folder.filePath("bob.p12"));
    TPath offered;
    Edit(User("bob"), [&](TdlgUserEditV2& d) {
        TUserCertificatePage& page = *d.Certificate;
        ASSERT_TRUE(page.bExportCert->isEnabled());
        // Stands in for the file dialog: it records the path that would be proposed and answers
        // with one in the temporary folder, so nothing is written to the home folder.
        page.ChooseSaveFile = [&](const TPath& defaultPath, const std::string&) {
            offered = defaultPath;
            return chosen;
        };
        page.miSaveP12->trigger();
    }, false);
    // The proposed name is last name, first name and extension: Builder, Bob and .p12 give
    // BuilderBob.p12.
    EXPECT_EQ(offered, QStringToPath(QDir::home().filePath("BuilderBob.p12")));
    QFile file(PathToQString(chosen));
    ASSERT_TRUE(file.exists());
    EXPECT_EQ(file.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
              QFile::Permissions());
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"bob.p12"}) << "no partial file left";
    Lines shown;
    for (const auto& message : ui.messages)
        shown.push_back(message.text);
    // The messages aren't cleared between the two edits, so the list covers sam's creation and
    // bob's export together. The last one has the chosen path filled in.
    EXPECT_EQ(shown, (Lines{Msg(256), Msg(829), Format(Msg(24), {PathToAnsi(chosen)})}));
}

TEST_F(UserEditV2Test, ARevocationMakesTheCRLAndSaysSoWithoutAFileName)
{
    Open();
    ui.messages.clear();
    Edit(User("carol"), [&](TdlgUserEditV2& d) {
        TUserCertificatePage& page = *d.Certificate;
        // ASSERT, because the next check reads the viewer, which is of use only when a certificate
        // is shown.
        ASSERT_TRUE(page.CertificateShown());
        EXPECT_FALSE(page.Viewer->sgSubject->findItems("Carol Carpenter", Qt::MatchExactly).isEmpty());
        ASSERT_TRUE(page.bRevokeCert->isEnabled());
        // The answer is prepared before the click, since the prompt for the CA pass phrase is
        // modal and would otherwise wait.
        AnswerPassword("ca pass");
        page.bRevokeCert->click();
    }, false);
    Lines changes;
    for (const std::string& line : Sent())
        changes.push_back(line);
    ASSERT_GE(changes.size(), 2u);
    EXPECT_EQ(changes[0], "USER CERTIFICATE REVOKE \"uid=carol,ou=users,o=corp\"");
    // Only the beginning is compared, so the arguments of the CRL command are left open here.
    EXPECT_EQ(changes[1].rfind("CA CRL CREATE", 0), 0u) << changes[1];
    Lines shown;
    for (const auto& message : ui.messages)
        shown.push_back(message.text);
    // Carol's own SSL VPN profile is not among the session's.
    EXPECT_EQ(shown, (Lines{Msg(1998), Msg(830), Msg(253)}));
}

} // namespace

namespace {

// Makes pictures for a person to look at and is skipped unless the variable names a folder. The
// folder must exist, because saving a picture doesn't create it.
TEST_F(UserEditV2Test, Screenshot)
{
    const QString folder = qEnvironmentVariable("USERFORMS_SCREENSHOT_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "USERFORMS_SCREENSHOT_DIR not set";
    Open();
    for (const char* uid : {"carol", "bob"}) {
        TFWUserV2& user = User(uid);
        Edit(user, [&](TdlgUserEditV2& d) {
            d.show();
            for (int page = 0; page < d.pcUser->count(); ++page) {
                d.pcUser->setCurrentIndex(page);
                // Lets the layout and painting of the newly chosen page happen before it is
                // grabbed.
                sessiontest::RunEvents(30);
                const QString name = QString("user-edit-v2-%1-%2.png").arg(uid).arg(page);
                EXPECT_TRUE(d.grab().save(QDir(folder).filePath(name)));
            }
        }, false);
    }
    // Stays false if the password dialog never opens, so the final check also proves that the
    // handler ran.
    bool saved = false;
    OnModal<TforUserCertPassword>("forUserCertPassword", [&](TforUserCertPassword& p) {
        p.edCAPassphrase->setText("ca pass");
        sessiontest::RunEvents(30);
        saved = p.grab().save(QDir(folder).filePath("user-cert-password.png"));
    });
    std::string ca, p12;
    AskCertificatePasswords(ca, p12);
    EXPECT_TRUE(saved);
}

} // namespace

// The directory creation wizard on an emulated appliance: the three kinds
// made at both authentication generations with their exact lines and the
// authentication switched on, the checks of the configuration page, a
// refused step that keeps the wizard open, the certificate authority that
// stops it, and the rights that finishing needs. With LDAP_PICTURES set,
// its pages are saved there as pictures (scripts/render.sh ldap).

#include "firewall/modules/Ldap/src/FLDAPWiz.h"
#include "firewall/modules/Ldap/src/tests/LdapWindowsTest.h"

#include "commonlib/ZelConfig.h"


#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>

#include <functional>
#include <memory>

namespace {

using ldaptest::Box;
using ldaptest::Lines;
using ldaptest::Msg;

// Each test goes the same way: OpenWizard, Choose for the kind page (index 0), one of the Fill
// methods for the configuration page (index 1), Next to reach the activation page (index 2), and
// Next once more to finish. The wizard works on the session of the emulated appliance, and Sent
// gives the commands that arrived since it was last called.
class LdapWizardTest : public ldaptest::LdapWindowTest {
protected:
    // Opens an appliance and a wizard on it, and may be called again in the same test once
    // TearDown has run. The defaults are no directory, every right and no confirmation before a
    // directory is replaced.
    void OpenWizard(int version, const std::string& ldap = ldaptest::kNoDirectory,
                    const std::vector<std::string>& rights = {}, bool confirmInit = false)
    {
        Open(version, ldap, rights);
        wizard = std::make_unique<TforLDAPWizard>(session.get(), confirmInit);
        wizard->InitWizard();
        wizard->show();
        Settle();
        // The result is dropped on purpose: the call moves the mark past what opening the wizard
        // sent, so the next Sent holds only what the test itself caused.
        Sent();
    }
    void TearDown() override
    {
        // The wizard holds a plain pointer to the session, so it goes before the base class takes
        // the session down. Tests that loop call TearDown themselves between two appliances, and
        // the test framework calls it once more at the end, when the wizard may already be gone;
        // resetting an empty pointer does nothing.
        wizard.reset();
        LdapWindowTest::TearDown();
    }
    // Next pressed, every box answered (questions with yes); their texts.
    std::vector<QString> Next(bool yes = true)
    {
        // The answers must be in place before the click, because a message box opened by it would
        // otherwise wait for a user. Events are run before the texts are collected, so boxes that
        // come up with a short delay are counted too.
        TMessageBoxAnswers answers(yes);
        wizard->bNext->click();
        Settle();
        return answers.texts;
    }
    void Choose(TforLDAPWizard::Kind kind)
    {
        // Kind is used as an index here, so the order of the buttons has to follow the numbering
        // of the enumeration. The same number is compared with the index of the configuration
        // stack further down.
        QRadioButton* radios[] = {wizard->rbInternalLDAP, wizard->rbExternalLDAP, wizard->rbActiveDirectory};
        radios[kind]->setChecked(true);
        // Leaving the kind page must raise no box; a box here would mean that the wizard stopped
        // before the configuration page.
        ASSERT_TRUE(Next().empty());
        ASSERT_EQ(wizard->PageIndex(), 1);
    }
    void FillInternal()
    {
        // These values pass every check of the page, so a test can spoil a single field
        // afterwards. The password has ten characters, above the minimum of eight, and mixes upper
        // and lower case for the confirmation test that differs only in case.
        wizard->edInternalOrganizationName->setText("corp");
        wizard->edInternalDomainCountry->setText("example");
        wizard->edPassword->setText("Adm1n-pass");
        wizard->edPasswordConfirm->setText("Adm1n-pass");
    }
    void FillExternal()
    {
        // The object comes from the list that Open loaded, so the name must be one of the hosts in
        // kObjects. The port is left alone, which is why the expected commands carry the proposed
        // 389.
        wizard->ZelLDAPExternalServer->SetObject(Object("ldap1"));
        wizard->edExternalBase->setText("dc=corp,dc=example");
        wizard->edExternalLogin->setText("cn=fwbind");
        wizard->edExternalPassword->setText("b1nd-pass");
        wizard->edExternalPasswordConfirm->setText("b1nd-pass");
    }
    void FillDomain()
    {
        // The base DN is not typed for this kind: corp.example becomes dc=corp,dc=example in the
        // directory command, and CORP.EXAMPLE in the Kerberos command.
        wizard->ZelDomainController->SetObject(Object("dc1"));
        wizard->edDomainName->setText("corp.example");
        wizard->edActivDirLogin->setText("cn=fwbind,cn=users");
        wizard->edActivDirPassword->setText("b1nd-pass");
        wizard->edActivDirPasswordConfirm->setText("b1nd-pass");
    }

    std::unique_ptr<TforLDAPWizard> wizard;
};

TEST_F(LdapWizardTest, EachKindIsMadeAndItsAuthenticationSwitchedOn)
{
    // The expected lines are compared whole and in order, so a command added, dropped or moved in
    // the wizard's finish shows up here.
    struct Case {
        const char* what;
        int version;
        TforLDAPWizard::Kind kind;
        Lines ldap;       // the directory's lines from the finish on
        Lines auth;       // the authentication's lines
        Lines boxes;
    };
    // The version decides the form of the commands. Version 9 adds cndn and ProtectChars to the
    // external command and sets the authentication per interface with config=0; versions 1 and 2
    // have neither, and version 2 alone adds firewallID to the update. The Active Directory rows
    // also clear the attribute map and fill it from the ActiveDirectory part of kMappable, which
    // gives uid and member. Their Kerberos port is kerberos_udp at version 9 and kerberos at
    // version 2, and the older form switches the authentication on before it sets the method.
    const Case cases[] = {
        {"internal, current authentication", 9, TforLDAPWizard::kInternal,
         {"CONFIG LDAP INITIALIZE o=\"corp\" dc=\"example\" Password=\"Adm1n-pass\"", "CONFIG LDAP STATE 1"},
         {"CONFIG AUTH INTERFACE STATE config=0 state=on", "CONFIG AUTH ACTIVATE"},
         {}},
        {"internal, older authentication", 2, TforLDAPWizard::kInternal,
         {"CONFIG LDAP INITIALIZE o=\"corp\" dc=\"example\" Password=\"Adm1n-pass\"", "CONFIG LDAP STATE 1"},
         {"CONFIG AUTH STATE ON", "CONFIG AUTH ACTIVATE"},
         {}},
        {"external, current authentication", 9, TforLDAPWizard::kExternal,
         {"CONFIG LDAP EXTERNAL Basedn=\"dc=corp,dc=example\" Host=\"ldap1\" Port=389 User=\"cn=fwbind\" "
          "Password=\"b1nd-pass\" Auth=Simple UsersDn=\"\" GroupsDn=\"\" confdn=\"\" usersfilter=\"\" groupsfilter=\"\" "
          "cndn=0 ProtectChars=\"\"",
          "CONFIG LDAP UPDATE Fwca=\"\"", "CONFIG LDAP STATE 1", "CONFIG LDAP CHECK"},
         {"CONFIG AUTH INTERFACE STATE config=0 state=on", "CONFIG AUTH ACTIVATE"},
         {"Initialization of the LDAP access is successful."}},
        {"external, first command set", 1, TforLDAPWizard::kExternal,
         {"CONFIG LDAP EXTERNAL Basedn=\"dc=corp,dc=example\" Host=\"ldap1\" Port=389 User=\"cn=fwbind\" "
          "Password=\"b1nd-pass\" Auth=Simple UsersDn=\"\" GroupsDn=\"\" confdn=\"\" usersfilter=\"\" groupsfilter=\"\"",
          "CONFIG LDAP UPDATE Fwca=\"\"", "CONFIG LDAP STATE 1", "CONFIG LDAP CHECK"},
         {"CONFIG AUTH STATE ON", "CONFIG AUTH ACTIVATE"},
         {"Initialization of the LDAP access is successful."}},
        {"active directory, current authentication", 9, TforLDAPWizard::kActiveDirectory,
         {"CONFIG LDAP EXTERNAL Basedn=\"dc=corp,dc=example\" Host=\"dc1\" Port=389 User=\"cn=fwbind,cn=users\" "
          "Password=\"b1nd-pass\" Auth=Simple UsersDn=\"\" GroupsDn=\"\" confdn=\"\" usersfilter=\"(objectclass=user)\" "
          "groupsfilter=\"(objectclass=group)\" cndn=1 ProtectChars=\"\"",
          "CONFIG LDAP UPDATE Fwca=\"\"", "CONFIG LDAP STATE 1", "CONFIG LDAP DELMAP", "CONFIG LDAP SETMAP uid=\"sAMAccountName\"",
          "CONFIG LDAP SETMAP member=\"memberOf\"", "CONFIG LDAP CHECK"},
         {"CONFIG AUTH KERBEROS  domain=CORP.EXAMPLE host=dc1 port=kerberos_udp",
          "CONFIG AUTH INTERFACE METHOD config=0  allowed=\"kerberos\" default=kerberos",
          "CONFIG AUTH INTERFACE STATE config=0 state=on", "CONFIG AUTH ACTIVATE"},
         {"Initialization of the LDAP access is successful."}},
        {"active directory, older authentication", 2, TforLDAPWizard::kActiveDirectory,
         {"CONFIG LDAP EXTERNAL Basedn=\"dc=corp,dc=example\" Host=\"dc1\" Port=389 User=\"cn=fwbind,cn=users\" "
          "Password=\"b1nd-pass\" Auth=Simple UsersDn=\"\" GroupsDn=\"\" confdn=\"\" usersfilter=\"(objectclass=user)\" "
          "groupsfilter=\"(objectclass=group)\"",
          "CONFIG LDAP UPDATE Fwca=\"\" firewallID=\"\"", "CONFIG LDAP STATE 1", "CONFIG LDAP DELMAP",
          "CONFIG LDAP SETMAP uid=\"sAMAccountName\"", "CONFIG LDAP SETMAP member=\"memberOf\"", "CONFIG LDAP CHECK"},
         {"CONFIG AUTH STATE ON", "CONFIG AUTH METHOD allowed=kerberos default=kerberos",
          "CONFIG AUTH KERBEROS host=dc1 domain=\"CORP.EXAMPLE\" port=kerberos", "CONFIG AUTH ACTIVATE"},
         {"Initialization of the LDAP access is successful."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OpenWizard(c.version);
        Choose(c.kind);
        if (c.kind == TforLDAPWizard::kInternal)
            FillInternal();
        else if (c.kind == TforLDAPWizard::kExternal)
            FillExternal();
        else
            FillDomain();
        // This first Next only leaves the configuration page; the commands go out with the second
        // one, on the last page.
        ASSERT_TRUE(Next().empty());
        ASSERT_TRUE(wizard->IsLastPage());
        EXPECT_TRUE(wizard->bNext->isEnabled());
        const std::vector<QString> boxes = Next();
        Lines texts;
        for (const QString& box : boxes)
            texts.push_back(box.toStdString());
        EXPECT_EQ(texts, c.boxes);
        EXPECT_EQ(wizard->result(), QDialog::Accepted);
        // Sent is read once and kept, since a second call would return only what came after the
        // first. Both areas are then filtered from the same list.
        const Lines sent = Sent();
        EXPECT_EQ(Only(sent, "CONFIG LDAP"), c.ldap);
        Lines auth = Only(sent, "CONFIG AUTH");
        // Queries of the authentication settings are left out, so only commands that change
        // something are compared. The directory's lines get no such filter: a query among them
        // would fail the comparison above.
        std::erase_if(auth, [](const std::string& line) { return line.find(" SHOW") != std::string::npos; });
        EXPECT_EQ(auth, c.auth);
        // The wait form must be back at level zero, so that no wait display stays open after the
        // finish.
        EXPECT_EQ(static_cast<sessiontest::TestWaitForm&>(*session->WaitForm()).level, 0);
        // Ends this appliance before the next case opens its own. If an assertion leaves the loop
        // early, the framework's own call does this work.
        TearDown();
    }
}

TEST_F(LdapWizardTest, TheConfigurationPageRefusesWhatCannotBeSent)
{
    using W = TforLDAPWizard;
    // Each case starts from a page that would be accepted and changes it with edit, so the message
    // that appears can be put down to that change alone.
    struct Case {
        const char* what;
        W::Kind kind;
        std::function<void(W&)> edit;   // after the kind's valid filling
        std::string message;            // empty: the page is left
        bool yes = true;                // the answer to a question
    };
    const std::string mandatory = Msg(29);
    const Case cases[] = {
        {"internal filled", W::kInternal, [](W&) {}, ""},
        {"no organisation", W::kInternal, [](W& w) { w.edInternalOrganizationName->clear(); }, mandatory},
        {"no domain component", W::kInternal, [](W& w) { w.edInternalDomainCountry->clear(); }, mandatory},
        {"public without a way in", W::kInternal, [](W& w) { w.cbLDAPPublicAccess->setChecked(true); }, mandatory},
        {"public SSL without a key", W::kInternal,
         [](W& w) {
             // Public access alone is not enough: plain or SSL must be chosen with it, and SSL
             // also needs a certificate. The three public cases go through these steps one after
             // the other.
             w.cbLDAPPublicAccess->setChecked(true);
             w.CbLDAPPublicSsl->setChecked(true);
         },
         mandatory},
        {"public SSL with a key", W::kInternal,
         [](W& w) {
             w.cbLDAPPublicAccess->setChecked(true);
             w.CbLDAPPublicSsl->setChecked(true);
             w.BInternalLdapCertificate->SetChosen("ldap server");
         },
         ""},
        {"no password", W::kInternal, [](W& w) { w.edPassword->clear(); }, mandatory},
        {"seven characters", W::kInternal,
         [](W& w) {
             // Seven characters are refused and the eight of the next case are accepted, which
             // fixes the limit at exactly eight. Both fields get the same text, so the
             // confirmation check cannot be what answers.
             w.edPassword->setText("1234567");
             w.edPasswordConfirm->setText("1234567");
         },
         Msg(657)},
        {"eight characters", W::kInternal,
         [](W& w) {
             w.edPassword->setText("12345678");
             w.edPasswordConfirm->setText("12345678");
         },
         ""},
        {"a quote", W::kInternal,
         [](W& w) {
             // The password is sent between double quotes in the command line, where a quote of
             // its own would end the value early.
             w.edPassword->setText("pass\"word");
             w.edPasswordConfirm->setText("pass\"word");
         },
         "Char \" is not allowed in password!"},
        {"a tab", W::kInternal,
         [](W& w) {
             w.edPassword->setText("pass\tword");
             w.edPasswordConfirm->setText("pass\tword");
         },
         "Char \t is not allowed in password!"},
        {"confirmation differing", W::kInternal, [](W& w) { w.edPasswordConfirm->setText("other-pass"); }, Msg(656)},
        {"confirmation differing in letter case", W::kInternal,
         [](W& w) { w.edPasswordConfirm->setText("ADM1N-PASS"); }, Msg(656)},
        {"external filled", W::kExternal, [](W&) {}, ""},
        {"no server", W::kExternal, [](W& w) { w.ZelLDAPExternalServer->SetObject(nullptr); }, mandatory},
        {"no base DN", W::kExternal, [](W& w) { w.edExternalBase->clear(); }, mandatory},
        {"trusted CA not chosen", W::kExternal,
         [](W& w) {
             // A click is used because setChecked emits toggled but not clicked. Switching SSL on
             // is also what enables the trusted authority box, which is then ticked without an
             // authority being chosen.
             w.CbActiveSSL->click();
             w.CbTrustCA->setChecked(true);
         },
         mandatory},
        {"password without login", W::kExternal, [](W& w) { w.edExternalLogin->clear(); }, mandatory},
        {"login and password empty", W::kExternal,
         [](W& w) {
             // Login and password may be left empty together, while the case before shows that a
             // password without a login is refused.
             w.edExternalLogin->clear();
             w.edExternalPassword->clear();
             w.edExternalPasswordConfirm->clear();
         },
         ""},
        {"external confirmation in another case", W::kExternal,
         [](W& w) { w.edExternalPasswordConfirm->setText("B1ND-PASS"); }, Msg(656)},
        {"external quote", W::kExternal,
         [](W& w) {
             w.edExternalPassword->setText("b1nd\"pass");
             w.edExternalPasswordConfirm->setText("b1nd\"pass");
         },
         "Char \" is not allowed in password!"},
        {"login not cn, continued", W::kExternal, [](W& w) { w.edExternalLogin->setText("uid=fw"); },
         Msg(1948)},
        {"login CN, refused", W::kExternal, [](W& w) { w.edExternalLogin->setText("CN=fw"); }, Msg(1948), false},
        {"domain filled", W::kActiveDirectory, [](W&) {}, ""},
        {"no controller", W::kActiveDirectory, [](W& w) { w.ZelDomainController->SetObject(nullptr); }, mandatory},
        {"one label", W::kActiveDirectory, [](W& w) { w.edDomainName->setText("corp"); }, mandatory},
        {"underscore", W::kActiveDirectory, [](W& w) { w.edDomainName->setText("my_corp.example"); }, mandatory},
        {"domain confirmation differing", W::kActiveDirectory,
         [](W& w) { w.edActivDirPasswordConfirm->setText("x"); }, Msg(656)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OpenWizard(9);
        Choose(c.kind);
        if (c.kind == W::kInternal)
            FillInternal();
        else if (c.kind == W::kExternal)
            FillExternal();
        else
            FillDomain();
        c.edit(*wizard);
        const std::vector<QString> boxes = Next(c.yes);
        // Message 1948 is the one entry that asks rather than refuses, so its outcome depends on
        // the answer.
        const bool question = c.message == Msg(1948);
        // Worked through: uid=fw answered with yes gives one box, refused is false and the wizard
        // goes on to page 2. CN=fw answered with no gives the same box, but refused is true and
        // page 1 stays.
        const bool refused = !c.message.empty() && !(question && c.yes);
        ASSERT_EQ(boxes.size(), c.message.empty() ? 0u : 1u);
        if (!c.message.empty()) {
            EXPECT_EQ(boxes[0].toStdString(), c.message);
        }
        EXPECT_EQ(wizard->PageIndex(), refused ? 1 : 2);
        // The stack still shows the page of the chosen kind, whether the configuration page was
        // left or not.
        EXPECT_EQ(wizard->pcAddressList->currentIndex(), int(c.kind));
        EXPECT_TRUE(Sent().empty()) << "nothing sent before the finish";
        TearDown();
    }
}

TEST_F(LdapWizardTest, TheDomainNameGivesTheBaseDn)
{
    // No kind is chosen here: the label has to follow the text of the field by itself, without
    // Next.
    OpenWizard(9);
    const std::pair<const char*, const char*> names[] = {
        {"corp.example", "dc=corp,dc=example"}, {"eu.corp.example", "dc=eu,dc=corp,dc=example"},
        {"corp", ""}, {"corp.example.", ""}, {"[192.0.2.1]", "dc=[192,dc=0,dc=2,dc=1]"}};
    // One wizard serves all the names, so a name that yields nothing, such as corp after
    // eu.corp.example, must also clear the DN of the name before it.
    for (const auto& [name, dn] : names) {
        wizard->edDomainName->setText(name);
        EXPECT_EQ(wizard->labDomainNameDN->text().toStdString(), dn) << name;
    }
}

TEST_F(LdapWizardTest, SslProposesItsPortAndTheEscapedCharsFollowTheVersion)
{
    OpenWizard(4);
    EXPECT_EQ(wizard->edExternalPort->value(), 389);
    EXPECT_FALSE(wizard->CbTrustCA->isEnabled());
    // A port typed by hand does not survive the switch: 1389 becomes 636 when SSL goes on, and
    // 389, not 1389, when it goes off again.
    wizard->edExternalPort->setValue(1389);
    wizard->CbActiveSSL->click();
    EXPECT_EQ(wizard->edExternalPort->value(), 636);
    EXPECT_TRUE(wizard->CbTrustCA->isEnabled());
    // Ticked so that switching SSL off can be seen to untick it.
    wizard->CbTrustCA->setChecked(true);
    wizard->CbActiveSSL->click();
    EXPECT_EQ(wizard->edExternalPort->value(), 389);
    EXPECT_FALSE(wizard->CbTrustCA->isChecked());
    // isHidden is asked rather than isVisible, because a widget on a page that is not shown is
    // invisible in any case. The group is hidden at version 4 and offered from version 5, the two
    // sides of the limit.
    EXPECT_TRUE(wizard->gbeProtectedChars->isHidden());
    TearDown();
    OpenWizard(5);
    EXPECT_FALSE(wizard->gbeProtectedChars->isHidden());
}

TEST_F(LdapWizardTest, ARefusedStepKeepsTheWizardOpenAndSendsNothingAfterIt)
{
    // The directory's initialisation is refused: nothing follows it.
    OpenWizard(9, "[directory]\nkind=internal\nState=1\no=old\ndc=example\n[refuse]\nverb=INITIALIZE\n");
    Choose(TforLDAPWizard::kInternal);
    FillInternal();
    ASSERT_TRUE(Next().empty());
    // The finish itself; the emulator answers INITIALIZE with a refusal.
    Next();
    EXPECT_TRUE(wizard->IsLastPage());
    EXPECT_NE(wizard->result(), QDialog::Accepted);
    EXPECT_TRUE(wizard->isVisible());
    const Lines sent = Sent();
    // The refused command is still in the list because the appliance received it. What must be
    // missing is the STATE 1 that follows it in a normal finish.
    EXPECT_EQ(Only(sent, "CONFIG LDAP"), (Lines{"CONFIG LDAP INITIALIZE o=\"corp\" dc=\"example\" Password=\"Adm1n-pass\""}));
    // No filter for queries here: after the refusal not even a reading of the authentication may
    // be sent.
    EXPECT_TRUE(Only(sent, "CONFIG AUTH ").empty());
    EXPECT_EQ(static_cast<sessiontest::TestWaitForm&>(*session->WaitForm()).level, 0);
}

TEST_F(LdapWizardTest, TheUsersAreReadAgainOnceTheDirectoryIsMade)
{
    TTavrikConfiguration().SetDynamicLoading(false);
    OpenWizard(9);
    // The appliance starts without a directory, so the session is told by hand that there is one
    // before the users are read.
    session->GetLdapInfo().Enabled = true;
    TFWObjectV2List& objects = session->GetObjectList();
    // Returns the commands that asking for users and groups caused; an empty result means that
    // both came from what was already loaded.
    auto readUsers = [&] {
        objects.GetUsers();
        objects.GetUserGroups();
        return Sent();
    };
    // Read with the directory on (the opening read them while it was off).
    objects.ResetUsers();
    // Kept as the reference: the same commands must appear again after the wizard has finished.
    const Lines first = readUsers();
    ASSERT_FALSE(first.empty());
    ASSERT_TRUE(readUsers().empty()) << "read once";
    Choose(TforLDAPWizard::kInternal);
    FillInternal();
    Next();
    Next();
    ASSERT_EQ(wizard->result(), QDialog::Accepted);
    // Drops the wizard's own commands, so the comparison below sees only the new reading.
    Sent();
    EXPECT_EQ(readUsers(), first) << "read again";
}

TEST_F(LdapWizardTest, PasswordsAreSentAsTypedAndNeverLogged)
{
    OpenWizard(9);
    Choose(TforLDAPWizard::kInternal);
    FillInternal();
    // Spaces at both ends and in the middle: trimming anywhere on the way would change the command
    // compared below.
    const std::string password = " Adm1n pass ";
    wizard->edPassword->setText(QString::fromStdString(password));
    wizard->edPasswordConfirm->setText(QString::fromStdString(password));
    Next();
    Next();
    EXPECT_EQ(Only(Sent(), "CONFIG LDAP INITIALIZE"),
              (Lines{"CONFIG LDAP INITIALIZE o=\"corp\" dc=\"example\" Password=\"" + password + "\""}));
    // Goes through every command the emulator recorded, not just those since the mark. The search
    // text has no outer spaces, so a trimmed copy of the password would be found as well.
    for (const auto& command : emulator->commands())
        EXPECT_EQ(command.masked.find("Adm1n pass"), std::string::npos) << command.masked;
}

TEST_F(LdapWizardTest, AnUnreachableDirectoryIsToldBeforeTheWizardCloses)
{
    OpenWizard(9, "[directory]\n[check]\noutcome=unreachable-warning\n");
    Choose(TforLDAPWizard::kExternal);
    FillExternal();
    Next();
    // The warning takes the place of the success message, so there is one box and not two. Unlike
    // a refused INITIALIZE, a failed check does not keep the wizard open.
    const std::vector<QString> boxes = Next();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].toStdString(), Msg(806));
    EXPECT_EQ(wizard->result(), QDialog::Accepted) << "the directory is made";
}

TEST_F(LdapWizardTest, ReplacingADirectoryIsConfirmedFirst)
{
    OpenWizard(9, "[directory]\nkind=internal\nState=1\no=old\ndc=example\n", {}, true);
    Choose(TforLDAPWizard::kInternal);
    FillInternal();
    Next();
    // The question comes at the finish, not when the wizard opens. Answered with no, it must stop
    // everything before the first command.
    const std::vector<QString> boxes = Next(false);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].toStdString(), Msg(786));
    EXPECT_NE(wizard->result(), QDialog::Accepted);
    EXPECT_TRUE(Only(Sent(), "CONFIG ").empty());
}

TEST_F(LdapWizardTest, FinishingNeedsTheThreeRights)
{
    // Each refused row lacks exactly one of the three rights. There is no row without rights,
    // because an empty list stands for every right.
    const std::pair<std::vector<std::string>, bool> cases[] = {
        {{"modify", "admin", "base"}, true},
        {{"modify", "admin"}, false},
        {{"modify", "base"}, false},
        {{"admin", "base"}, false},
    };
    for (const auto& [rights, allowed] : cases) {
        OpenWizard(9, ldaptest::kNoDirectory, rights);
        Choose(TforLDAPWizard::kInternal);
        FillInternal();
        Next();
        EXPECT_EQ(wizard->bNext->isEnabled(), allowed) << rights.size();
        // The missing right blocks only the last page, so going back must make Next usable again
        // for every row.
        wizard->bPrevious->click();
        EXPECT_TRUE(wizard->bNext->isEnabled()) << "Previous enables Next again";
        TearDown();
    }
}

TEST_F(LdapWizardTest, ACertificateAuthorityStopsTheWizard)
{
    // Open is used without building a wizard, because ShowLDAPWizard is the entry point under test
    // and decides itself whether to go on.
    Open(9, ldaptest::kNoDirectory, {}, "[ca]\ninitialized=1\n");
    // Must exist before the call below, which shows its box before it returns.
    TMessageBoxAnswers answers;
    bool cancelled = false;
    EXPECT_FALSE(ShowLDAPWizard(session.get(), false, cancelled));
    EXPECT_TRUE(cancelled);
    ASSERT_EQ(answers.texts.size(), 1u);
    EXPECT_EQ(answers.texts[0].toStdString(), Msg(845));
    // Only the directory's area is checked, so reading the state of the authority is allowed.
    EXPECT_TRUE(Only(Sent(), "CONFIG LDAP").empty());
}

TEST_F(LdapWizardTest, Pictures)
{
    // Without LDAP_PICTURES the pages are still walked through and filled, but nothing is saved.
    // The walk goes back to the kind page between kinds and stops at the activation page, so no
    // directory is made.
    OpenWizard(9);
    Picture(wizard.get(), "ldap-wizard-kind.png");
    wizard->rbInternalLDAP->setChecked(true);
    Next();
    FillInternal();
    // Public access and its plain variant are ticked so that the picture shows this part of the
    // page in use.
    wizard->cbLDAPPublicAccess->setChecked(true);
    wizard->CbLDAPPublicPlain->setChecked(true);
    Picture(wizard.get(), "ldap-wizard-internal.png");
    wizard->bPrevious->click();
    wizard->rbExternalLDAP->setChecked(true);
    Next();
    FillExternal();
    Picture(wizard.get(), "ldap-wizard-external.png");
    wizard->bPrevious->click();
    wizard->rbActiveDirectory->setChecked(true);
    Next();
    FillDomain();
    Picture(wizard.get(), "ldap-wizard-domain.png");
    Next();
    Picture(wizard.get(), "ldap-wizard-activation.png");
}

} // namespace

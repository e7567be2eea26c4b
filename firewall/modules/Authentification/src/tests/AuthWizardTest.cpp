// The authentication wizard on an emulated appliance: the pages a choice
// leads through and where Next becomes Finish, the commands Finish sends for
// a table of choices (the defaults restored and read back, then the lines of
// what the choices change), and a failing step shown, with nothing sent after
// it and no success reported. With AUTH_PICTURES set, pages are saved there
// (scripts/render.sh auth).

#include "firewall/modules/Authentification/src/FAuthWizard.h"
#include "firewall/modules/Authentification/src/tests/AuthAreaTest.h"

#include "compo/tests/MessageBoxAnswers.h"
#include "compo/tests/ProgramLanguage.h"
#include "compo/tests/TestApp.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>

#include <cstdlib>
#include <functional>
#include <memory>

namespace {

using Lines = std::vector<std::string>;
using authtest::kDirectory;

struct TAppEnvironment : ::testing::Environment {
    // Widgets need an application object, so it is set up once here, before any test builds a
    // wizard.
    void SetUp() override { TestApp(); }
};
// The initializer registers the environment before the tests run. GoogleTest takes ownership of
// the pointer, so nothing here may delete it.
const auto* const kApplication = ::testing::AddGlobalTestEnvironment(new TAppEnvironment);

// What the appliance held before the wizard: its defaults replace it.
constexpr const char* kBefore = "[interface 0]\nstate=on\nradius=on\ndefault=radius\n";

// Holds one wizard and the model it edits, on top of the base's emulated session. A test that runs
// several cases has to rebuild these parts between cases.
class AuthWizardTest : public authtest::AuthAreaTest {
public:
    // Starts an appliance with kBefore as its auth.txt plus the case's extra areas, then shows a
    // wizard on a fresh model. It expects the previous wizard to be gone, because it replaces the
    // model that wizard points to.
    void OpenWizard(int version, std::vector<std::pair<std::string, std::string>> extra = {})
    {
        std::vector<std::pair<std::string, std::string>> areas{{"auth.txt", kBefore}};
        areas.insert(areas.end(), extra.begin(), extra.end());
        StartApplianceAs(version, areas, {}, 0x3);
        auth = std::make_unique<OAuth::TAuth>();
        wizard = std::make_unique<TforAuthWizard>(session.get(), nullptr, auth.get());
        wizard->show();
        // The mark is taken after show(), so whatever was received while connecting and opening
        // does not count in a test's expected lines.
        mark_ = Received().size();
    }
    void TearDown() override
    {
        // The wizard holds raw pointers to the session and the model, so it goes before the base
        // tears down. Resetting an empty pointer is harmless, which allows a second call.
        wizard.reset();
        AuthAreaTest::TearDown();
    }
    // The authentication lines received since the wizard opened.
    Lines AuthLines()
    {
        Lines lines;
        // Finding the prefix at position 0 keeps only lines that start with it. Their order is
        // kept, since the tests compare whole sequences.
        for (const std::string& line : Sent())
            if (line.rfind("CONFIG AUTH", 0) == 0)
                lines.push_back(line);
        return lines;
    }
    void Next() { wizard->bNext->click(); }
    void Picture(const char* name)
    {
        // Without the variable this does nothing. A failed save is fatal to this helper only: the
        // assertion returns from Picture and the calling test carries on, marked as failed.
        if (const char* folder = std::getenv("AUTH_PICTURES")) {
            sessiontest::RunEvents(20);
            ASSERT_TRUE(wizard->grab().save(QDir(folder).filePath(name), "PNG"));
        }
    }

    // Declared before the wizard so that it is destroyed after it, as members are destroyed in
    // reverse order.
    std::unique_ptr<OAuth::TAuth> auth;
    std::unique_ptr<TforAuthWizard> wizard;
};

// The restore and its read-back: the general settings, then configurations 0 and 1. Changing this
// order changes the expectation of nearly every case below.
const Lines kRestored = {"CONFIG AUTH DEFAULT", "CONFIG AUTH SHOW", "CONFIG AUTH INTERFACE SHOW config=0",
                         "CONFIG AUTH INTERFACE SHOW config=1"};

// Works on a copy, so kRestored stays the same for the next case.
Lines Then(const Lines& tail)
{
    Lines lines = kRestored;
    lines.insert(lines.end(), tail.begin(), tail.end());
    return lines;
}

// In English and in a translation: Next and Finish read as the program's
// language says on every page, not only on the first.
TEST_F(AuthWizardTest, NextTurnsIntoFinishWhereTheChoicesEnd)
{
    // A null pairs means plain English, and also selects the one run that saves pictures.
    struct Case {
        const char* language;
        const char* pairs;
        QString next;
        QString finish;
    };
    // Each translation is a key with the English text, followed by a line with the translated
    // text. Next comes from the button's caption and Finish from a message string, so both entries
    // are needed.
    const Case cases[] = {
        {"English", nullptr, "&Next >", "&Finish"},
        {"French",
         "forAuthWizard::bNext::Caption=&Next >\r\n&Suivant >\r\n"
         "Application::ResourceString::Message=&Finish\r\n&Terminer\r\n",
         "&Suivant >", "&Terminer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        // Made before the wizard and kept until the end of the iteration, so the captions read at
        // opening and those set later both meet this language.
        const TProgramLanguage language(c.pairs);
        // The first case starts the appliance and later ones reuse its session. The mark is then
        // not moved, so the checks for no lines also cover the opening of the second wizard.
        if (!session) {
            OpenWizard(7);
        } else {
            auth = std::make_unique<OAuth::TAuth>();
            wizard = std::make_unique<TforAuthWizard>(session.get(), nullptr, auth.get());
            wizard->show();
        }
        EXPECT_EQ(wizard->bNext->text(), c.next);
        if (!c.pairs)
            Picture("auth-wizard-general.png");
        wizard->rbGeneralExternal->click();
        Next();
        EXPECT_EQ(wizard->pcWizard->currentWidget(), wizard->tsServer);
        EXPECT_EQ(wizard->bNext->text(), c.finish) << "the external category ends on the server page";
        // Two clicks make the choice really change. With the internal category the internal server
        // choice gives Next, as checked further down, so Finish here shows that the category
        // decides.
        wizard->rbServerActiveDir->click();
        wizard->rbServerInternal->click();
        EXPECT_EQ(wizard->bNext->text(), c.finish) << "whatever the server choice";
        // The server page still has the internal choice from before, so changing only the category
        // must turn Finish back into Next.
        wizard->bPrevious->click();
        wizard->rbGeneralInternal->click();
        Next();
        EXPECT_EQ(wizard->bNext->text(), c.next);
        wizard->rbServerAnother->click();
        EXPECT_EQ(wizard->bNext->text(), c.finish);
        wizard->rbServerInternal->click();
        EXPECT_EQ(wizard->bNext->text(), c.next);
        if (!c.pairs)
            Picture("auth-wizard-server.png");
        // Internal category with internal methods is the long path: general, server, enrolment,
        // password policy. Finish appears only on the fourth page.
        Next();
        EXPECT_EQ(wizard->pcWizard->currentWidget(), wizard->tsEnrolment);
        EXPECT_EQ(wizard->bNext->text(), c.next);
        Next();
        EXPECT_EQ(wizard->pcWizard->currentWidget(), wizard->tsInternalPasswordPolicy);
        EXPECT_EQ(wizard->bNext->text(), c.finish);
        if (!c.pairs)
            Picture("auth-wizard-password.png");
        EXPECT_TRUE(AuthLines().empty()) << "nothing sent before Finish";
        wizard->bCancel->click();
        EXPECT_EQ(wizard->result(), QDialog::Rejected);
        EXPECT_TRUE(AuthLines().empty());
        // Closed before the next iteration replaces the model this wizard points to.
        wizard.reset();
    }
}

TEST_F(AuthWizardTest, FinishSendsTheDefaultsThenWhatTheChoicesChange)
{
    // The choices are a function of the fixture because the table is built before any wizard
    // exists. Lines are compared as whole strings, so the double blanks and quotes in them count.
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> areas;
        std::function<void(AuthWizardTest&)> choose;
        Lines lines;
    };
    const Case cases[] = {
        {"internal, internal methods", {},
         [](AuthWizardTest& t) {
             // Three clicks cross the pages and the fourth is Finish. The untouched enrolment and
             // password pages add no line of their own.
             t.Next();
             t.Next();
             t.Next();
             t.Next();
         },
         Then({"CONFIG AUTH INTERFACE METHOD config=0  allowed=\"srp,plain\"",
               "CONFIG AUTH INTERFACE STATE config=0 state=on", "CONFIG AUTH ACTIVATE"})},
        {"internal with enrolment and an authority, passwords to change",
         {{"ldap.txt", kDirectory}, {"pki.txt", "[ca]\ninitialized=1\n"}},
         [](AuthWizardTest& t) {
             t.Next();
             t.Next();
             // With the authority initialized, enrolment is sent as type=pki and ssl joins the
             // allowed methods. The password choice and the 30 set below become updpwd=Must
             // pwdexpire=30.
             t.wizard->cbEnrolment->click();
             t.Next();
             t.wizard->rbIntUPMustChange->click();
             t.wizard->udIntUserPwdDelay->setValue(30);
             t.Next();
         },
         Then({"CONFIG AUTH INTERFACE ENROLMENT config=0  type=pki",
               "CONFIG AUTH INTERFACE METHOD config=0  allowed=\"ssl,srp,plain\"",
               "CONFIG AUTH INTERFACE PASSWORD config=0  updpwd=Must pwdexpire=30",
               "CONFIG AUTH INTERFACE STATE config=0 state=on", "CONFIG AUTH ACTIVATE"})},
        {"internal with enrolment, a directory and no authority", {{"ldap.txt", kDirectory}},
         [](AuthWizardTest& t) {
             t.Next();
             t.Next();
             // The same enrolment click without a pki.txt area gives type=ldap, and ssl is not
             // allowed.
             t.wizard->cbEnrolment->click();
             t.Next();
             t.Next();
         },
         Then({"CONFIG AUTH INTERFACE ENROLMENT config=0  type=ldap",
               "CONFIG AUTH INTERFACE METHOD config=0  allowed=\"srp,plain\"",
               "CONFIG AUTH INTERFACE STATE config=0 state=on", "CONFIG AUTH ACTIVATE"})},
        {"both, Active Directory", {},
         [](AuthWizardTest& t) {
             // Both configurations get the same method and state lines, 0 before 1, with a single
             // ACTIVATE closing the whole.
             t.wizard->rbGeneralInternalExternal->click();
             t.Next();
             t.wizard->rbServerActiveDir->click();
             t.Next();
         },
         Then({"CONFIG AUTH INTERFACE METHOD config=0  allowed=\"kerberos\"",
               "CONFIG AUTH INTERFACE STATE config=0 state=on",
               "CONFIG AUTH INTERFACE METHOD config=1  allowed=\"kerberos\"",
               "CONFIG AUTH INTERFACE STATE config=1 state=on", "CONFIG AUTH ACTIVATE"})},
        {"external, internal methods", {},
         [](AuthWizardTest& t) {
             // Only configuration 1 is touched. The server page is the last one here, so the
             // second click is already Finish, and no METHOD line is expected.
             t.wizard->rbGeneralExternal->click();
             t.Next();
             t.Next();
         },
         Then({"CONFIG AUTH INTERFACE ADVANCED config=1  multipleuser=on usecookie=Session",
               "CONFIG AUTH INTERFACE PASSWORD config=1  updpwd=No",
               "CONFIG AUTH INTERFACE STATE config=1 state=on",
               "CONFIG AUTH INTERFACE TIMERANGE config=1  action=Pass", "CONFIG AUTH ACTIVATE"})},
        {"internal, other external methods", {},
         [](AuthWizardTest& t) {
             t.Next();
             // This choice ends the wizard on the server page and sends no METHOD line, only the
             // state and the activation.
             t.wizard->rbServerAnother->click();
             t.Next();
         },
         Then({"CONFIG AUTH INTERFACE STATE config=0 state=on", "CONFIG AUTH ACTIVATE"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OpenWizard(7, c.areas);
        TMessageBoxAnswers answers;
        c.choose(*this);
        EXPECT_TRUE(answers.texts.empty());
        EXPECT_EQ(AuthLines(), c.lines);
        EXPECT_EQ(wizard->result(), QDialog::Accepted);
        // After an accepted Finish the reference copy must match the edited methods, so they no
        // longer count as a change. Only the internal side is compared, whatever the case chose.
        EXPECT_TRUE(auth->Internal.Reference->Methods.Equals(auth->Internal.Methods)) << "the model as sent";
        // Called by hand so that the next case gets a new appliance. GoogleTest calls it once more
        // after the last case, so it must bear running twice.
        TearDown();
    }
}

TEST_F(AuthWizardTest, AFailingStepIsShownAndEndsTheFinishWithoutSuccess)
{
    struct Case {
        const char* refused;
        // Appended on a line of its own after the words line. With config=1 the read of
        // configuration 0 passes and only the second read is refused.
        const char* extra;   // more words the refusal needs
        Lines lines;
    };
    // The refused line itself is in the list, since the appliance receives it before refusing. In
    // the last case ACTIVATE still follows the refused STATE, so the lines equal those of a
    // successful Finish and only the box and the result differ.
    const Case cases[] = {
        {"CONFIG AUTH DEFAULT", "", {"CONFIG AUTH DEFAULT"}},
        {"CONFIG AUTH INTERFACE SHOW", "config=1\n", kRestored},
        {"CONFIG AUTH INTERFACE STATE", "",
         Then({"CONFIG AUTH INTERFACE METHOD config=0  allowed=\"srp,plain\"",
               "CONFIG AUTH INTERFACE STATE config=0 state=on", "CONFIG AUTH ACTIVATE"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.refused);
        // A new one for each case, so the count of boxes starts from zero, and in place before the
        // wizard can show any.
        sessiontest::TestUi ui;
        OpenWizard(7, {{"refusals.txt", std::string("[refuse step]\nwords=") + c.refused + "\n" + c.extra}});
        Next();
        Next();
        Next();
        Next();
        // Fatal on purpose: the next line reads the first box, which must exist. Exactly one box
        // means a refusal is not reported twice.
        ASSERT_EQ(ui.boxes.size(), 1u) << "the appliance's refusal is shown";
        EXPECT_NE(ui.boxes[0].text.find("Refused on demand"), std::string::npos);
        EXPECT_EQ(AuthLines(), c.lines);
        EXPECT_NE(wizard->result(), QDialog::Accepted);
        EXPECT_TRUE(wizard->isVisible()) << "the wizard stays open";
        TearDown();
    }
}

} // namespace

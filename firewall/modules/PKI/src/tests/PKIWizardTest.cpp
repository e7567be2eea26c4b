// The certificate authority creation wizard on an emulated appliance: the
// one creation line with the organisation, the key sizes offered, the
// serial and the distribution points in their order, the web enrolment
// switched on only when chosen, the checks of the fields, the pass phrase
// rule and the editing of the distribution points. With PKI_PICTURES set,
// its pages are saved there (scripts/render.sh pki).

#include "firewall/modules/PKI/src/FPKIWiz.h"
#include "firewall/modules/PKI/src/tests/PKIWindowsTest.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <QStackedWidget>

#include <memory>

namespace {

using pkitest::Lines;
using pkitest::Msg;

// Every test first calls OpenWizard, then drives the widgets and public methods directly and
// compares the command lines the appliance received with the expected ones. The base class owns
// the session and the mark that Sent() reads from, and the wizard is built on a raw pointer to
// that session, which is what fixes the order in TearDown.
class PKIWizardTest : public pkitest::PKIWindowTest {
protected:
    // Returns void because gtest's ASSERT macros need that. The properties are loaded and the
    // schemes filled before the window is shown.
    void OpenWizard(int version)
    {
        // With initialized=0 there is no authority yet, which is the state the wizard is meant to
        // start from.
        Open(version, pkitest::kNoAuthority);
        wizard = std::make_unique<TforPKIInitializeWizard>(session.get());
        ASSERT_TRUE(wizard->LoadProperties());
        wizard->FillSchemes();
        wizard->show();
        Settle();
        // Called for its side effect: it moves the mark past what opening the wizard sent, so that
        // the next Sent() returns just the commands caused by the test.
        Sent();
    }
    void TearDown() override
    {
        // The wizard goes before the base class tears down, since it was given a raw session
        // pointer. Tests that loop over cases call TearDown themselves and gtest calls it once
        // more at the end, so a second run has to work; resetting an empty unique_ptr does
        // nothing.
        wizard.reset();
        PKIWindowTest::TearDown();
    }
    // The values match the o, ou, l, st and c parts of the creation line expected in the first
    // test, so a change here has to be made there too.
    void FillName()
    {
        wizard->edOrganization->setText("Corp");
        wizard->edOrganizationalUnit->setText("IT");
        wizard->edLocality->setText("Lyon");
        wizard->edState->setText("Rhone");
        // findText gives -1 when the text is absent, which would leave no country selected and run
        // into the country check of the last step.
        wizard->cbCountry->setCurrentIndex(wizard->cbCountry->findText("FRANCE (FR)"));
    }
    // Two arguments rather than one, so that a confirmation differing from the pass phrase can be
    // entered.
    void FillPassphrase(const char* passphrase, const char* confirmation)
    {
        wizard->edCAPassphrase->setText(passphrase);
        wizard->edConfirmPassPhrase->setText(confirmation);
    }
    void AddPoint(int scheme, const char* url)
    {
        wizard->cbCRLURI->setCurrentIndex(scheme);
        wizard->ediCRLURI->setText(url);
        wizard->AddDistributionPoint();
    }
    // Next up to the last page, then Finish with every question answered yes.
    std::vector<QString> Finish()
    {
        // Each page on the way must have Next enabled and must move on without a message box; the
        // page number in the failure text tells where it stuck.
        while (!wizard->IsLastPage()) {
            EXPECT_TRUE(wizard->bNext->isEnabled()) << "page " << wizard->PageIndex();
            EXPECT_TRUE(Click(wizard->bNext).empty());
        }
        Picture(wizard.get(), "pki-wizard-enrolment.png");
        // The same button finishes the wizard on the last page, so the texts returned are those of
        // the finishing click alone.
        return Click(wizard->bNext);
    }

    std::unique_ptr<TforPKIInitializeWizard> wizard;
};

// Runs the whole creation for three command versions and compares complete command lines, so the
// order of the parameters counts as well as their values.
TEST_F(PKIWizardTest, FinishCreatesTheAuthorityAndSwitchesEnrolmentOnWhenChosen)
{
    struct Case {
        const char* what;
        int version;
        bool enrolment;
        // The serial part of the creation line, or nullptr for a version whose line carries none.
        const char* line;
        Lines auth; // the authentication's changes
    };
    // The start of the creation line, the same in all three cases: the name fields, then the pass
    // phrase, each in quotes.
    const char* const both = "o=\"Corp\" ou=\"IT\" l=\"Lyon\" st=\"Rhone\" c=\"FR\" password=\"Corp-CA-pass\"";
    // The two key sizes are chosen below; the three durations are not touched by the test, so they
    // are the values the wizard opens with.
    const std::string sizes = " casize=4096 usersize=1024 cadays=3650 crldays=30 userdays=365";
    // The first point is entered with a slash at its end, which is dropped, and the points are
    // joined by a bar in the order they were added.
    const std::string points = " crldp=\"HTTP://pki.corp/ca.crl|LDAP://ldap.corp/cn=ca\"";
    const Case cases[] = {
        {"current firmware, enrolment", 9, true, "serial=01",
         {"CONFIG AUTH INTERFACE ENROLMENT config=0  type=pki", "CONFIG AUTH INTERFACE STATE config=0 state=on",
          "CONFIG AUTH ACTIVATE"}},
        {"older firmware, enrolment", 2, true, "serial=01",
         {"CONFIG AUTH STATE ON", "CONFIG AUTH ENROLMENT type=pki mail=off", "CONFIG AUTH ACTIVATE"}},
        {"first command set, no enrolment", 1, false, nullptr, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OpenWizard(c.version);
        FillName();
        FillPassphrase(pkitest::kPassphrase, pkitest::kPassphrase);
        // Sizes are picked by their text, so the test does not depend on their position in the
        // box.
        wizard->cbCAKeysize->setCurrentIndex(wizard->cbCAKeysize->findText("4096"));
        wizard->cbUserKeysize->setCurrentIndex(wizard->cbUserKeysize->findText("1024"));
        AddPoint(0, "pki.corp/ca.crl/");
        AddPoint(2, "ldap.corp/cn=ca");
        wizard->cbActivateWebEnrolment->setChecked(c.enrolment);
        const std::vector<QString> boxes = Finish();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].toStdString(), Msg(808));
        EXPECT_EQ(wizard->result(), QDialog::Accepted);
        const Lines sent = Sent();
        // The blank comes with the serial, so that version 1 goes straight from the password to
        // casize with a single space between them.
        const std::string serial = c.line ? std::string(" ") + c.line : std::string();
        // Comparing with a list of one line also proves that the creation was sent once.
        EXPECT_EQ(Only(sent, "CA INITIALIZE"), Lines{"CA INITIALIZE " + std::string(both) + serial + sizes + points});
        // Reading commands (SHOW, LIST) are left out, because what matters is which changes were
        // made and in which order. Without enrolment the remaining list must be empty.
        Lines changes;
        for (const std::string& line : Only(sent, "CONFIG AUTH"))
            if (line.find("SHOW") == std::string::npos && line.find("LIST") == std::string::npos)
                changes.push_back(line);
        EXPECT_EQ(changes, c.auth);
        // Ends this case's appliance, so that the next one starts from no authority again.
        TearDown();
    }
}

// The fields are first filled correctly and the wizard taken to its last page; one field is
// spoiled only then. This way the check made on finishing is tested, not the rule that holds Next
// back on a page.
TEST_F(PKIWizardTest, TheFirstWrongFieldIsShownOnItsPage)
{
    struct Case {
        const char* what;
        std::function<void(TforPKIInitializeWizard&)> spoil;
        int page;
        std::string message;
    };
    const Case cases[] = {
        {"no city", [](TforPKIInitializeWizard& w) { w.edLocality->clear(); }, 0, Msg(29)},
        {"no country", [](TforPKIInitializeWizard& w) { w.cbCountry->setCurrentIndex(-1); }, 0, Msg(1208)},
        {"a quote in the pass phrase",
         [](TforPKIInitializeWizard& w) {
             // Twelve characters, the same in both fields, so the length and equality rules are
             // met and the quote is the one thing left to refuse.
             w.edCAPassphrase->setText("Corp\"CA-pass");
             w.edConfirmPassPhrase->setText("Corp\"CA-pass");
         },
         1, "Char \" is not allowed in password!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OpenWizard(9);
        FillName();
        FillPassphrase(pkitest::kPassphrase, pkitest::kPassphrase);
        while (!wizard->IsLastPage())
            Click(wizard->bNext);
        c.spoil(*wizard);
        const std::vector<QString> boxes = Click(wizard->bNext);
        EXPECT_EQ(boxes, std::vector<QString>{QString::fromStdString(c.message)});
        // The wizard goes back from the last page to the one holding the wrong field: 0 for the
        // name, 1 for the pass phrase.
        EXPECT_EQ(wizard->PageIndex(), c.page);
        // A refused finish must send no creation line and must leave the window open for the
        // correction.
        EXPECT_TRUE(Only(Sent(), "CA INITIALIZE").empty());
        EXPECT_TRUE(wizard->isVisible());
        TearDown();
    }
}

TEST_F(PKIWizardTest, NextLeavesThePassphrasePageOnlyWithEightEqualCharacters)
{
    OpenWizard(9);
    FillName();
    Picture(wizard.get(), "pki-wizard-global.png");
    Click(wizard->bNext);
    // Makes sure the cases below act on the pass phrase page; on another page the state of Next
    // would prove nothing.
    ASSERT_EQ(wizard->pcWizard->currentWidget()->objectName(), "tsPassphrase");
    struct Case {
        const char* passphrase;
        const char* confirmation;
        bool next;
    };
    // Seven and eight characters are the two sides of the length limit. The last pair is long
    // enough but differs in its final character, so equality alone decides.
    const Case cases[] = {
        {"", "", false}, {"1234567", "1234567", false}, {"12345678", "12345678", true}, {"12345678", "12345679", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.passphrase);
        FillPassphrase(c.passphrase, c.confirmation);
        EXPECT_EQ(wizard->bNext->isEnabled(), c.next);
    }
    Picture(wizard.get(), "pki-wizard-passphrase.png");
    // Empty fields break the rule, so Next has to become enabled through the change of page and
    // not through the fields.
    FillPassphrase("", "");
    Click(wizard->bPrevious);
    EXPECT_TRUE(wizard->bNext->isEnabled()) << "the rule belongs to its page";
}

// The steps build on one another: each expected list is the starting point of the next move or
// removal.
TEST_F(PKIWizardTest, DistributionPointsAreAddedRemovedAndMovedInTheirOrder)
{
    OpenWizard(9);
    // Five calls leave three points. The third equals the first once the slash is dropped and
    // letter case ignored, and the fourth holds nothing but blanks.
    AddPoint(0, "a.corp/");
    AddPoint(1, "b.corp");
    AddPoint(0, "A.CORP");
    AddPoint(2, "  ");
    AddPoint(3, "c.corp");
    EXPECT_EQ(wizard->DistributionPoints(), (Lines{"HTTP://a.corp", "HTTPS://b.corp", "LDAPS://c.corp"}))
        << "the last slash dropped, a point differing in letter case and a blank URL not added";
    wizard->tlCRLDp->setCurrentRow(0);
    wizard->MoveDistributionPointDown();
    EXPECT_EQ(wizard->DistributionPoints(), (Lines{"HTTPS://b.corp", "HTTP://a.corp", "LDAPS://c.corp"}))
        << "one place down";
    // The moves act on the current row, so it is set anew before each. Here row 2 of b, a, c holds
    // a and changes places with row 1, which gives b, c, a.
    wizard->tlCRLDp->setCurrentRow(2);
    wizard->MoveDistributionPointUp();
    EXPECT_EQ(wizard->DistributionPoints(), (Lines{"HTTPS://b.corp", "LDAPS://c.corp", "HTTP://a.corp"}));
    EXPECT_EQ(wizard->JoinDistributionPoints(), "HTTPS://b.corp|LDAPS://c.corp|HTTP://a.corp");

    wizard->tlCRLDp->setCurrentRow(1);
    // Selecting a point splits it back into the two entry fields: the scheme in the combo box and
    // the rest in the edit field.
    wizard->SelectDistributionPoint();
    EXPECT_EQ(wizard->cbCRLURI->currentText(), "LDAPS://");
    EXPECT_EQ(wizard->ediCRLURI->text(), "c.corp");
    wizard->ShowPage(3);
    Picture(wizard.get(), "pki-wizard-crl.png");

    struct Case {
        int scheme;
        const char* url;
        Lines left;
    };
    // The URL typed for a removal is not trimmed as it is when adding: with the slash it matches
    // nothing and the list stays as it was, without it the HTTP point goes.
    const Case cases[] = {
        {0, "a.corp/", {"HTTPS://b.corp", "LDAPS://c.corp", "HTTP://a.corp"}},
        {0, "a.corp", {"HTTPS://b.corp", "LDAPS://c.corp"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        wizard->cbCRLURI->setCurrentIndex(c.scheme);
        wizard->ediCRLURI->setText(c.url);
        // Set up before the call, because a modal box blocks until something answers it. One box
        // is expected in both cases, whether or not a point is removed.
        TMessageBoxAnswers answers(true);
        wizard->RemoveDistributionPoint();
        EXPECT_EQ(answers.texts.size(), 1u);
        EXPECT_EQ(wizard->DistributionPoints(), c.left);
    }
}

TEST_F(PKIWizardTest, TheSerialFollowsItsBoxAndIsSixteenHexadecimalDigits)
{
    // 255 is FF in hexadecimal, so fourteen zeros are put in front to reach sixteen digits.
    EXPECT_EQ(RandomSerialText(255), "00000000000000FF");
    // A value with the highest bit set uses all sixteen digits and must be written as unsigned.
    EXPECT_EQ(RandomSerialText(0xFEDCBA9876543210ull), "FEDCBA9876543210");
    OpenWizard(9);
    EXPECT_FALSE(wizard->eRandomSN->isEnabled());
    EXPECT_FALSE(wizard->bRandomSN->isEnabled());
    // The serial's field and button start disabled and follow the check mark of the group box
    // around them.
    wizard->gbRandomInitSN->setChecked(true);
    EXPECT_TRUE(wizard->eRandomSN->isEnabled());
    EXPECT_TRUE(wizard->bRandomSN->isEnabled());
    wizard->bRandomSN->click();
    EXPECT_EQ(wizard->eRandomSN->text().size(), 16);
    // The number is random, so its form is checked instead of its value: sixteen characters, none
    // of them a lower case letter.
    EXPECT_EQ(wizard->eRandomSN->text(), wizard->eRandomSN->text().toUpper());
    EXPECT_EQ(wizard->cbCAKeysize->currentText(), "2048") << "the default size offered";
    EXPECT_EQ(wizard->edCACRLDays->value(), 30);
    wizard->ShowPage(2);
    Picture(wizard.get(), "pki-wizard-options.png");
}

TEST_F(PKIWizardTest, UnreadablePropertiesShowNoWizard)
{
    // Open is not used here, so the Qt application that the message boxes need is set up by hand.
    TestApp();
    // An appliance without an authority to tell of.
    StartApplianceWithAreas(9, {{"auth.txt", ""}});
    TMessageBoxAnswers answers;
    EXPECT_FALSE(ShowPKIWizard(session.get()));
    // Must be an ASSERT: calling back() on an empty vector below would be undefined. The last box
    // alone is compared, as others may come before it.
    ASSERT_FALSE(answers.texts.empty());
    EXPECT_EQ(answers.texts.back().toStdString(), Msg(775));
}

} // namespace

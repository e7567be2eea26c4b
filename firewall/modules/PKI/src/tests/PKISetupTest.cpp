// The PKI setup form on an emulated appliance: the authority read into its
// pages and its certificate shown, Send that sends only what changed (and
// stays open on a refusal), the revocation list made, both files exported
// as the appliance gives them, every user certificate revoked, the
// authority destroyed (a wrong pass phrase refused without offering to
// force it; the forced removal its own action), the wizard run when there
// is no authority, and the rights the actions need. With PKI_PICTURES set,
// its pages are saved there (scripts/render.sh pki).

#include "firewall/modules/PKI/src/FPKI.h"
#include "firewall/modules/PKI/src/tests/PKIWindowsTest.h"

#include "firewall/modules/frames/src/FrCertificateViewer.h"

#include "compo/PasswordButton.h"
#include "compo/Translator.h"
#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/TranslatorRepository.h"

#include "commonlib/ZelDateTime.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <QTabWidget>
#include <QStandardPaths>
#include <QTreeWidget>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

using pkitest::Lines;
using pkitest::Msg;

// Turns message numbers into the texts the captured message boxes are compared with. Carriage
// returns become newlines, because the boxes' texts are matched as whole strings; an empty list
// gives an empty vector, which stands for "no box shown".
std::vector<QString> Texts(std::initializer_list<int> messages)
{
    std::vector<QString> texts;
    for (int message : messages) {
        std::string text = Msg(message);
        std::replace(text.begin(), text.end(), '\r', '\n');
        texts.push_back(QString::fromStdString(text));
    }
    return texts;
}

// Fixture holding one setup form on one emulated appliance. Tests that walk through a table of
// cases call OpenForm and TearDown themselves on every turn, so that no case sees the settings,
// stored state or requests of the one before.
class PKISetupTest : public pkitest::PKIWindowTest {
protected:
    // Opens the appliance with an existing authority, then builds, loads and shows the form. It
    // must return void because the ASSERT macro inside returns from it without a value. The extra
    // text is handed to the emulated appliance, for instance to make it refuse a verb.
    void OpenForm(int version = 9, const std::vector<std::string>& rights = {},
                  const std::string& ldap = "[directory]\n", const std::string& extra = {})
    {
        Open(version, pkitest::kAuthority, rights, ldap, extra);
        form = std::make_unique<TforSetupPKI>(session.get());
        ASSERT_TRUE(form->InitPKI());
        form->EnableActions();
        form->show();
        Settle();
        // The result is dropped on purpose: this clears the requests made while loading, so a
        // test's next Sent() holds just what its own actions caused.
        Sent();
    }
    void TearDown() override
    {
        // The form was built on the session's raw pointer, so it goes before the base class takes
        // its own state down. Resetting an empty pointer does nothing, which lets a test call
        // TearDown in a loop before the framework calls it again.
        form.reset();
        PKIWindowTest::TearDown();
    }
    // The pass phrase entered in the button's dialog, every box answered as script says.
    std::vector<QString> Enter(TZELPasswordButton* button, const std::string& passphrase, std::vector<bool> script = {})
    {
        // Goes round the pass phrase dialog by setting Password and calling OnChange directly.
        // With an empty script the boxes get the default answer, true; with {true, false} the
        // first is accepted and the second declined. The returned texts are in the order the boxes
        // appeared.
        TMessageBoxAnswers answers(true);
        answers.script = std::move(script);
        button->Password = passphrase;
        button->OnChange(button);
        Settle();
        return answers.texts;
    }
    // Reads one value of the appliance's state by saving it to a temporary folder and scanning
    // pki.txt for the first "key=" line. A missing key and an empty value both give an empty
    // string.
    std::string Stored(const char* key)
    {
        QTemporaryDir folder;
        std::string error;
        EXPECT_TRUE(emulator->saveState(folder.path().toStdString(), &error)) << error;
        QFile file(QDir(folder.path()).filePath("pki.txt"));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        // The equals sign is part of the prefix so that one key can't match a longer one: looking
        // up "crl" must not stop at a line starting with "crlcreated=".
        const QByteArray prefix = QByteArray(key) + "=";
        for (const QByteArray& line : file.readAll().split('\n'))
            if (line.startsWith(prefix))
                return line.mid(prefix.size()).toStdString();
        return {};
    }

    std::unique_ptr<TforSetupPKI> form;
};

TEST_F(PKISetupTest, TheAuthorityIsReadIntoItsPages)
{
    OpenForm();
    EXPECT_EQ(form->edOrganization->text(), "Corp");
    EXPECT_EQ(form->edOrganizationalUnit->text(), "IT");
    EXPECT_EQ(form->edLocality->text(), "Lyon");
    EXPECT_EQ(form->edState->text(), "Rhone");
    EXPECT_EQ(form->edCountry->text(), "FR");
    EXPECT_EQ(form->edCAKeysize->text(), "2048");
    EXPECT_EQ(form->edCACertDays->text(), "3650");
    EXPECT_EQ(form->edCACRLDays->value(), 30);
    EXPECT_EQ(form->cbUserKeysize->currentText(), "1024") << "the authority's size, not the default offered";
    EXPECT_EQ(form->edUserCertDays->value(), 365);
    ASSERT_EQ(form->lbCRLDp->count(), 2);
    EXPECT_EQ(form->lbCRLDp->item(0)->text(), "http://pki.corp/ca.crl");
    EXPECT_EQ(form->lbCRLDp->item(1)->text(), "ldap://ldap.corp/cn=ca");
    ASSERT_EQ(form->frmCertificateViewer->tvCertificate->topLevelItemCount(), 1);
    EXPECT_EQ(form->frmCertificateViewer->tvCertificate->topLevelItem(0)->text(0).toStdString(), Msg(834));
    EXPECT_FALSE(form->frmCertificateViewer->iValid->isHidden())
        << "valid on the reference date";
    EXPECT_TRUE(form->frmCertificateViewer->iNotValid->isHidden());
    EXPECT_GT(form->ApplianceDate(), 0);
    EXPECT_TRUE(form->bOK->isEnabled());
    Picture(form.get(), "pki-setup-global.png");
    form->pcPKI->setCurrentIndex(1);
    Picture(form.get(), "pki-setup-optional.png");
    form->pcPKI->setCurrentIndex(2);
    Picture(form.get(), "pki-setup-authority.png");
}

TEST_F(PKISetupTest, TheCertificateIsJudgedOnTheApplianceDateReadThroughTheSystemModule)
{
    OpenForm();
    // The emulated appliance's clock says 2026-12-27 06:30:00.
    const TDateTime appliance = QDateTimeToDateTime(QDateTime(QDate(2026, 12, 27), QTime(6, 30)));
    // TDateTime counts in days, so 1.0 / 86400 allows a difference of one second.
    EXPECT_NEAR(form->ApplianceDate(), appliance, 1.0 / 86400);
    // The date is asked for while the form loads, and OpenForm has already emptied Sent(), so the
    // request is looked up in Received() instead.
    const Lines received = Received();
    EXPECT_NE(std::find(received.begin(), received.end(), "SYSTEM DATE"), received.end());
}

TEST_F(PKISetupTest, SendSendsOnlyWhatChangedAndStaysOpenOnARefusal)
{
    struct Case {
        const char* what;
        std::function<void(TforSetupPKI&)> change;
        Lines sent;
        bool closed;
    };
    // An update carries all three settings even when one was edited. Changing the list's validity
    // to 45 sends crldays=45 together with the authority's own usersize=1024 and userdays=365; an
    // untouched form sends nothing and just closes.
    const Case cases[] = {
        {"untouched", [](TforSetupPKI&) {}, {}, true},
        {"the revocation list's validity", [](TforSetupPKI& f) { f.edCACRLDays->setValue(45); },
         {"CA UPDATE usersize=1024 crldays=45 userdays=365"}, true},
        {"the user key size", [](TforSetupPKI& f) { f.cbUserKeysize->setCurrentText("2048"); },
         {"CA UPDATE usersize=2048 crldays=30 userdays=365"}, true},
        {"a validity the appliance refuses", [](TforSetupPKI& f) { f.edUserCertDays->setValue(3650); },
         {"CA UPDATE usersize=1024 crldays=30 userdays=3650"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The refusal comes from this extra text given to the emulated appliance, and just the
        // case that expects the form to stay open gets it.
        OpenForm(9, {}, "[directory]\n", c.closed ? "" : "[refuse]\nverb=UPDATE\n");
        c.change(*form);
        // Click returns the texts of the boxes shown; none is expected here, not even when the
        // update is refused.
        EXPECT_TRUE(Click(form->bOK).empty());
        EXPECT_EQ(Only(Sent(), "CA UPDATE"), c.sent);
        EXPECT_EQ(form->isVisible(), !c.closed);
        if (c.closed) {
            EXPECT_EQ(form->result(), QDialog::Accepted);
        }
        TearDown();
    }
}

TEST_F(PKISetupTest, TheRevocationListIsMadeWithThePassphrase)
{
    struct Case {
        const char* passphrase;
        bool made;
    };
    const Case cases[] = {{pkitest::kPassphrase, true}, {"not-the-pass", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.passphrase);
        OpenForm();
        const std::vector<QString> boxes = Enter(form->bCreateSaveCRL, c.passphrase);
        // The request goes out for the wrong pass phrase too: the appliance is the one to judge
        // it. What differs afterwards is the stored state and the message.
        EXPECT_EQ(Only(Sent(), "CA CRL CREATE"), Lines{"CA CRL CREATE \"" + std::string(c.passphrase) + "\""});
        EXPECT_EQ(Stored("crlcreated"), c.made ? "1" : "");
        EXPECT_EQ(boxes, c.made ? Texts({253}) : std::vector<QString>{}) << "the message only once made";
        EXPECT_TRUE(form->bCreateSaveCRL->Password.empty()) << "used once";
        TearDown();
    }
}

TEST_F(PKISetupTest, AChangeIsOfferedToBeSentBeforeTheRevocationListIsMade)
{
    OpenForm();
    form->edCACRLDays->setValue(60);
    const std::vector<QString> boxes = Enter(form->bCreateSaveCRL, pkitest::kPassphrase);
    // The pending change is asked about first (1744), and 253 follows once the list is made.
    EXPECT_EQ(boxes, Texts({1744, 253}));
    // The order is the point: the new validity of 60 days reaches the appliance before the list is
    // created, and the authority is read again afterwards.
    EXPECT_EQ(Only(Sent(), "CA "), (Lines{"CA UPDATE usersize=1024 crldays=60 userdays=365",
                                           "CA CRL CREATE \"Corp-CA-pass\"", "CA SHOW CONF", "CA SHOW",
                                           "CA CRL SHOW"}));
}

TEST_F(PKISetupTest, TheExportsWriteTheAppliancesBytes)
{
    OpenForm();
    QTemporaryDir folder;
    struct Case {
        QPushButton* button;
        const char* file;
        const char* key;
        const char* extension;
    };
    const Case cases[] = {{form->bSaveCACert, "ca.der", "certificate", ".der"},
                          {form->bSaveCRL, "ca.crl", "crl", ".crl"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const TPath target = QStringToPath(folder.filePath(c.file));
        TPath proposed;
        // Stands in for the file dialog: it records the name the form proposes and returns the
        // target in the temporary folder. It captures this turn's locals by reference, so each
        // turn sets it again before clicking.
        form->ChooseFile = [&](const TPath& file, const std::string&) {
            proposed = file;
            return target;
        };
        const std::vector<QString> boxes = Click(c.button);
        EXPECT_EQ(boxes, std::vector<QString>{AnsiToQString("File " + PathToAnsi(target) + " created.")});
        QFile file(PathToQString(target));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // The saved state holds the file's content as hexadecimal text, so the exported bytes are
        // converted to hex before comparing.
        EXPECT_EQ(file.readAll().toHex().toStdString(), Stored(c.key));
        const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        EXPECT_EQ(PathToQString(proposed),
                  QDir(documents).filePath(QString::fromStdString("FW-" + session->Host + c.extension)));
    }
    // An IPv6 address with a prefix length has characters that don't belong in a file name. Colons
    // and the slash each become an underscore, so "fe80::1/64" gives "fe80__1_64".
    session->Host = "fe80::1/64";
    EXPECT_TRUE(form->ProposedFile(".der").Bytes().ends_with("/FW-fe80__1_64.der")) << "the address made a file name";
}

TEST_F(PKISetupTest, EveryUserCertificateIsRevokedOnlyWhenConfirmed)
{
    OpenForm();
    // Declining the question must end the action there: one box, and no request. The same form is
    // then clicked again with the question accepted, which brings the second message, 831.
    EXPECT_EQ(Click(form->bRevokeAllCert, false), Texts({243}));
    EXPECT_TRUE(Only(Sent(), "USER CERTIFICATE").empty());
    EXPECT_EQ(Click(form->bRevokeAllCert), Texts({243, 831}));
    EXPECT_EQ(Only(Sent(), "USER CERTIFICATE"), Lines{"USER CERTIFICATE REVOKE any"});
}

TEST_F(PKISetupTest, AWrongPassphraseDestroysNothingAndOffersNoForcedRemoval)
{
    OpenForm();
    // The question 809 is accepted, so the removal is really sent and refused by the appliance. A
    // list of exactly one text proves that no second box followed.
    EXPECT_EQ(Enter(form->bPKIRemove, "not-the-pass"), Texts({809})) << "no offer to force";
    EXPECT_EQ(Only(Sent(), "CA REMOVE"), Lines{"CA REMOVE password=\"not-the-pass\""});
    EXPECT_EQ(Stored("initialized"), "1");
    EXPECT_TRUE(form->isVisible());
}

TEST_F(PKISetupTest, TheAuthorityIsDestroyedPlainOrForced)
{
    struct Case {
        const char* what;
        bool forced;
        std::string ldap;
        Lines removal;
        int question;
    };
    // The question depends on the directory: 809 normally, 1194 when the internal directory is
    // active. The forced case has 0 because its question is checked by its wording instead.
    const Case cases[] = {
        {"with its pass phrase", false, "[directory]\n", {"CA REMOVE password=\"Corp-CA-pass\""}, 809},
        {"with its pass phrase, directory active", false, pkitest::kInternalDirectory,
         {"CA REMOVE password=\"Corp-CA-pass\""}, 1194},
        {"forced", true, "[directory]\n", {"CA REMOVE force=1"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OpenForm(9, {}, c.ldap);
        std::vector<QString> boxes;
        // The forced removal takes no pass phrase, so its button is clicked directly rather than
        // through Enter. The answers are set up before the click, since the boxes open during it.
        if (c.forced) {
            TMessageBoxAnswers answers(true);
            answers.script = {true, false};
            form->bPKIForceRemove->click();
            Settle();
            boxes = answers.texts;
            // The size is asserted before indexing, as a missing box would otherwise be read past
            // the end of the vector.
            ASSERT_EQ(boxes.size(), 2u);
            EXPECT_TRUE(boxes[0].contains("Every certificate it issued will be lost"));
        } else {
            boxes = Enter(form->bPKIRemove, pkitest::kPassphrase, {true, false});
            ASSERT_EQ(boxes.size(), 2u);
            EXPECT_EQ(boxes[0], Texts({c.question})[0]);
        }
        EXPECT_EQ(boxes[1], Texts({814})[0]) << "the wizard offered, declined";
        EXPECT_EQ(Only(Sent(), "CA REMOVE"), c.removal);
        EXPECT_EQ(Stored("initialized"), "0");
        EXPECT_FALSE(form->isVisible());
        // The form closes as accepted even though the wizard was declined, because the authority
        // is already gone.
        EXPECT_EQ(form->result(), QDialog::Accepted);
        TearDown();
    }
}

TEST_F(PKISetupTest, WithoutTheModifyRightTheActionsAreDisabled)
{
    OpenForm(9, {"base"});
    // The element type is spelled out because the buttons are of different classes, from which the
    // compiler could not deduce one common type. The two exports, checked below, stay available
    // without the right to modify.
    for (QWidget* action : std::initializer_list<QWidget*>{form->bOK, form->bPKIWizard, form->bPKIRemove,
                                                           form->bPKIForceRemove, form->bRevokeAllCert,
                                                           form->bCreateSaveCRL}) {
        SCOPED_TRACE(action->objectName().toStdString());
        EXPECT_FALSE(action->isEnabled());
    }
    EXPECT_TRUE(form->bSaveCACert->isEnabled());
    EXPECT_TRUE(form->bSaveCRL->isEnabled());
}

TEST_F(PKISetupTest, TheGlobalPagesButtonsShowTheirWholeTranslatedCaptions)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString language = folder.filePath("language.txt");
    {
        // The inner block closes the file at its end, so that its content is on disk before the
        // repository loads it.
        QFile file(language);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Each entry takes two lines: the control's key with the original caption, then the
        // translation. The plain removal button has no entry here, yet its width is checked with
        // the others.
        file.write("forSetupPKI::bPKIWizard::Caption=PKI initialization wizard...\r\n"
                   "Assistant de mise en place de l'infrastructure a cles publiques...\r\n"
                   "forSetupPKI::bPKIForceRemove::Caption=Force the destruction...\r\n"
                   "Forcer la destruction de l'infrastructure...\r\n");
    }
    TTranslatorRepository repository;
    repository.SaveIfModified = false;
    ASSERT_TRUE(repository.LoadFromFile(QStringToPath(language)));
    TTranslatorRepository* const previous = ApplicationRepository();
    // The translations need to be in place while the form is built. The previous repository is put
    // back straight after, since this one is a local object that must not stay installed beyond
    // the test.
    SetApplicationRepository(&repository);
    OpenForm();
    SetApplicationRepository(previous);
    EXPECT_EQ(form->bPKIWizard->text(), "Assistant de mise en place de l'infrastructure a cles publiques...");
    for (QPushButton* button : {form->bPKIWizard, static_cast<QPushButton*>(form->bPKIRemove), form->bPKIForceRemove}) {
        SCOPED_TRACE(button->objectName().toStdString());
        // A button at least as wide as its size hint has room for its whole caption.
        EXPECT_GE(button->width(), button->sizeHint().width());
    }
}

TEST_F(PKISetupTest, WithoutAnAuthorityTheWizardRunsAndItsCancelShowsNoForm)
{
    Open(9, pkitest::kNoAuthority, {}, pkitest::kInternalDirectory);
    // Built by hand because OpenForm asserts that InitPKI succeeds, whereas here it has to return
    // false.
    TforSetupPKI setup(session.get());
    QString shown;
    // Registered before InitPKI, which doesn't return until the modal wizard is closed. The
    // handler notes which window came up and cancels it.
    AnswerNextModal([&](QWidget* modal) {
        shown = modal->objectName();
        static_cast<QDialog*>(modal)->reject();
    });
    EXPECT_FALSE(setup.InitPKI());
    EXPECT_EQ(shown, "forPKIInitializeWizard");
    // Cancelling the wizard must leave the appliance without an authority, so no initialization
    // request may have gone out.
    EXPECT_TRUE(Only(Sent(), "CA INITIALIZE").empty());
}

} // namespace

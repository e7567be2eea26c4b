// The certificate wizard: what each chosen file must be, when Next is
// offered, the refused name characters, and the entry it returns.

#include "firewall/modules/Vpn/src/FVPNCertWiz.h"
#include "firewall/modules/Vpn/src/tests/VpnCertFiles.h"

#include "compo/TavrikButtons.h"
#include "compo/tests/MessageBoxAnswers.h"
#include "compo/tests/TestApp.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace vpntest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The path in the file system's form, for comparison with what Collect returns. Shown gives the
// same file as the text to put in an edit field.
TPath File(const char* name)
{
    return TVpnCertFiles::Get().Path(name);
}

QString Shown(const char* name)
{
    return TVpnCertFiles::Get().Shown(name);
}

// Each test starts with a fresh wizard on its first page, already visible. Tests that run several
// cases replace it, because an accepted or half-filled wizard would carry its state into the next
// case.
class VpnCertWizardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The application object has to exist before the first widget is created, and the
        // certificate files before any test names one.
        TestApp();
        ASSERT_TRUE(TVpnCertFiles::Get().Ready());
        wizard = std::make_unique<TVPNCertificateWizard>();
        wizard->show();
    }
    // To the properties page of the kind, with a name.
    void ToProperties(TVPNCertKind kind)
    {
        // The name must be in place before the first click, since Next is disabled while the name
        // is empty.
        wizard->edCertName->setText("gw");
        wizard->bNext->click();
        // Button ids in the group are taken to equal the values of the kind's enumeration.
        // Renumbering one without the other would open the wrong properties page.
        wizard->rgCertType->button(static_cast<int>(kind))->click();
        wizard->bNext->click();
        ASSERT_TRUE(wizard->IsLastPage());
    }
    std::unique_ptr<TVPNCertificateWizard> wizard;
};

TEST_F(VpnCertWizardTest, ChosenFilesMustBeWhatThePageAsksFor)
{
    // Fields and buttons are given as pointers to members, so the table names them without a
    // wizard and the loop applies them to the current one.
    struct Case {
        const char* what;
        QLineEdit* TVPNCertificateWizard::*edit;
        TButtonEllipsis* TVPNCertificateWizard::*button;
        const char* file;
        const char* message; // none: the file stays
    };
    // The rows cover both encodings and both outcomes. An encrypted key gets the same message as a
    // foreign one, and a container is left for later even when it is plain text.
    const Case cases[] = {
        {"a user certificate", &TVPNCertificateWizard::edCertFileName, &TVPNCertificateWizard::bCertFileName,
         "user.der", nullptr},
        {"an authority as the appliance's certificate", &TVPNCertificateWizard::edCertFileName,
         &TVPNCertificateWizard::bCertFileName, "ca.pem", "User certificate expected."},
        {"the certificate's key", &TVPNCertificateWizard::edPrivKeyFileName, &TVPNCertificateWizard::bPrivKeyFileName,
         "user.key.der", nullptr},
        {"a foreign key", &TVPNCertificateWizard::edPrivKeyFileName, &TVPNCertificateWizard::bPrivKeyFileName,
         "foreign.key", "Private Key for this certificate expected."},
        {"an encrypted key", &TVPNCertificateWizard::edPrivKeyFileName, &TVPNCertificateWizard::bPrivKeyFileName,
         "encrypted.key", "Private Key for this certificate expected."},
        {"a peer's certificate", &TVPNCertificateWizard::edPeerCertFileName,
         &TVPNCertificateWizard::bPeerCertFileName, "user.pem", nullptr},
        {"an authority as a peer", &TVPNCertificateWizard::edPeerCertFileName,
         &TVPNCertificateWizard::bPeerCertFileName, "ca.pem", "User certificate expected."},
        {"an authority", &TVPNCertificateWizard::edCACertFileName, &TVPNCertificateWizard::bCACertFileName, "ca.pem",
         nullptr},
        {"a user certificate as authority", &TVPNCertificateWizard::edCACertFileName,
         &TVPNCertificateWizard::bCACertFileName, "user.pem", "User CA certificate expected."},
        {"a DER revocation list", &TVPNCertificateWizard::edCACRLFileName, &TVPNCertificateWizard::bCACRLFileName,
         "ca.crl.der", nullptr},
        {"text as revocation list", &TVPNCertificateWizard::edCACRLFileName, &TVPNCertificateWizard::bCACRLFileName,
         "notes.txt", "Certificate Revocation List expected."},
        {"a container is not checked", &TVPNCertificateWizard::edPKCS12FileName,
         &TVPNCertificateWizard::bPKCS12FileName, "notes.txt", nullptr},
    };
    // A key is compared with the certificate named in this field, so it must be filled before the
    // key rows are reached.
    wizard->edCertFileName->setText(Shown("user.pem"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QLineEdit* edit = (*wizard).*c.edit;
        edit->setText(Shown(c.file));
        TMessageBoxAnswers boxes;
        // The check is called directly with the button that identifies the field, as if the file
        // dialog had just filled it in. No dialog opens here.
        wizard->FileChosen((*wizard).*c.button);
        if (c.message) {
            EXPECT_THAT(boxes.texts, ElementsAre(QString(c.message)));
            // A refused file does not stay in the field; the user has to choose again.
            EXPECT_TRUE(edit->text().isEmpty());
        } else {
            EXPECT_THAT(boxes.texts, IsEmpty());
            EXPECT_EQ(edit->text().toStdString(), Shown(c.file).toStdString());
        }
        // The certificate rows overwrite or empty this field. After ca.pem is refused it is blank,
        // and without this line the foreign key further down would go unchecked and raise no
        // message.
        wizard->edCertFileName->setText(Shown("user.pem"));
    }
    // Without the certificate a key is not checked.
    wizard->edCertFileName->clear();
    wizard->edPrivKeyFileName->setText(Shown("foreign.key"));
    TMessageBoxAnswers boxes;
    wizard->FileChosen(wizard->bPrivKeyFileName);
    EXPECT_THAT(boxes.texts, IsEmpty());
}

// A certificate chosen through the file button in a folder named in any
// script is read under its name (no refusal), offered, and collected as the
// file system's name.
TEST_F(VpnCertWizardTest, ACertificateInAFolderOfAnyScriptIsReadAndCollected)
{
    QTemporaryDir root;
    for (const char* name : {"été", "Дмитрий Петров", "Łukasz z Łodzi", "王伟"}) {
        SCOPED_TRACE(name);
        const QString folder = QDir(root.path()).filePath(QString::fromUtf8(name));
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString file = folder + "/" + QString::fromUtf8(name) + ".pem";
        ASSERT_TRUE(QFile::copy(Shown("user.pem"), file));
        // The previous round ended with the wizard accepted, so each name needs a new one.
        wizard = std::make_unique<TVPNCertificateWizard>();
        wizard->show();
        ToProperties(TVPNCertKind::ckPrivateKey);
        TMessageBoxAnswers boxes(true, true);
        // Prepared before the click on the file button, which does not return until the file
        // dialog is closed.
        AnswerNextModal([&file](QWidget* modal) {
            auto* files = qobject_cast<QFileDialog*>(modal);
            ASSERT_TRUE(files) << modal->metaObject()->className();
            files->selectFile(file);
            // accept is protected in QFileDialog but public in QDialog. The call is virtual, so
            // the file dialog's own version still runs, with its handling of the selected file.
            static_cast<QDialog*>(files)->accept();
        });
        wizard->bCertFileName->click();
        EXPECT_THAT(boxes.texts, IsEmpty());
        EXPECT_EQ(wizard->edCertFileName->text(), file);
        EXPECT_TRUE(wizard->bNext->isEnabled());
        wizard->bNext->click();
        EXPECT_EQ(wizard->result(), QDialog::Accepted);
        TCertificate entry;
        wizard->Collect(entry);
        // The field holds Unicode text and the entry holds UTF-8 bytes, so the expected path is
        // converted first. A conversion through a narrower character set would lose letters and
        // fail here.
        EXPECT_EQ(entry.CertFile, file.toUtf8().toStdString());
    }
}

TEST_F(VpnCertWizardTest, NextIsOfferedWhenThePageIsComplete)
{
    // The wizard from SetUp still has an empty name, so the first page is incomplete.
    EXPECT_FALSE(wizard->bNext->isEnabled());
    struct Case {
        const char* what;
        TVPNCertKind kind;
        std::vector<std::pair<QLineEdit* TVPNCertificateWizard::*, QString>> edits;
        bool next;
    };
    // Optional and required fields side by side: a key may be left out, but one that is named must
    // exist; an authority needs no revocation list; a container needs its password as well as its
    // file.
    const Case cases[] = {
        {"a certificate without key", TVPNCertKind::ckPrivateKey,
         {{&TVPNCertificateWizard::edCertFileName, Shown("user.pem")}}, true},
        {"a key file that does not exist", TVPNCertKind::ckPrivateKey,
         {{&TVPNCertificateWizard::edCertFileName, Shown("user.pem")},
          {&TVPNCertificateWizard::edPrivKeyFileName, Shown("absent.key")}},
         false},
        {"no peer file", TVPNCertKind::ckPeer, {}, false},
        {"an authority without list", TVPNCertKind::ckCA, {{&TVPNCertificateWizard::edCACertFileName, Shown("ca.pem")}},
         true},
        {"a container without password", TVPNCertKind::ckPKCS12,
         {{&TVPNCertificateWizard::edPKCS12FileName, Shown("bundle.p12")}}, false},
        {"a container with its password", TVPNCertKind::ckPKCS12,
         {{&TVPNCertificateWizard::edPKCS12FileName, Shown("bundle.p12")},
          {&TVPNCertificateWizard::edPKCS12Password, "right pass"}},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new wizard for each case, so that no field filled by an earlier one can make a page
        // look complete.
        wizard = std::make_unique<TVPNCertificateWizard>();
        wizard->show();
        ToProperties(c.kind);
        // Setting the text by program is enough to update Next, so the button must follow changes
        // of the text and not just keystrokes.
        for (const auto& [edit, text] : c.edits)
            ((*wizard).*edit)->setText(text);
        EXPECT_EQ(wizard->bNext->isEnabled(), c.next);
    }
}

TEST_F(VpnCertWizardTest, RefusedCharactersCannotBeTyped)
{
    // Real key events, one per character, pass through the filter. Of the 13 typed, the space, the
    // exclamation mark, both brackets, the at sign and the quote are dropped, which leaves 7
    // letters.
    QTest::keyClicks(wizard->edCertName, "a b!c(d)e@f\"g");
    EXPECT_EQ(wizard->edCertName->text().toStdString(), "abcdefg");
    EXPECT_TRUE(wizard->bNext->isEnabled());
    // Pasted text is not filtered.
    wizard->edCertName->setText("x y");
    EXPECT_EQ(wizard->edCertName->text().toStdString(), "x y");
}

TEST_F(VpnCertWizardTest, ATakenNameSendsBackToTheFirstPage)
{
    // The test returns true for a name that is free. It refuses "gw", the name ToProperties types,
    // and accepts others.
    wizard->NameTest = [](const std::string& name) { return name != "gw"; };
    ToProperties(TVPNCertKind::ckCA);
    wizard->edComment->setText("head office");
    wizard->edCACertFileName->setText(Shown("ca.pem"));
    wizard->edCACRLFileName->setText(Shown("ca.crl"));
    {
        TMessageBoxAnswers boxes;
        // The name passes the first page and is tested when the last page is completed, so the
        // message appears here and not earlier.
        wizard->bNext->click();
        EXPECT_THAT(boxes.texts, ElementsAre(QString("The name \"gw\" already exists.")));
    }
    EXPECT_EQ(wizard->PageIndex(), 0);
    // The dialog has not finished: result is still 0, and the wizard can be used further.
    EXPECT_EQ(wizard->result(), 0);
    wizard->edCertName->setText("Corp CA");
    // Three clicks go through name, kind and properties again. Kind, comment and files are not
    // entered a second time, so the checks below also show that going back kept them.
    wizard->bNext->click();
    wizard->bNext->click();
    wizard->bNext->click();
    EXPECT_EQ(wizard->result(), QDialog::Accepted);
    TCertificate entry;
    wizard->Collect(entry);
    EXPECT_EQ(entry.DisplayName, "Corp CA");
    // The internal name is the displayed one with the space turned into an underscore.
    EXPECT_EQ(entry.InternalName, "Corp_CA");
    EXPECT_EQ(entry.Comment, "head office");
    EXPECT_EQ(entry.CertKind, TVPNCertKind::ckCA);
    EXPECT_EQ(entry.CertFile, File("ca.pem"));
    EXPECT_EQ(entry.SecondFile, File("ca.crl"));
    if (const char* folder = std::getenv("VPN_PICTURES")) {
        // The picture uses a second wizard, as the first has been accepted. The block runs only
        // when VPN_PICTURES names a folder.
        auto shown = std::make_unique<TVPNCertificateWizard>();
        shown->show();
        shown->edCertName->setText("Corp CA");
        shown->bNext->click();
        shown->rgCertType->button(2)->click();
        shown->bNext->click();
        shown->edCACertFileName->setText(Shown("ca.pem"));
        QApplication::processEvents();
        ASSERT_TRUE(shown->grab().save(QDir(folder).filePath("vpn-certificate-wizard.png"), "PNG"));
    }
}

} // namespace
} // namespace vpntest

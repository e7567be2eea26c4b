// The service's configuration dialog on a link to the service emulator.

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "logdesk/reports/fConfService.h"

#include "logdesk/reports/ConfigurationServerReport.h"
#include "logdesk/reports/DeliveryPages.h"
#include "logdesk/reports/tests/ServiceDialogFixture.h"

#include "logdesk/data/LogdeskAddressBook.h"
#include "logdesk/data/tests/ModalAnswers.h"
#include "logdesk/views/tests/ViewShots.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <algorithm>

namespace {

// Fixture for the dialog tests: SetUp() fills an address book with three databases and Show()
// builds the dialog on the link. A test adjusts config_ first, then calls Open(), then Show(),
// because Show() reads the link's configuration document and database error. The pick from the
// address book is simulated through chosen_.
class ConfServiceTest : public ServiceDialogFixture {
protected:
    void SetUp() override
    {
        ServiceDialogFixture::SetUp();
        // Each entry stands for one outcome of a choice: a remote address with login logdesk is
        // taken, the login root is refused, and a loopback address can bring a warning.
        AddDatabase("db-central", "192.0.2.10", "logdesk", "Db-pass-7");
        AddDatabase("db-root", "192.0.2.11", "root", "Root-pass-1");
        AddDatabase("db-local", "127.0.0.1", "logdesk", "Local-pass-2");
    }

    void AddDatabase(const char* name, const char* address, const char* login, const char* password)
    {
        TABItem* entry = book_.AddItem(acDatabase);
        entry->SetText(abfName, name);
        entry->SetText(abfAddress, address);
        entry->SetText(abfLogin, login);
        entry->SetText(abfPassword, password);
    }

    // The dialog shown on the link; the address book's choice is chosen_.
    std::unique_ptr<TforConfService> Show()
    {
        auto dialog = std::make_unique<TforConfService>();
        dialog->Setup(settings_, Link().ConfigurationDocument(), Link(), book_, Link().DatabaseError());
        // The lambda reads chosen_ at the moment of the click, so a test can change the answer
        // between clicks without building a new dialog. It captures this, so the dialog must not
        // outlive the fixture.
        dialog->ChooseDatabaseEntry = [this] { return chosen_; };
        dialog->show();
        return dialog;
    }

    // Key events make the line edit emit textEdited() as a user's typing does; setText() would
    // emit only textChanged().
    static void Type(QLineEdit* edit, const QString& text)
    {
        edit->clear();
        QTest::keyClicks(edit, text);
    }

    // documents_ belongs to the base class and is therefore built before book_, which needs its
    // path here.
    TLogdeskAddressBook book_{QStringToPath(documents_.path() + "/book.ckp")};
    std::string chosen_;
};

// One dialog is taken from display to upload, and the steps build on each other: file delivery
// becomes mail delivery, the loopback database becomes db-central, and the checks after OK expect
// both changes together with the values left alone.
TEST_F(ConfServiceTest, ShowsTheServicesValuesFollowsItsActivityAndOkWritesTheChanges)
{
    config_.activity = {"2026/12/28 03:00:01 Report 1 generated", "2026/12/28 03:00:02 Mail sent to admin"};
    Open();
    auto dialog = Show();
    TDeliveryPages& pages = *dialog->pcMethodeSending;
    EXPECT_EQ(dialog->rgHowToSend->ItemIndex(), 0);
    EXPECT_EQ(pages.currentWidget(), pages.tsFile);
    EXPECT_EQ(pages.edDirectory->text(), "result");
    EXPECT_EQ(pages.edSmtpServer->text(), "mail.example.test");
    // The server's name is filled in although delivery goes to a file; the field is only locked,
    // and choosing mail below unlocks it.
    EXPECT_FALSE(pages.edSmtpServer->isEnabled());
    EXPECT_FALSE(pages.bReportDir->isHidden());
    EXPECT_EQ(pages.edDirectory->width(), 250);
    EXPECT_TRUE(dialog->cbCreateMasterIndex->isChecked());
    EXPECT_EQ(dialog->aobARBDD->text(), "127.0.0.1");
    EXPECT_EQ(dialog->labARServer->text(), "127.0.0.1");
    EXPECT_EQ(dialog->memBDDFw->toPlainText(), "fw-paris\nfw-lyon\nfw-nantes");
    // The placeholder stands until the service's answer is handled, which happens while RunUntil()
    // waits.
    EXPECT_EQ(dialog->memActivity->toPlainText(), "Loading ...");

    ASSERT_TRUE(RunUntil([&] { return dialog->memActivity->toPlainText().contains("Mail sent to admin"); }, 8000));
    EXPECT_TRUE(dialog->memActivity->toPlainText().startsWith("2026/12/28 03:00:01 Report 1 generated"));
    EXPECT_FALSE(Received("GETACTIVITY").empty());
    EXPECT_FALSE(Received("STATE").empty());
    EXPECT_EQ(dialog->timShowActivity->interval(), TforConfService::kTickMs);
    SaveShot(dialog.get(), "conf-service-activity.png");
    dialog->SelectRubric(2);
    SaveShot(dialog.get(), "conf-service-database.png");
    dialog->SelectRubric(1);

    // By mail: OK follows the test-mail button, an invalid recipient is marked.
    dialog->findChild<QRadioButton*>("rgHowToSend1")->click();
    EXPECT_EQ(pages.currentWidget(), pages.tsSmtp);
    EXPECT_TRUE(pages.edSmtpServer->isEnabled());
    Type(pages.edSendTo, "admin@corp");
    EXPECT_TRUE(pages.imSendToInvalid->isVisibleTo(dialog.get()));
    EXPECT_FALSE(pages.butTryMail->isEnabled());
    EXPECT_FALSE(dialog->bOK->isEnabled());
    Type(pages.edSendTo, "ops@corp.example");
    EXPECT_FALSE(pages.imSendToInvalid->isVisibleTo(dialog.get()));
    EXPECT_TRUE(pages.butTryMail->isEnabled());
    EXPECT_TRUE(dialog->bOK->isEnabled());
    pages.cbSmtpSendAsArchive->setChecked(true);
    SaveShot(dialog.get(), "conf-service-configuration.png");

    chosen_ = "db-central";
    dialog->aobARBDD->click();
    EXPECT_EQ(dialog->aobARBDD->text(), "db-central");
    EXPECT_TRUE(dialog->memBDDFw->toPlainText().isEmpty());
    EXPECT_FALSE(dialog->memBDDFw->isEnabled());

    dialog->bOK->click();
    EXPECT_FALSE(dialog->timShowActivity->isActive());
    ASSERT_TRUE(Link().UploadDatas());
    ASSERT_TRUE(RunUntil([&] {
        // Taking one copy keeps begin() and end() on the same vector, whatever documents()
        // returns.
        const auto lines = emulator_->documents().configuration;
        return std::find(lines.begin(), lines.end(), "HowToSend=1") != lines.end();
    }));
    const std::vector<std::string> uploaded = emulator_->documents().configuration;
    // FWList still holds the three firewalls although the dialog emptied its memo: choosing
    // another database clears the display, not the stored list.
    for (const char* line : {"IpDatabase=192.0.2.10", "AddressToSend=ops@corp.example", "SendAsArchive=1",
                             "ShowMasterIndex=1", "StoreDirectory=result", "FWList=fw-paris,fw-lyon,fw-nantes"})
        EXPECT_NE(std::find(uploaded.begin(), uploaded.end(), line), uploaded.end()) << line;
    // The password must not appear in clear text within any uploaded line; reading the document
    // back through TConfigurationServerReport must still give it.
    for (const std::string& line : uploaded)
        EXPECT_EQ(line.find("Db-pass-7"), std::string::npos) << line;
    TConfigurationServerReport readBack(Link().ConfigurationDocument());
    readBack.Load();
    EXPECT_EQ(readBack.DatabasePassword(), "Db-pass-7");
}

TEST_F(ConfServiceTest, AnEmptyConfigurationShowsTheDefaults)
{
    config_.documents.configuration = {};
    Open();
    auto dialog = Show();
    EXPECT_EQ(dialog->rgHowToSend->ItemIndex(), 0);
    EXPECT_TRUE(dialog->cbCreateMasterIndex->isChecked());
    EXPECT_EQ(dialog->aobARBDD->text(), "127.0.0.1");
    EXPECT_EQ(dialog->memBDDFw->toPlainText(),
              "There is a problem with the database. It cannot be reached.\n"
              "You don't have any firewall in database, please collect before.");
    // Nothing read, nothing changed: the stored default password stays as it was.
    dialog->bOK->click();
    EXPECT_EQ(Link().ConfigurationDocument().ReadString("Configuration", "PassDatabase", ""),
              TConfigurationServerReport::kDefaultPassDatabase);
    // The empty default tells a written "0" from a missing key, so this shows that OK stored the
    // delivery kind even though the configuration started empty.
    EXPECT_EQ(Link().ConfigurationDocument().ReadString("Configuration", "HowToSend", ""), "0");
}

TEST_F(ConfServiceTest, DatabaseChoicesOfARemoteService)
{
    Open();
    // Must come before Show(), since Setup() is given these settings and the server label shows
    // this address.
    settings_.Write(TLogdeskText::SrvAutoReport, "192.0.2.50");   // the service seen from elsewhere
    auto dialog = Show();
    EXPECT_TRUE(dialog->pcMethodeSending->bReportDir->isHidden());
    EXPECT_EQ(dialog->pcMethodeSending->edDirectory->width(), 280);
    EXPECT_EQ(dialog->labARServer->text(), "192.0.2.50");
    struct Case {
        const char* entry;
        QStringList shown;
        QString button;
    };
    const Case cases[] = {
        {"db-root", {"Please choose an entry with Login logdesk"}, "127.0.0.1"},
        {"", {}, "127.0.0.1"},
        {"db-local",
         {"If you mean database is on Autoreport server, please enter this server IP, not loopback."},
         "db-local"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        chosen_ = c.entry;
        // An empty list in the case means that no message box may appear at all.
        EXPECT_EQ(TextsOfBoxesShownBy([&] { dialog->aobARBDD->click(); }), c.shown);
        EXPECT_EQ(dialog->aobARBDD->text(), c.button);
        EXPECT_TRUE(dialog->memBDDFw->isEnabled());   // the database address did not change
    }
}

TEST_F(ConfServiceTest, CancelledAfterADatabaseChoiceTheDocumentStaysAsItWas)
{
    Open();
    // A copy taken before the dialog exists, so that any line written by the choice, the radio
    // button or Cancel would show up as a difference.
    const TStringList before = Link().ConfigurationDocument().Lines();
    auto dialog = Show();
    chosen_ = "db-central";
    dialog->aobARBDD->click();
    dialog->findChild<QRadioButton*>("rgHowToSend2")->click();
    dialog->bCancel->click();
    EXPECT_EQ(Link().ConfigurationDocument().Lines(), before);
}

} // namespace

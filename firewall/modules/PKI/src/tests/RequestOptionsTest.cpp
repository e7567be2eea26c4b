// The request options on an emulated appliance: the login format and the
// automatic signature stored on Send, the format's example and typed
// characters, the mail switches following the appliance's SENDMAIL state,
// each template read, edited and sent back as its lines, a change offered
// to be sent before another template is shown, and the mail service of
// newer command sets. With PKI_PICTURES set, the pages are saved there
// (scripts/render.sh request-options).

#include "firewall/modules/PKI/src/FCertReqOpt.h"
#include "firewall/modules/src/tests/SessionHarness.h"

#include "commonlib/MessageTable.h"
#include "commonlib/ZelConfig.h"
#include "compo/tests/MessageBoxAnswers.h"
#include "compo/tests/TestApp.h"

#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

using Lines = std::vector<std::string>;

// Expected texts are looked up by number, so rewording a message in the table needs no change in
// the tests.
std::string Msg(int number)
{
    return GlobalTranslationContainer().GetMessage(number);
}

// The first line of a template is the mail's subject and the others its body. One mail switch is
// on and the other off, so that switching can be tested in both directions.
constexpr const char* kPki = R"([ca]
initialized=1
[sendmail]
ca=on
user=off
[template app_cert_req]
line=Your certificate request is approved
line=Hello $FirstName,
line=your certificate waits for you at $URL.
[template rej_cert_req]
line=Your certificate request is refused
line=Hello $FirstName, please ask your administrator.
)";

// OpenForm writes the appliance's state to a folder, connects and shows the form. What the form
// did is then checked in two ways: through the lines received and, for templates, whose content is
// not part of those lines, through the state the emulator saves.
class RequestOptionsTest : public sessiontest::ApplianceSessionTest {
protected:
    void OpenForm(int version, int mode, const std::vector<std::string>& rights = {}, const std::string& pki = kPki)
    {
        TestApp();
        stateFolder = std::make_unique<QTemporaryDir>();
        QFile file(stateFolder->filePath("pki.txt"));
        // Opened without text translation, so the bytes reach the appliance exactly as given; the
        // test with Windows-1252 text needs this.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(pki.data(), qint64(pki.size()));
        file.close();
        StartAppliance([&](appliance::Config& c) {
            c.commandVersion = version;
            c.state = stateFolder->path().toStdString();
            c.users = {appliance::User("admin", "admin", rights)};
        });
        // Modification and PKI rights asked together.
        session->RequestedLevel = 0x81;
        ASSERT_TRUE(session->Connect()) << Trace();
        TPKIProperties properties;
        // The form is simply told that an authority exists; it is not read from the appliance
        // first.
        properties.Initialized = true;
        form = std::make_unique<TforCertRequestOptions>(session.get(), mode, properties);
        form->show();
        sessiontest::RunEvents(20);
        // Taken after the form has loaded, so that its own reading commands do not count as sent
        // by the test.
        mark = Received().size();
    }
    void TearDown() override
    {
        // The form holds the session's raw pointer it was given, so it is destroyed before the
        // base class tears down. Looping tests run this once per case, and a repeat finds the
        // pointer empty.
        form.reset();
        ApplianceSessionTest::TearDown();
    }
    Lines Sent() { return ReceivedSince(mark); }
    // The lines of a template as the appliance keeps them.
    Lines StoredTemplate(const std::string& word)
    {
        QTemporaryDir folder;
        std::string error;
        // Saving into a fresh folder gives the appliance's present state, independent of the files
        // it was started from.
        EXPECT_TRUE(emulator->saveState(folder.path().toStdString(), &error)) << error;
        QFile file(QDir(folder.path()).filePath("pki.txt"));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        Lines lines;
        bool inside = false;
        // A line starting with a bracket opens a section and decides whether the following lines
        // belong to the wanted one. Template text cannot be taken for a section, because it is
        // stored behind "line=", the five characters cut off here.
        for (const QByteArray& line : file.readAll().split('\n')) {
            if (line.startsWith('['))
                inside = line == QByteArray::fromStdString("[template " + word + "]");
            else if (inside && line.startsWith("line="))
                lines.push_back(line.mid(5).toStdString());
        }
        return lines;
    }
    static void Picture(QWidget* widget, const char* name)
    {
        if (const char* folder = std::getenv("PKI_PICTURES")) {
            sessiontest::RunEvents(20);
            ASSERT_TRUE(widget->grab().save(QDir(folder).filePath(name), "PNG"));
        }
    }
    // Returns the texts of the boxes shown during the click; an empty result means that the click
    // asked and reported nothing.
    std::vector<QString> Click(QPushButton* button, bool yes = true)
    {
        TMessageBoxAnswers answers(yes);
        button->click();
        return answers.texts;
    }

    std::unique_ptr<TforCertRequestOptions> form;
    size_t mark = 0;
};

TEST_F(RequestOptionsTest, TheLoginFormatAndAutomaticSignatureAreStoredOnSend)
{
    OpenForm(5, 1);
    // In the format, %f1 gives the first letter of the first name and %l the whole last name,
    // hence jsmith.
    EXPECT_EQ(form->edLoginFormat->text(), "%f1%l");
    EXPECT_EQ(form->panExample->text(), "jsmith");
    EXPECT_TRUE(form->cbAutoApprovePKI->isVisible());
    EXPECT_FALSE(form->gbCertificateMails->isVisible());
    Picture(form.get(), "request-options.png");
    form->edLoginFormat->clear();
    // Typed as keys because the replacement of characters happens on typing: the at sign becomes
    // an underscore, while the percent signs, needed for the format, stay.
    QTest::keyClicks(form->edLoginFormat, "%F.%l3@x");
    EXPECT_EQ(form->edLoginFormat->text(), "%F.%l3_x") << "% kept, what a login cannot hold replaced";
    form->edLoginFormat->setText("%F.%l3");
    // A capital letter in the format gives capitals, and a number cuts the name: %F becomes JOHN
    // and %l3 becomes smi, with the dot kept between them.
    EXPECT_EQ(form->panExample->text(), "JOHN.smi");
    form->cbAutoApprovePKI->setChecked(true);
    EXPECT_TRUE(Click(form->bOK).empty());
    EXPECT_EQ(form->result(), QDialog::Accepted);
    // Read through a new configuration object, which shows that the values were stored and not
    // just kept in the form.
    EXPECT_EQ(TTavrikConfiguration().GetUserUIDFormat(), "%F.%l3");
    EXPECT_TRUE(TTavrikConfiguration().GetAutoSignCARequest());
}

TEST_F(RequestOptionsTest, MailSwitchesFollowTheAppliance)
{
    struct Case {
        int mode;
        // Pointers to members let one loop body work on a different button and label for each
        // mode.
        QPushButton* TforCertRequestOptions::*button;
        QLabel* TforCertRequestOptions::*state;
        int question;
        std::string line;
        int after;
    };
    // Certificate mails start on, so the click asks to switch them off; user mails start off and
    // are switched on.
    const Case cases[] = {
        {0, &TforCertRequestOptions::bSendmailCertificate, &TforCertRequestOptions::labCertificateState, 824,
         "CA REQUEST SENDMAIL off", 826},
        {1, &TforCertRequestOptions::bSendmailLDAP, &TforCertRequestOptions::labLDAPState, 823,
         "USER REQUEST SENDMAIL on", 825},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        OpenForm(5, c.mode);
        const std::vector<QString> asked = Click((*form).*c.button);
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].toStdString(), Msg(c.question));
        const Lines sent = Sent();
        ASSERT_FALSE(sent.empty());
        // Just the first line is compared, since the form reads the state back after switching.
        EXPECT_EQ(sent.front(), c.line);
        EXPECT_EQ((((*form).*c.state)->text()).toStdString(), Msg(c.after)) << "the state read back";
        TearDown();
    }
}

TEST_F(RequestOptionsTest, TemplatesAreReadEditedAndSentBack)
{
    OpenForm(5, 0);
    EXPECT_TRUE(form->pcOptions->isTabVisible(form->pcOptions->indexOf(form->tsMailFormat)));
    // The appliance starts with user=off, so the templates of those mails cannot be chosen.
    EXPECT_FALSE(form->obMailType->item(0)->flags() & Qt::ItemIsEnabled) << "the user request mails are off";
    form->ChooseTemplate(2);
    EXPECT_EQ(form->eSubject->text(), "Your certificate request is approved");
    EXPECT_EQ(form->mMailContent->toPlainText(), "Hello $FirstName,\nyour certificate waits for you at $URL.");
    EXPECT_TRUE(form->mMailContent->isEnabled());
    form->pcOptions->setCurrentWidget(form->tsMailFormat);
    Picture(form.get(), "request-options-mail.png");
    // Taken before any edit, as the reference for what must come back after a change that was
    // undone.
    const Lines original = StoredTemplate("app_cert_req");

    // Changed and changed back: the same lines go back.
    form->eSubject->setText("Approved");
    // The text is the same as at the start but the template still counts as changed, so choosing
    // another one asks whether to send it.
    form->eSubject->setText("Your certificate request is approved");
    {
        // The block ends this set of answers before the next one, which answers No, is set up.
        TMessageBoxAnswers answers(true);
        form->ChooseTemplate(3);
        ASSERT_EQ(answers.texts.size(), 1u);
        EXPECT_EQ(answers.texts[0].toStdString(), Msg(844));
    }
    EXPECT_EQ(StoredTemplate("app_cert_req"), original);

    // A change answered No is dropped; one sent by Send goes as subject and body.
    form->mMailContent->moveCursor(QTextCursor::End);
    // The template now shown is the refusal, so the token is added to its body, at the end where
    // the cursor was put.
    form->InsertToken("Date");
    {
        TMessageBoxAnswers answers(false);
        form->ChooseTemplate(2);
    }
    EXPECT_EQ(StoredTemplate("rej_cert_req"),
              (Lines{"Your certificate request is refused", "Hello $FirstName, please ask your administrator."}));
    form->eSubject->setText("Request approved on $Date");
    // Discards the earlier upload, so that the comparison below sees the one made by Send alone.
    Sent();
    EXPECT_TRUE(Click(form->bOK).empty());
    EXPECT_EQ(Sent(), (Lines{"CONFIG UPLOAD app_cert_req"}));
    // The new subject is stored as the first line and the body is split again into one line per
    // row of text.
    EXPECT_EQ(StoredTemplate("app_cert_req"),
              (Lines{"Request approved on $Date", "Hello $FirstName,", "your certificate waits for you at $URL."}));
}

TEST_F(RequestOptionsTest, WesternTextOfATemplateIsShownAndSentBackUnchanged)
{
    // The appliance's text is Windows-1252: byte E9 is "é", byte 80 is "€".
    std::string pki = kPki;
    // A hexadecimal escape in C++ takes in all hexadecimal digits after it. Here each is followed
    // by a blank, a comma or the letter l, which end it; a letter from a to f would become part of
    // the number.
    const std::pair<const char*, const char*> stored[] = {
        {"line=Your certificate request is approved\n", "line=Caf\xE9 \x80 approved\n"},
        {"line=Hello $FirstName,\n", "line=H\xE9llo $FirstName \x80,\n"},
    };
    // The search text must occur in kPki exactly: otherwise find returns npos and replace throws.
    for (const auto& [was, now] : stored)
        pki.replace(pki.find(was), std::strlen(was), now);
    OpenForm(5, 0, {}, pki);
    form->ChooseTemplate(2);
    // The shown texts are copied into the array at this point, before the subject is edited below,
    // so they are what the form made of the appliance's bytes.
    const struct Case {
        QString shown;
        QString expected;
    } cases[] = {
        {form->eSubject->text(), QStringLiteral(u"Caf\u00E9 \u20AC approved")},
        {form->mMailContent->toPlainText().section('\n', 0, 0), QStringLiteral(u"H\u00E9llo $FirstName \u20AC,")},
    };
    // Changed and changed back: the same text goes back, in the UTF-8 the
    // session uploads in.
    form->eSubject->setText("Approved");
    form->eSubject->setText(cases[0].expected);
    EXPECT_TRUE(Click(form->bOK).empty());
    const Lines kept = StoredTemplate("app_cert_req");
    // The loop below indexes this list, so its size must be right first: the subject and two body
    // lines.
    ASSERT_EQ(kept.size(), 3u);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].expected.toStdString());
        EXPECT_EQ(cases[i].shown, cases[i].expected);
        // Case 0 is the subject and case 1 the first body line, the same places as in the stored
        // template. The accented letter, one byte when read, comes back as the two bytes C3 A9.
        EXPECT_EQ(kept[i], cases[i].expected.toUtf8().toStdString());
    }
}

TEST_F(RequestOptionsTest, NewerCommandSetsLeaveTheMailsToTheMailServer)
{
    // Version 6 is the one difference from the other tests, which open the form with 5 and there
    // find the mail format page.
    OpenForm(6, 0);
    EXPECT_FALSE(form->pcOptions->isTabVisible(form->pcOptions->indexOf(form->tsMailFormat)));
    // isHidden asks whether the button itself was hidden, so the answer does not depend on which
    // page is in front.
    EXPECT_FALSE(form->bMailServerSetup->isHidden());
    EXPECT_TRUE(form->bSendmailCertificate->isEnabled());
    form->pcOptions->setCurrentWidget(form->tsMailService);
    Picture(form.get(), "request-options-service.png");
}

TEST_F(RequestOptionsTest, WithoutThePkiRightNothingIsSent)
{
    // Modification is granted but PKI is not, so the form still opens and its controls must be
    // disabled.
    OpenForm(5, 0, {"modify", "base"});
    EXPECT_FALSE(form->bOK->isEnabled());
    EXPECT_FALSE(form->bSendmailCertificate->isEnabled());
    EXPECT_FALSE(form->cbAutoApprovePKI->isEnabled());
}

} // namespace

// The request lists on an emulated appliance: certificate requests signed
// and removed in both command forms with one pass phrase prompt per
// sending (a cancelled prompt skipping its row, an empty pass phrase
// refused), user requests approved with a proposed login and the automatic
// signature, the marks, the rows an answer gives, the directory's password
// warning and a request's details. With PKI_PICTURES set, the windows are
// saved there (scripts/render.sh pki).

#include "firewall/modules/PKI/src/FCertReq.h"
#include "firewall/modules/PKI/src/FCertReqModify.h"
#include "firewall/modules/PKI/src/tests/PKIWindowsTest.h"

#include "commonlib/ZelConfig.h"
#include "compo/ZelInputQuery.h"

#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTreeWidget>
#include <QtTest/QTest>

#include <deque>
#include <memory>
#include <optional>

namespace {

using pkitest::Lines;
using pkitest::Msg;

// Kept out of name order so that the list's sorting shows. One request has an empty cn and must
// not be listed; another has no date at all.
constexpr const char* kRequests = R"([request carol@corp]
cn=Carol Cruz
ou=Sales
date=46025.5
[request alice@corp]
cn=Alice Archer
ou=IT
date=46023.5
[request nobody@corp]
cn=
[request bob@corp]
cn=Bob Baker
ou=IT
date=46024.5
[request dora@corp]
cn=Dora Durand
)";

// Answers the pass phrase prompts in order (none: Cancel) and every message box with OK.
struct TPrompts {
    // Starts waiting at once, so the object has to exist before the click that opens the first
    // prompt. In the initialiser the inner name is the parameter, which is moved into the member
    // of the same name.
    explicit TPrompts(std::deque<std::optional<std::string>> answers) : answers(std::move(answers)) { Arm(); }
    // A timer is still waiting after the last window, and its callback holds this object's
    // address, so it is deleted here. If the timer is already gone the QPointer is null, and
    // deleting null does nothing.
    ~TPrompts() { delete pending.data(); }
    // AnswerNextModal serves one window, so the callback calls Arm again each time to be ready for
    // the next.
    void Arm()
    {
        pending = AnswerNextModal([this](QWidget* modal) {
            if (auto* box = dynamic_cast<TForZelMessageDlg*>(modal)) {
                boxes.push_back(box->LabMessage->toPlainText());
                // Armed before the click, because the click may lead to another modal window
                // before it returns, and nobody would answer that one.
                Arm();
                box->BitOk->click();
                return;
            }
            auto* prompt = dynamic_cast<TdlgInputQuery*>(modal);
            // A modal window of any other kind fails the test here.
            ASSERT_NE(prompt, nullptr);
            ++prompts;
            EXPECT_EQ(prompt->windowTitle().toStdString(), Msg(817));
            EXPECT_EQ(prompt->edValue->echoMode(), QLineEdit::Password);
            std::optional<std::string> answer;
            // An exhausted list and an explicit nullopt both leave the answer empty, which cancels
            // the prompt.
            if (!answers.empty()) {
                answer = answers.front();
                answers.pop_front();
            }
            // Comes before the prompt is closed for the same reason as with the boxes: an empty
            // entry brings up a message box that needs an answer while btOKClick is still running.
            Arm();
            if (!answer) {
                prompt->reject();
                return;
            }
            prompt->edValue->setText(QString::fromStdString(*answer));
            prompt->btOKClick();
        });
    }
    std::deque<std::optional<std::string>> answers;
    int prompts = 0;
    std::vector<QString> boxes;
    // A QPointer becomes null by itself when the timer is deleted elsewhere, which the destructor
    // counts on.
    QPointer<QTimer> pending;
};

// Tests open a list, mark rows, press Send and compare the received lines. Mode 0 shows
// certificate requests and mode 1 user requests; rows are addressed by their place in the
// displayed order, so sorting the list changes which request a row number means.
class RequestListTest : public pkitest::PKIWindowTest {
protected:
    // By default the requests are appended to the authority's section, so that both end up in the
    // one pki.txt.
    void OpenList(int version, int mode, const std::string& pki = std::string(pkitest::kAuthority) + kRequests,
                  const std::string& ldap = pkitest::kInternalDirectory, const std::vector<std::string>& rights = {})
    {
        Open(version, pki, rights, ldap);
        list = std::make_unique<TforCertRequestList>(session.get(), mode);
        // InitList returns false when there is nothing it can show, in which case neither the mode
        // nor the window is set up.
        ASSERT_TRUE(list->InitList());
        list->SetMode(mode);
        list->show();
        Settle();
        // Drops the commands sent while the list was loading from what the test will compare.
        Sent();
    }
    void TearDown() override
    {
        // The list was built on the session's raw pointer, so it goes before the base class tears
        // down. Safe to repeat: looping tests call this once per case and gtest calls it again.
        list.reset();
        PKIWindowTest::TearDown();
    }
    // Reads the rows in the order shown, so comparing the result checks the sorting as well as the
    // texts.
    Lines Column(int column) const
    {
        Lines texts;
        for (int i = 0; i < list->RowCount(); ++i)
            texts.push_back(list->Row(i)->text(column).toStdString());
        return texts;
    }
    // MarkSelected acts on the whole selection, so the old one is cleared first; otherwise rows
    // selected earlier would be marked too.
    void Mark(int row, TRequestStatus status)
    {
        list->dxtList->clearSelection();
        list->Row(row)->setSelected(true);
        list->MarkSelected(status);
    }
    // Send with the pass phrase prompts answered in order; the prompts shown.
    int Send(std::deque<std::optional<std::string>> answers)
    {
        // Lives until after Settle, so that windows opened by events still queued after the click
        // are answered too.
        TPrompts prompts(std::move(answers));
        list->bOK->click();
        Settle();
        return prompts.prompts;
    }

    std::unique_ptr<TforCertRequestList> list;
};

TEST_F(RequestListTest, CertificateRequestsAreSignedAndRemovedInBothCommandForms)
{
    struct Case {
        int version;
        const char* alice;
        const char* carol;
    };
    // Version 1 takes the address and the pass phrase by position, version 9 by the names mail and
    // password. Removing a request has the same form in both.
    const Case cases[] = {
        {1, R"(CA REQUEST SIGN "alice@corp" "Corp-CA-pass")", R"(CA REQUEST SIGN "carol@corp" "Corp-CA-pass")"},
        {9, R"(CA REQUEST SIGN mail="alice@corp" password="Corp-CA-pass")",
         R"(CA REQUEST SIGN mail="carol@corp" password="Corp-CA-pass")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        OpenList(c.version, 0);
        // The stored order is Carol, Alice, the nameless one, Bob, Dora; four rows remain, which
        // is also what the item count says.
        EXPECT_EQ(Column(TforCertRequestList::colReqUserCN), (Lines{"Alice Archer", "Bob Baker", "Carol Cruz", "Dora Durand"}))
            << "sorted by name, a request without name left out";
        EXPECT_EQ(Column(TforCertRequestList::colReqUserEMail), (Lines{"alice@corp", "bob@corp", "carol@corp", "dora@corp"}));
        EXPECT_TRUE(list->dxtList->isColumnHidden(TforCertRequestList::colReqDate));
        EXPECT_EQ(list->stItemCount->text(), "4 item(s)");
        // Rows 0 and 2 are approved and row 1 refused; row 3 stays unmarked, so no command may be
        // sent for it.
        Mark(0, rsApprove);
        Mark(1, rsDisapprove);
        Mark(2, rsApprove);
        Picture(list.get(), "pki-certificate-requests.png");
        EXPECT_EQ(Send({pkitest::kPassphrase}), 1) << "one prompt for the sending";
        // The lines follow the order of the rows, with the removal between the two signatures. The
        // pass phrase given once serves both.
        EXPECT_EQ(Only(Sent(), "CA REQUEST"), (Lines{c.alice, R"(CA REQUEST REMOVE "bob@corp")", c.carol}));
        EXPECT_EQ(list->result(), QDialog::Accepted);
        TearDown();
    }
}

TEST_F(RequestListTest, ACancelledPromptSkipsItsRowAndAnEmptyPassphraseIsRefused)
{
    OpenList(9, 0);
    Mark(0, rsApprove);
    Mark(2, rsApprove);
    // The first row's prompt is cancelled, so that row is not signed and the second approved row
    // has to ask for itself. Its first entry is empty and brings up message 29, its second is
    // accepted. TPrompts is used directly because Send returns the count without the boxes.
    TPrompts prompts({std::nullopt, "", "Corp-CA-pass"});
    list->bOK->click();
    Settle();
    EXPECT_EQ(prompts.prompts, 3) << "the cancelled row skipped, the empty entry asked again";
    EXPECT_EQ(prompts.boxes, std::vector<QString>{QString::fromStdString(Msg(29))});
    EXPECT_EQ(Only(Sent(), "CA REQUEST"), Lines{R"(CA REQUEST SIGN mail="carol@corp" password="Corp-CA-pass")"});
}

// Approving a user request without a login takes several commands: it is read, given a uid, then
// approved. The certificate request is signed after that if the setting is on and there is an
// authority.
TEST_F(RequestListTest, UserRequestsAreApprovedWithAProposedLoginAndSignedWhenAsked)
{
    struct Case {
        const char* what;
        bool autoSign;
        const char* pki;
        Lines sent;
        int prompts;
    };
    // The cases keep a pointer into this string, so it has to outlive the loop.
    const std::string authority = std::string(pkitest::kAuthority) + kRequests;
    // In the second case the setting is on as well, but without an authority there is nothing to
    // sign with: no signature is sent and no prompt appears.
    const Case cases[] = {
        {"automatic signature", true, authority.c_str(),
         {R"(USER REQUEST SHOW "9")", R"(USER REQUEST UPDATE id="9" token="uid" value="ddurand")",
          R"(USER REQUEST APPROVED "9")", R"(CA REQUEST SIGN mail="dora@corp" password="Corp-CA-pass")",
          R"(USER REQUEST REMOVE "7")"},
         1},
        {"no authority", true, pkitest::kNoAuthority,
         {R"(USER REQUEST SHOW "9")", R"(USER REQUEST UPDATE id="9" token="uid" value="ddurand")",
          R"(USER REQUEST APPROVED "9")", R"(USER REQUEST REMOVE "7")"},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set before the list is opened, as the setting belongs to the stored configuration and
        // not to the window.
        TTavrikConfiguration().SetAutoSignCARequest(c.autoSign);
        OpenList(9, 1, c.pki);
        EXPECT_FALSE(list->dxtList->isColumnHidden(TforCertRequestList::colReqDate)) << "from the first display on";
        EXPECT_EQ(Column(TforCertRequestList::colReqUserID), (Lines{"7", "9"}));
        EXPECT_EQ(Column(TforCertRequestList::colReqDate), (Lines{"2026-01-01 12:00", "2026-01-02 06:00"}));
        // Sorting by date and by number both put 9 first here; the dates are the later and the
        // earlier of the two shown above.
        list->dxtList->sortByColumn(TforCertRequestList::colReqDate, Qt::DescendingOrder);
        EXPECT_EQ(Column(TforCertRequestList::colReqUserID), (Lines{"9", "7"})) << "by date";
        EXPECT_EQ(list->windowTitle().toStdString(), Msg(847));
        // Approving 9 (no login) and refusing 7, as Send goes: in the list's order.
        list->dxtList->sortByColumn(TforCertRequestList::colReqUserID, Qt::DescendingOrder);
        // Row 0 is request 9 and row 1 request 7, after the descending sort. Row 1 is marked twice
        // and the last mark counts, so 7 is removed without ever being approved.
        Mark(0, rsApprove);
        Mark(1, rsApprove);
        Mark(1, rsDisapprove);
        Picture(list.get(), "pki-user-requests.png");
        EXPECT_EQ(Send({pkitest::kPassphrase}), c.prompts);
        Lines sent;
        // Only() takes a single prefix; both kinds are gathered in one pass here because their
        // order among each other is part of what is expected, the signature falling between the
        // approval and the removal.
        for (const std::string& line : Sent())
            if (line.rfind("USER REQUEST", 0) == 0 || line.rfind("CA REQUEST SIGN", 0) == 0)
                sent.push_back(line);
        EXPECT_EQ(sent, c.sent);
        TearDown();
    }
}

// Three double clicks go once round the statuses and end at the ignored one.
TEST_F(RequestListTest, ADoubleClickStepsTheStatusAndMarksFollowTheSelection)
{
    OpenList(9, 0);
    QTreeWidgetItem* row = list->Row(1);
    const QPoint centre = list->dxtList->visualItemRect(row).center();
    const TRequestStatus steps[] = {rsApprove, rsDisapprove, rsIgnore};
    for (TRequestStatus expected : steps) {
        // Sent to the viewport and not to the tree, since that is the widget in which a Qt item
        // view receives its mouse events. The point was taken from the row as laid out, so the
        // list must be shown already.
        QTest::mouseDClick(list->dxtList->viewport(), Qt::LeftButton, {}, centre);
        EXPECT_EQ(TforCertRequestList::StatusOf(row), expected);
    }
    // Every row is selected by the keyboard, so the button must mark them all and not just the row
    // clicked before.
    QTest::keyClick(list.get(), Qt::Key_A, Qt::ControlModifier);
    list->bDelete->click();
    for (int i = 0; i < list->RowCount(); ++i)
        EXPECT_EQ(TforCertRequestList::StatusOf(list->Row(i)), rsDisapprove);
}

TEST_F(RequestListTest, WithoutAuthorityNorDirectoryNoListIsShown)
{
    // The directory section is left at its empty default, so the user list lacks both of its
    // sources.
    Open(9, pkitest::kNoAuthority);
    // A local list instead of the fixture's, because OpenList demands that InitList succeeds.
    TforCertRequestList refused(session.get(), 1);
    TMessageBoxAnswers answers;
    EXPECT_FALSE(refused.InitList());
    EXPECT_EQ(answers.texts, std::vector<QString>{QString::fromStdString(Msg(838))});
}

TEST_F(RequestListTest, ADirectoryThatCannotUpdatePasswordsIsToldOf)
{
    struct Case {
        const char* method;
        bool told;
    };
    // The method written in lower case must be recognised too, and a name that merely contains
    // LDAP must not bring the warning.
    const Case cases[] = {{"RADIUS", true}, {"kerberos", true}, {"SRP_LDAP", false}, {"PLAIN", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        // The same directory as kInternalDirectory except for the method, so the method alone
        // decides the outcome.
        Open(9, pkitest::kAuthority, {},
             std::string("[directory]\nkind=internal\nState=1\no=corp\ndc=example\nMethod=") + c.method + "\n");
        TforCertRequestList users(session.get(), 1);
        TMessageBoxAnswers answers;
        // Called on its own, without InitList, so that any box seen comes from this check.
        users.WarnPasswordMethod();
        EXPECT_EQ(!answers.texts.empty(), c.told);
        TearDown();
    }
}

TEST_F(RequestListTest, DetailsShowARequestAndSendItsCorrectedLogin)
{
    OpenList(9, 1);
    TforCertRequestDetails details(session.get());
    // The second argument is the mode: 1 looks up a user request by its number, 0 a certificate
    // request by its mail address.
    ASSERT_TRUE(details.LoadRequest("9", 1));
    EXPECT_EQ(details.bOK->text(), "&Send");
    EXPECT_TRUE(details.bCancel->isVisibleTo(&details));
    const int login = details.LoginRow();
    EXPECT_EQ(details.dxProperties->item(login, 0)->text().toStdString(), Msg(264));
    EXPECT_EQ(details.dxProperties->item(login, 1)->text(), "ddurand") << "proposed from the format";
    // The request came without a login, so the proposed one already counts as a change that can be
    // sent.
    EXPECT_TRUE(details.Modified());
    // All rows are searched rather than one named row, so the password is found wherever it might
    // be shown.
    for (int row = 0; row < details.dxProperties->rowCount(); ++row)
        EXPECT_NE(details.dxProperties->item(row, 1)->text(), "req-secret-9") << "the password never in clear";
    details.show();
    Settle();
    Picture(&details, "pki-request-details.png");
    // Opens the cell's inline editor, which is a line edit created as a descendant of the table
    // and can therefore be found by type.
    details.dxProperties->editItem(details.dxProperties->item(login, 1));
    auto* editor = details.dxProperties->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->clear();
    // Typed key by key, so that each character passes through the editor's filter; the at sign
    // comes out as an underscore.
    QTest::keyClicks(editor, "dora@durand");
    EXPECT_EQ(editor->text(), "dora_durand") << "a login's characters only";
    // Return closes the editor and hands its text to the cell. Sending before that would not
    // include the new login.
    QTest::keyClick(editor, Qt::Key_Return);
    Settle();
    Sent();
    EXPECT_TRUE(Click(details.bOK).empty());
    EXPECT_EQ(Only(Sent(), "USER REQUEST"), Lines{R"(USER REQUEST UPDATE id="9" token="uid" value="dora_durand")"});

    TforCertRequestDetails certificate(session.get());
    ASSERT_TRUE(certificate.LoadRequest("alice@corp", 0));
    EXPECT_EQ(certificate.bOK->text(), "&OK");
    // isVisibleTo tells whether the button would show along with its dialog, so it works although
    // this dialog is never shown.
    EXPECT_FALSE(certificate.bCancel->isVisibleTo(&certificate));
    Lines rows;
    for (int row = 0; row < certificate.dxProperties->rowCount(); ++row)
        rows.push_back(certificate.dxProperties->item(row, 0)->text().toStdString() + "="
                       + certificate.dxProperties->item(row, 1)->text().toStdString());
    // A certificate request is listed as stored, key by key, with the date as its raw number
    // instead of the formatted date of the user list.
    EXPECT_EQ(rows, (Lines{"mail=alice@corp", "cn=Alice Archer", "ou=IT", "date=46023.5"}));
}

} // namespace

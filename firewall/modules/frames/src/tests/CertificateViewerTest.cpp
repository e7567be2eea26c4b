// The certificate viewer frame fed sample certificate answers: the issuer and
// subject rows of names written with commas or slashes, the validity against
// a reference date, unreadable dates, a revocation list, and the lines the
// frame takes out of the caller's lists. A picture for the eye goes to
// USERFORMS_SCREENSHOT_DIR when it is set.

#include "firewall/modules/frames/src/FrCertificateViewer.h"
#include "compo/tests/TestApp.h"

#include "commonlib/AnsiText.h"
#include "commonlib/MessageTable.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Builds the list a viewer call takes, one entry for each line. The vector is taken by value so
// that its strings can be moved out.
TStringList Answer(std::vector<std::string> lines)
{
    TStringList list;
    for (std::string& line : lines)
        list.Add(std::move(line));
    return list;
}

TDateTime Date(int year, int month, int day)
{
    TDateTime value = 0;
    // An impossible date in a test table fails the test here instead of passing on as 0.
    EXPECT_TRUE(TryEncodeDate(year, month, day, value));
    return value;
}

// Each test gets its own frame, so state carries over only between the ShowCertificate calls made
// inside one test.
class CertificateViewerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The application object must exist before the first widget is made.
        TestApp();
        frame = std::make_unique<TfrmCertificateViewer>();
        ASSERT_TRUE(frame->Initialize());
        frame->resize(465, 448);
        // The frame has to be on show: isVisible is false for every child of a hidden window, and
        // the validity checks rely on it.
        frame->show();
    }
    static std::string Cell(QTableWidget* grid, int row)
    {
        const QTableWidgetItem* item = grid->item(row, 1);
        // Column 1 holds the values. A cell without an item reads as empty text, so a check
        // against "" accepts both.
        return item ? QStringToAnsi(item->text()) : std::string();
    }
    // The texts of the children of the first top node named text.
    static std::vector<std::string> Children(QTreeWidget* tree, const std::string& text)
    {
        std::vector<std::string> children;
        // The search covers all levels and takes the first exact match, so it finds "SerialNumber"
        // below the certificate's own node too. A missing node gives an empty vector, the same as
        // a node without children.
        const auto found = tree->findItems(AnsiToQString(text), Qt::MatchExactly | Qt::MatchRecursive);
        if (!found.isEmpty())
            for (int i = 0; i < found[0]->childCount(); ++i)
                children.push_back(QStringToAnsi(found[0]->child(i)->text(0)));
        return children;
    }
    // Asks whether the tab is offered, not whether its page is in front; isVisible on the page
    // would be false while another tab is selected.
    bool CrlShown() const { return frame->pcCertificate->isTabVisible(frame->pcCertificate->indexOf(frame->tsCRL)); }

    std::unique_ptr<TfrmCertificateViewer> frame;
};

TEST_F(CertificateViewerTest, NamesWithCommasOrSlashesFillTheSameRows)
{
    struct Case {
        std::string subject;
    };
    // The same three parts in both notations; the checks below are shared, so the two must give
    // identical rows.
    const Case cases[] = {{"C=FR, O=Org, CN=Name"}, {"/C=FR/O=Org/CN=Name"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.subject);
        TStringList certificate = Answer({"[Global]", "Subject=" + c.subject,
                                          "Issuer=C=FR,L=Paris,O=Corp,OU=IT,OU=Security,CN=Corp CA,Email=ca@corp"});
        ASSERT_TRUE(frame->ShowCertificate(&certificate, nullptr, "bob", Date(2026, 6, 1)));
        // Rows go by the kind of part and not by its position: O comes second in the subject but
        // fills row 2, and CN comes third but fills row 4. Row 1 stays empty as nothing in this
        // subject belongs there.
        EXPECT_EQ(Cell(frame->sgSubject, 0), "FR");
        EXPECT_EQ(Cell(frame->sgSubject, 1), "");
        EXPECT_EQ(Cell(frame->sgSubject, 2), "Org");
        EXPECT_EQ(Cell(frame->sgSubject, 4), "Name");
        EXPECT_EQ(Cell(frame->sgIssuer, 3), "IT") << "the first of two OU parts";
        EXPECT_EQ(Cell(frame->sgIssuer, 5), "ca@corp");
        // Unlike the grid, the tree keeps every part in written order, both OU parts included.
        EXPECT_EQ(Children(frame->tvCertificate, "Issuer"),
                  (std::vector<std::string>{"C=FR", "L=Paris", "O=Corp", "OU=IT", "OU=Security", "CN=Corp CA",
                                            "Email=ca@corp"}));
    }
}

TEST_F(CertificateViewerTest, ValidityIsJudgedAgainstTheReference)
{
    const std::vector<std::string> lines{"[Global]", "NotBefore=Jan  5 10:20:30 2025 GMT",
                                         "NotAfter=Jan  5 10:20:30 2027 GMT"};
    struct Case {
        TDateTime reference;
        bool valid;
    };
    // The certificate runs from 5 January 2025 to 5 January 2027, so the references fall after,
    // inside and before that span. A certificate that is not yet valid raises the same label as an
    // expired one. With the valid case in the middle, the same frame must switch its icons both
    // ways.
    const Case cases[] = {{Date(2028, 1, 1), false}, {Date(2026, 1, 1), true}, {Date(2024, 12, 31), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.valid);
        TStringList certificate = Answer(lines);
        ASSERT_TRUE(frame->ShowCertificate(&certificate, nullptr, "bob", c.reference));
        EXPECT_EQ(frame->labOutOfDate->isVisible(), !c.valid);
        EXPECT_EQ(frame->iNotValid->isVisible(), !c.valid);
        EXPECT_EQ(frame->iValid->isVisible(), c.valid);
        // The expected text comes from the frame's own formatting functions, so no date layout is
        // fixed here. The date is given without "GMT" and must still match the line that has it.
        EXPECT_EQ(Cell(frame->sgValidity, 1), FormatCertificateDate(ReadCertificateDate("Jan  5 10:20:30 2027")));
        // The appliance's clock in the long date and time, without the station's zone ("+14").
        EXPECT_EQ(Cell(frame->sgValidity, 2), LongDateTimeText(c.reference));
        EXPECT_EQ(Cell(frame->sgValidity, 2).find('+'), std::string::npos) << Cell(frame->sgValidity, 2);
    }
}

TEST_F(CertificateViewerTest, UnreadableDatesAreShownRawAndJudgeNothing)
{
    TStringList certificate = Answer({"[Global]", "NotBefore=sometime", "NotAfter=Foo 99 99:99:99 0000"});
    // The reference lies far in the future, so a date wrongly read from either text would most
    // likely show the certificate as expired.
    ASSERT_TRUE(frame->ShowCertificate(&certificate, nullptr, "bob", Date(2090, 1, 1)));
    EXPECT_EQ(Cell(frame->sgValidity, 0), "sometime");
    EXPECT_EQ(Cell(frame->sgValidity, 1), "Foo 99 99:99:99 0000");
    EXPECT_FALSE(frame->labOutOfDate->isVisible());
    EXPECT_TRUE(frame->iValid->isVisible());
}

TEST_F(CertificateViewerTest, ConsumedLinesLeaveTheListsAndTheRestIsShown)
{
    TStringList certificate
        = Answer({"101 code=00000000", "noise", "[Global]", "Issuer=CN=CA", "Subject=CN=bob", "SerialNumber=0A1B",
                  "NotBefore=Jan  1 00:00:00 2026 GMT", "NotAfter=Jan  1 00:00:00 2027 GMT", "Empty=", "[Extensions]",
                  "KeyUsage=digitalSignature"});
    TStringList crl = Answer({"[Global]", "Issuer=/C=FR/CN=CA", "NextUpdate=Feb  1 00:00:00 2026 GMT",
                              "[RevokedCertificates]"});
    ASSERT_TRUE(frame->ShowCertificate(&certificate, &crl, "bob", Date(2026, 6, 1)));
    // The two lines before [Global] are gone, as are the issuer, the subject and both dates. What
    // the frame does not take stays in its order, section headers included.
    EXPECT_EQ(std::vector<std::string>(certificate.begin(), certificate.end()),
              (std::vector<std::string>{"[Global]", "SerialNumber=0A1B", "Empty=", "[Extensions]",
                                        "KeyUsage=digitalSignature"}));
    // The four lines taken out come first in a fixed order, then the rest: SerialNumber precedes
    // NotBefore in the answer but follows NotAfter here. KeyUsage hangs directly below the
    // certificate without a node for its section, and "Empty=" gets no node at all.
    EXPECT_EQ(Children(frame->tvCertificate, "bob"),
              (std::vector<std::string>{"Issuer", "Subject", "NotBefore", "NotAfter", "SerialNumber", "KeyUsage"}));
    EXPECT_EQ(Children(frame->tvCertificate, "SerialNumber"), std::vector<std::string>{"0A1B"});
    EXPECT_TRUE(CrlShown());
    // A revocation section without entries shows message 866 as its single child.
    EXPECT_EQ(Children(frame->tvCRL, "RevokedCertificates"),
              std::vector<std::string>{GlobalTranslationContainer().GetMessage(866)});
    EXPECT_EQ(Children(frame->tvCRL, "Issuer"), (std::vector<std::string>{"C=FR", "CN=CA"}));
    // The top node is the given name with "_crl" added. NextUpdate comes last although the answer
    // has it before the revoked section.
    EXPECT_EQ(Children(frame->tvCRL, "bob_crl"),
              (std::vector<std::string>{"Issuer", "RevokedCertificates", "NextUpdate"}));

    // A second call on the same frame must replace the first list's content. A revoked entry stays
    // one whole line, while "SerialNumber=0A1B" above was split into a node and its child.
    TStringList revoked = Answer({"[Global]", "Issuer=CN=CA", "[RevokedCertificates]", "0A1B=Mar  1 00:00:00 2026 GMT"});
    TStringList again = Answer({"[Global]", "Subject=CN=ann"});
    ASSERT_TRUE(frame->ShowCertificate(&again, &revoked, "ann", Date(2026, 6, 1)));
    EXPECT_EQ(Children(frame->tvCRL, "RevokedCertificates"),
              std::vector<std::string>{"0A1B=Mar  1 00:00:00 2026 GMT"});
}

TEST_F(CertificateViewerTest, NoCertificateShowsNothingNew)
{
    TStringList certificate = Answer({"[Global]", "Subject=CN=bob"});
    TStringList crl = Answer({"[Global]", "Issuer=CN=CA"});
    // A good call first, so that there is a tree, a filled grid and a CRL tab for the failed calls
    // to leave or clear.
    ASSERT_TRUE(frame->ShowCertificate(&certificate, &crl, "bob", Date(2026, 6, 1)));
    TStringList empty = Answer({"only noise"});
    // A list without any section and a null list are both answered with false, and the checks
    // below hold after the two calls in a row.
    EXPECT_FALSE(frame->ShowCertificate(&empty, nullptr, "x", Date(2026, 6, 1)));
    EXPECT_FALSE(frame->ShowCertificate(nullptr, nullptr, "x", Date(2026, 6, 1)));
    EXPECT_EQ(frame->pcCertificate->currentWidget(), frame->tsGeneral);
    EXPECT_FALSE(CrlShown());
    EXPECT_EQ(Children(frame->tvCertificate, "Subject"), std::vector<std::string>{"CN=bob"}) << "the tree is left";
    EXPECT_EQ(Cell(frame->sgSubject, 4), "") << "the grids are cleared";
}

TEST_F(CertificateViewerTest, Screenshot)
{
    const QString folder = qEnvironmentVariable("USERFORMS_SCREENSHOT_DIR");
    // Without a folder the test counts as skipped, not as failed.
    if (folder.isEmpty())
        GTEST_SKIP() << "USERFORMS_SCREENSHOT_DIR not set";
    TStringList certificate = Answer(
        {"[Global]", "Issuer=C=FR, L=Lyon, O=Corp, OU=IT, CN=Corp Root CA, Email=pki@corp.example",
         "Subject=/C=FR/L=Lyon/O=Corp/OU=Sales/CN=Bob Builder/Email=bob@corp.example",
         "NotBefore=Mar 14 09:00:00 2025 GMT", "NotAfter=Mar 14 09:00:00 2026 GMT", "SerialNumber=4F:2A:91",
         "SignatureAlgorithm=sha256WithRSAEncryption", "PublicKey=RSA 2048 bits"});
    TStringList crl = Answer({"[Global]", "Issuer=C=FR, O=Corp, CN=Corp Root CA", "NextUpdate=Jan  1 00:00:00 2027 GMT",
                              "[RevokedCertificates]", "1C:07=Feb  2 10:00:00 2026 GMT"});
    // The reference is later than the end of validity in March 2026, so the first picture shows
    // the out-of-date state.
    ASSERT_TRUE(frame->ShowCertificate(&certificate, &crl, "bob", Date(2026, 12, 27)));
    // Pending layout and paint events are handled before each grab, or the picture could show the
    // page half arranged.
    QApplication::processEvents();
    ASSERT_TRUE(frame->grab().save(QDir(folder).filePath("certificate-viewer.png")));
    // A grab holds only the page in front, so each of the other two tabs is selected for its own
    // picture.
    frame->pcCertificate->setCurrentWidget(frame->tsDetails);
    QApplication::processEvents();
    ASSERT_TRUE(frame->grab().save(QDir(folder).filePath("certificate-viewer-details.png")));
    frame->pcCertificate->setCurrentWidget(frame->tsCRL);
    QApplication::processEvents();
    ASSERT_TRUE(frame->grab().save(QDir(folder).filePath("certificate-viewer-crl.png")));
}

} // namespace

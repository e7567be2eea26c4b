#include "compo/ZelInfoZone.h"
#include "compo/ZelMessageDlgHtml.h"

#include "commonlib/AnsiText.h"
#include "compo/tests/TestApp.h"
#include "compo/tests/MessageBoxAnswers.h"
#include "tests/support/RunUntil.h"
#include "tests/support/StandInOpener.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QPushButton>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <cstdlib>

class ZelInfoZoneTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { TestApp(); }
    const TStandInOpener opened_ { 0 };
};

TEST_F(ZelInfoZoneTest, EachLineBreakRendersOneBreak)
{
    TZelInfoZone zone;
    // Holds all three break styles: "\r\n" has to count as one break, not two, which gives four
    // lines. The tags vanish from the plain text and only "bold" remains.
    zone.SetCaption("one\r\ntwo\nthree\rfour <b>bold</b>");
    EXPECT_EQ(zone.toPlainText(), "one\ntwo\nthree\nfour bold");
    EXPECT_EQ(zone.Lines().Count(), 4);
    zone.SetLines(TStringList { "a", "b" });
    // Every line gets "\r\n" in the caption, the last one included.
    EXPECT_EQ(zone.Caption(), "a\r\nb\r\n");
    zone.SetCaption("");
    EXPECT_TRUE(zone.toPlainText().isEmpty());
}

TEST_F(ZelInfoZoneTest, OnlyWebLinksAreOpened)
{
    struct Case {
        const char* target;
        bool opened;
    };
    const Case cases[] = {
        { "https://fw.example/help", true },
        { "HTTP://fw.example/", true },
        { "file:///etc/passwd", false },
        { "../../etc/passwd", false },
        { "ftp://fw.example/", false },
        { "   ", false },
    };
    // Grows over the cases and is never reset, so a refused link that slipped through would show
    // up as an extra entry.
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        EXPECT_EQ(TCustomZelInfoZone::OpenLink(QUrl(c.target)), c.opened);
        if (c.opened)
            expected.push_back(QUrl(c.target).toString().toStdString());
        // An accepted link gets a long limit to arrive; a refused one gets a short limit, since
        // the list should stay as it was.
        EXPECT_EQ(opened_.Opened(expected.size(), c.opened ? 30000 : 200), expected);
    }

    TZelInfoZone zone;
    zone.SetCaption("<a href=\"https://fw.example/a\">web</a> <a href=\"file:///tmp/x\">file</a>");
    // Emitting the signal stands in for mouse clicks. Both links go out before the comparison, and
    // only the web one may be recorded.
    emit zone.anchorClicked(QUrl("https://fw.example/a"));
    emit zone.anchorClicked(QUrl("file:///tmp/x"));
    expected.push_back("https://fw.example/a");
    EXPECT_EQ(opened_.Opened(expected.size()), expected);
}

TEST_F(ZelInfoZoneTest, ALinkNoBrowserOpensIsSaidWithTheLink)
{
    const TStandInOpener refusing(3);
    TMessageBoxAnswers answers;
    // The result is true even though no browser starts: the failure arrives later, as a message
    // box that RunUntil waits for.
    EXPECT_TRUE(TCustomZelInfoZone::OpenLink(QUrl("https://fw.example/help")));
    EXPECT_EQ(refusing.Opened(1), std::vector<std::string> { "https://fw.example/help" });
    // Asserted rather than expected, because texts[0] is read next and an empty list has no such
    // element.
    ASSERT_TRUE(RunUntil([&] { return !answers.texts.empty(); }, 10000));
    EXPECT_TRUE(answers.texts[0].startsWith("No web browser could be started")) << answers.texts[0].toStdString();
    EXPECT_TRUE(answers.texts[0].endsWith("https://fw.example/help")) << answers.texts[0].toStdString();
}

TEST_F(ZelInfoZoneTest, CtrlCCopiesTheSelection)
{
    TZelInfoZone zone;
    zone.SetCaption("copy me");
    zone.selectAll();
    // Emptied first, so that older clipboard content can't satisfy the check.
    QApplication::clipboard()->clear();
    // Only the release of the key is sent, so the copy has to happen on release.
    QTest::keyRelease(&zone, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "copy me");
}

TEST_F(ZelInfoZoneTest, HtmlDialogShowsTheReportWithItsKind)
{
    struct Case {
        uint8_t kind;
        const char* title;
    };
    // Kind 5 has no title of its own and falls to "Information".
    const Case cases[] = { { 0, "Warning" }, { 1, "Error" }, { 5, "Information" } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        QString title, text;
        QSize size;
        AnswerNextModal([&](QWidget* m) {
            title = m->windowTitle();
            text = m->findChild<TZelInfoZone*>("izHtmlInfo")->toPlainText();
            size = m->size();
            m->findChild<QPushButton*>("bOK")->click();
        });
        ZelMessageDlgHtml("<b>Code</b>: 12", c.kind, 100, 360, true);
        EXPECT_EQ(title, c.title);
        EXPECT_TRUE(text.contains("Code: 12")) << text.toStdString();
        // The width of 100 asked for is raised to 300, while the height of 360 is kept.
        EXPECT_EQ(size, QSize(300, 360));
    }
}

TEST_F(ZelInfoZoneTest, HtmlDialogEmbedsInAControl)
{
    QWidget host;
    host.resize(500, 400);
    host.show();
    // The host is the parent and deletes the dialog when it goes out of scope.
    auto* dialog = new TforHtmlDialog(&host);
    EXPECT_EQ(dialog->FormShowAsClient(&host), -1);
    EXPECT_TRUE(dialog->IsEmbedded());
    EXPECT_FALSE(dialog->isWindow());
    EXPECT_EQ(dialog->geometry(), host.rect());
    EXPECT_EQ(host.minimumSize(), QSize(300, 200));
    // The embedded dialog follows its host's size without a further call.
    host.resize(640, 480);
    EXPECT_EQ(dialog->size(), QSize(640, 480));
}


// With COMPO_PICTURES set, the report box is saved there at the sizes its callers ask for.
TEST_F(ZelInfoZoneTest, HtmlDialogDrawsALongReport)
{
    std::string groups, lines;
    for (int i = 1; i <= 14; ++i)
        groups += "grp_succursale_" + std::to_string(i) + " : Besançon - entrepôt frigorifique nord<br>";
    for (int i = 1; i <= 6; ++i)
        lines += "Filtrage, créneau " + std::to_string(i) + ", règle 12 : objet « srv_messagerie » inconnu<br>";
    const std::string report = "The objects database holds 14 groups with a missing member.<br><br>[Group]<br>" +
        groups + "<br>[Configuration]<br>" + lines;
    struct Case {
        const char* picture;
        int width, height;
    };
    for (const Case& c : { Case { "html-report-default.png", 0, 0 }, Case { "html-report-480.png", 480, 360 } }) {
        SCOPED_TRACE(c.picture);
        // Stays false if no box comes up, which would otherwise leave the answer's checks unrun
        // and the test passing.
        bool shown = false;
        AnswerNextModal([&](QWidget* m) {
            shown = true;
            // The picture is taken before the click, which closes the box.
            if (const char* folder = std::getenv("COMPO_PICTURES"))
                EXPECT_TRUE(m->grab().save(QDir(folder).filePath(c.picture), "PNG"));
            m->findChild<QPushButton*>("bOK")->click();
        });
        ZelMessageDlgHtml(QStringToAnsi(QString::fromUtf8(report.c_str())), 2, c.width, c.height, false);
        EXPECT_TRUE(shown);
    }
}

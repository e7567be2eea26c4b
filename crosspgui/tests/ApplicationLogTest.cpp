/*
 * Tests the application log and the addresses of the knowledge base pages. Both are single
 * instances shared by the whole process, so a test that creates one also destroys it and leaves
 * nothing for the next. The log is written, closed and then read back from its file, while the
 * links are compared with addresses built here from the same page names.
 */
#include "crosspgui/common/ApplicationDebug.h"
#include "crosspgui/common/KnowledgeBaseLinks.h"
#include "crosspgui/common/Paths.h"
#include "crosspgui/tests/TestFiles.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QRegularExpression>

#include <gtest/gtest.h>

TEST(ApplicationDebug, WritesTimeStampedLinesIntoTheLogFolder)
{
    // Without an instance, logging is refused, no level is enabled and there is no file name.
    EXPECT_FALSE(ApplicationDebug::log("before"));
    EXPECT_FALSE(ApplicationDebug::isEnabled(1));
    EXPECT_EQ(ApplicationDebug::fileName(), "");

    ApplicationDebug::createInstance(1, "9.1");
    const QString file = ApplicationDebug::fileName();
    EXPECT_EQ(file, Paths::logDirectory(1, "9.1") + "/crosspgui_tests.log");
    // The results fit a bit mask: with 1 set, 3 (binary 11) shares a bit with it, while 4 (100)
    // and 0 share none.
    EXPECT_TRUE(ApplicationDebug::isEnabled(1));
    EXPECT_TRUE(ApplicationDebug::isEnabled(3));
    EXPECT_FALSE(ApplicationDebug::isEnabled(4));
    EXPECT_FALSE(ApplicationDebug::isEnabled(0));
    ASSERT_TRUE(ApplicationDebug::log("connected"));
    ApplicationDebug::createInstance(0, "other"); // a second call changes nothing
    EXPECT_EQ(ApplicationDebug::fileName(), file);
    ApplicationDebug::destroyInstance();
    EXPECT_FALSE(ApplicationDebug::log("after"));
    ApplicationDebug::destroyInstance();

    // The pattern spans the whole file, so the refused "before" and "after" must not appear in it.
    static const QRegularExpression line(R"(^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d: connected\r\n$)");
    EXPECT_TRUE(line.match(QString::fromLatin1(readFile(file))).hasMatch()) << readFile(file).constData();
}

TEST(KnowledgeBaseLinks, PageAddresses)
{
    KnowledgeBaseLinks* links = KnowledgeBaseLinks::instance(QUrl("https://kb.example/securitykb/?x=1"), "us");
    // The address and language count only in the call that creates the instance; later ones return
    // it unchanged.
    EXPECT_EQ(KnowledgeBaseLinks::instance(QUrl("https://other.example/"), "fr"), links);

    // A page's file name is the first 16 of the 32 hex digits of the MD5 of its name.
    const auto digest = [](const char* page) {
        return QString::fromLatin1(QCryptographicHash::hash(page, QCryptographicHash::Md5).toHex().left(16));
    };
    EXPECT_EQ(links->pageUrl(10).toString(),
              "https://kb.example/securitykb/us/" + digest("ALARMprotocol_10") + ".html?x=1");
    EXPECT_EQ(links->alarmUrl(7, "web").path(), "/securitykb/us/" + digest("ALARMweb.7") + ".html");
    EXPECT_EQ(links->systemAlarmUrl(3).path(), "/securitykb/us/" + digest("ALARMsystem_3") + ".html");
    EXPECT_EQ(links->vulnerabilityUrl(12).path(), "/securitykb/us/" + digest("VULN12") + ".html");

    links->setBaseUrl(QUrl("https://kb.example/base")); // no final "/": the language joins the segment
    EXPECT_EQ(links->pageUrl(10).path(), "/baseus/" + digest("ALARMprotocol_10") + ".html");
    // Needed for the next call to take its new address and language.
    KnowledgeBaseLinks::destroyInstance();
    EXPECT_NE(KnowledgeBaseLinks::instance(KnowledgeBaseLinks::defaultBaseUrl(), "fr")->pageUrl(1).path().indexOf(
                  "/securitykb/fr/"),
              -1);
    KnowledgeBaseLinks::destroyInstance();
}

TEST(KnowledgeBaseLinks, AlarmClasses)
{
    struct Case {
        const char* word;
        int expected;
    };
    // Case is ignored. An unknown word gives 2, and only the empty word gives the fallback passed
    // in, here 9.
    const Case cases[] = {{"filter", 0}, {"Protocol", 1}, {"SYSTEM", 3}, {"pvm", 4}, {"other", 2}, {"", 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(KnowledgeBaseLinks::alarmClass(c.word, 9), c.expected);
    }
    EXPECT_TRUE(noHelpPage().contains("No help available"));
}

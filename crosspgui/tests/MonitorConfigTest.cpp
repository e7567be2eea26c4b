/*
 * Checks how the monitor's settings go to disk and come back: the defaults, the exact text of
 * monitor.cfg and the values left out of it. A test changes a value through a section object,
 * closes the configuration, which writes the changed sections, looks at the raw text, then opens
 * the configuration again and compares. Both configuration singletons outlive a single test, so
 * the fixture closes them between steps and at the end. Section pointers are fetched anew after
 * each reopening. The last test uses no file and checks how texts become enum values and back.
 */
#include "crosspgui/common/KnowledgeBaseLinks.h"
#include "crosspgui/common/Paths.h"
#include "crosspgui/common/GeneralSettings.h"
#include "crosspgui/data/MonitorConfig.h"
#include "crosspgui/common/ReportSettings.h"
#include "crosspgui/tests/TestFiles.h"

#include <QFile>
#include <QSettings>

#include <gtest/gtest.h>

namespace {

// Each test starts without monitor.cfg and leaves none behind.
class MonitorConfigTest : public ::testing::Test
{
protected:
    // The folder has to exist before the configuration does, because some tests write monitor.cfg
    // themselves before the first call of instance().
    void SetUp() override
    {
        Paths::createDirectories(1, "9.1");
        QFile::remove(MonitorConfig::fileName());
    }
    // Closing comes before removing: a configuration still open with changes would write the file
    // again afterwards, and the next test would find it.
    void TearDown() override { reopen(false); QFile::remove(MonitorConfig::fileName()); }

    // Saves and closes the configuration; opens it again when asked.
    static MonitorConfig* reopen(bool again = true)
    {
        MonitorConfig::destroyInstance();
        KnowledgeBaseLinks::destroyInstance();
        return again ? MonitorConfig::instance() : nullptr;
    }
    // Latin-1 turns each byte into one character, so the text compares byte for byte.
    static QString fileText() { return QString::fromLatin1(readFile(MonitorConfig::fileName())); }
};

} // namespace

TEST_F(MonitorConfigTest, FirstStartGivesTheDefaultsAndAnOwnerOnlyFile)
{
    MonitorConfig* config = MonitorConfig::instance();
    EXPECT_EQ(MonitorConfig::fileName(), Paths::dataDirectory(1, "9.1") + "/monitor.cfg");
    const GeneralSettings* general = config->generalSettings();
    EXPECT_TRUE(general->splashScreen());
    EXPECT_EQ(general->behavior(), StartupBehavior::ConnectToLastConnected);
    EXPECT_EQ(general->language(), "");
    EXPECT_TRUE(general->cmdHistory().isEmpty());
    EXPECT_TRUE(general->geometry().isEmpty());
    // The address book lies in the folder of kind 0, which the suite shares, while monitor.cfg
    // lies in the folder of kind 1.
    EXPECT_EQ(general->addressBookPath(), Paths::dataDirectory(0, "9.1") + "/AddrBook.ckp");
    EXPECT_EQ(general->onlineHelpUrl(), KnowledgeBaseLinks::defaultBaseUrl().toString());
    EXPECT_EQ(general->savePath(), documentsFolder());
    const ReportSettings* report = config->reportSettings();
    EXPECT_EQ(report->format(), ReportFormat::Html);
    EXPECT_EQ(report->eventLimit(), 500);
    EXPECT_EQ(report->filePath(), Paths::documentsDirectory(1, "9.1"));
    EXPECT_TRUE(QFile::exists(Paths::localDataDirectory(1, "9.1")));

    // The splash screen is on by default, so turning it off is a real change; without one the
    // section would not be written and there would be no file to examine.
    config->generalSettings()->setSplashScreen(false);
    reopen(false);
    // Qt reports the rights of the owner and those of the current user separately, hence four
    // flags for a plain read and write by the owner. The comparison is exact, so a right for the
    // group or for others fails it.
    EXPECT_EQ(QFile::permissions(MonitorConfig::fileName()),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser);
    EXPECT_FALSE(reopen()->generalSettings()->splashScreen());
}

TEST_F(MonitorConfigTest, GeneralSectionIsReadAsWrittenWithNestedKeys)
{
    writeFile(MonitorConfig::fileName(), "[General]\nLanguage=fr\nConsole\\State=true\nMainForm\\Maximized=true\n"
                                         "AddressBook\\FilePath=/books/a.ckp\n");
    GeneralSettings* general = MonitorConfig::instance()->generalSettings();
    EXPECT_EQ(general->language(), "fr");
    EXPECT_TRUE(general->consoleVisible());
    EXPECT_TRUE(general->maximized());
    EXPECT_EQ(general->addressBookPath(), "/books/a.ckp");

    // The length is given because the bytes are binary data: two control bytes and the eight
    // letters of "geometry" make 10.
    general->setGeometry(QByteArray("\x01\x02geometry", 10));
    general->setToolsPath({"/usr/bin/analyser", "/opt/tool"});
    reopen(false);
    const QString text = fileText();
    EXPECT_TRUE(text.startsWith("[General]\n")) << text.toStdString();
    // QSettings keeps keys without a group under [General] and writes a group really called
    // "General" as [%General]. The section's keys must therefore be used without a group, or the
    // file read above would not match the one written.
    EXPECT_FALSE(text.contains("%General"));
    EXPECT_TRUE(text.contains("Behavior=ConnectToLastConnected\n"));

    GeneralSettings* reread = reopen()->generalSettings();
    EXPECT_TRUE(reread->consoleVisible());
    EXPECT_TRUE(reread->maximized());
    EXPECT_EQ(reread->language(), "fr");
    EXPECT_EQ(reread->geometry(), QByteArray("\x01\x02geometry", 10));
    EXPECT_EQ(reread->toolsPath(), QStringList({"/usr/bin/analyser", "/opt/tool"}));
}

TEST_F(MonitorConfigTest, HistoryKeepsItsLastEntriesWithSecretsMasked)
{
    QStringList history;
    for (int i = 0; i < 600; ++i)
        history << QStringLiteral("monitor stat %1").arg(i);
    // The list now has 602 entries and 500 are kept, so the first 102 go and "monitor stat 102"
    // leads. The password command, at 600, moves to 498, and the empty entry is the last, at 499.
    history << "config ldap password s3cret" << "";
    GeneralSettings* general = MonitorConfig::instance()->generalSettings();
    general->setCmdHistory(history);
    reopen(false);
    EXPECT_FALSE(fileText().contains("s3cret")); // compressed anyway: check the decoded history
    const QStringList reread = reopen()->generalSettings()->cmdHistory();
    ASSERT_EQ(reread.size(), 500);
    EXPECT_EQ(reread.first(), "monitor stat 102");
    EXPECT_EQ(reread.at(498), "CONFIG LDAP PASSWORD <hidden>");
    EXPECT_EQ(reread.last(), "");
}

TEST_F(MonitorConfigTest, DefaultPathsAreNotStored)
{
    GeneralSettings* general = MonitorConfig::instance()->generalSettings();
    ReportSettings* report = MonitorConfig::instance()->reportSettings();
    general->setAddressBookPath("/elsewhere/book.ckp");
    report->setFilePath("/elsewhere/reports");
    reopen(false);
    // The two keys differ only in the case of one letter, "FilePath" for the address book and
    // "Filepath" for the reports, and contains() respects case, so each check sees its own key.
    EXPECT_TRUE(fileText().contains("FilePath=/elsewhere/book.ckp"));
    EXPECT_TRUE(fileText().contains("Filepath=/elsewhere/reports"));

    general = reopen()->generalSettings();
    report = MonitorConfig::instance()->reportSettings();
    EXPECT_EQ(general->addressBookPath(), "/elsewhere/book.ckp");
    // Setting a path back to its default takes the key out of the file instead of storing the
    // default's text.
    general->setAddressBookPath(GeneralSettings::defaultAddressBookPath());
    report->setFilePath(ReportSettings::defaultFilePath());
    reopen(false);
    EXPECT_FALSE(fileText().contains("FilePath"));
    EXPECT_FALSE(fileText().contains("Filepath"));
}

// Reports open in the browser unless the user turned it off.
TEST_F(MonitorConfigTest, TheReportOpeningIsKept)
{
    EXPECT_TRUE(MonitorConfig::instance()->reportSettings()->openReport());
    MonitorConfig::instance()->reportSettings()->setOpenReport(false);
    reopen(false);
    EXPECT_TRUE(fileText().contains("OpenReport=false"));
    EXPECT_FALSE(reopen()->reportSettings()->openReport());
}

TEST_F(MonitorConfigTest, UnchangedSectionsAreNotWritten)
{
    // The values are spelled otherwise than the program writes them ("None", "PDF"), so that even
    // a rewrite with the same meaning would show in the final comparison.
    writeFile(MonitorConfig::fileName(), "[General]\nBehavior=none\n\n[Report]\nFormat=pdf\n");
    MonitorConfig* config = MonitorConfig::instance();
    EXPECT_EQ(config->generalSettings()->behavior(), StartupBehavior::NoConnection);
    EXPECT_EQ(config->reportSettings()->format(), ReportFormat::Pdf);
    config->generalSettings()->setSplashScreen(true); // unchanged value: no mark
    config->reportSettings()->setEventLimit(500);
    config->saveAll();
    reopen(false);
    EXPECT_EQ(fileText(), "[General]\nBehavior=none\n\n[Report]\nFormat=pdf\n");
}

TEST(MonitorSettingsTexts, BehaviorAndFormat)
{
    struct Case {
        const char* text;
        StartupBehavior expected;
    };
    // Case does not matter. An empty text gives the fallback passed in, but an unknown one gives
    // NoConnection, whatever the fallback is.
    const Case cases[] = {{"", StartupBehavior::DirectConnection},
                          {"directconnection", StartupBehavior::DirectConnection},
                          {"ConnectToLastConnected", StartupBehavior::ConnectToLastConnected},
                          {"NONE", StartupBehavior::NoConnection},
                          {"whatever", StartupBehavior::NoConnection}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(startupBehaviorFromText(c.text, StartupBehavior::DirectConnection), c.expected);
    }
    EXPECT_EQ(startupBehaviorText(StartupBehavior::NoConnection), "None");
    EXPECT_EQ(reportFormatFromText("pdf"), ReportFormat::Pdf);
    // The text is not trimmed: the trailing space makes it unknown, and unknown formats become
    // HTML.
    EXPECT_EQ(reportFormatFromText("PDF "), ReportFormat::Html);
    EXPECT_EQ(reportFormatFromText(""), ReportFormat::Html);
    EXPECT_EQ(reportFormatText(ReportFormat::Pdf), "PDF");
}

/*
 * Checks each setting from two sides: through a TLogdeskConfiguration, and through a second
 * QSettings opened on the same user store, which shows the key and the raw value. The fixture
 * empties that store before and after each test, so a first read gives the default. Since the
 * tests work on one store under the home folder, two runs sharing a home would disturb each other.
 * Only the syslog folder test also puts a file among the system's settings, and it has to remove
 * that file itself.
 */
#include "logdesk/data/LogdeskConfiguration.h"

#include "commonlib/ZelCrypto.h"
#include "logdesk/data/tests/LogdeskTestHome.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <gtest/gtest.h>

#include <memory>

namespace {

// The log analyser's values as the settings file holds them.
std::unique_ptr<QSettings> StoredValues()
{
    // QSettings objects of one process share the values of a common file, so a new one sees what
    // the configuration has just written, with no sync() in between.
    auto settings = std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, "Tavrik", "Tavrik");
    // The group stays open in the returned object, so value("OPENONSTART") looks up
    // Logdesk/OPENONSTART. QSettings cannot be copied, hence the pointer.
    settings->beginGroup("Logdesk");
    return settings;
}

class LogdeskConfigurationTest : public ::testing::Test {
protected:
    // Emptied here as well as in TearDown(), because a run stopped midway leaves its values on the
    // disk for the next one.
    void SetUp() override { Clear(); }
    void TearDown() override { Clear(); }

    static void Clear()
    {
        // No group is opened, so clear() also takes away keys outside Logdesk, such as the user's
        // DIRSYSLOG. It does not touch the system's settings.
        QSettings settings(QSettings::NativeFormat, QSettings::UserScope, "Tavrik", "Tavrik");
        settings.clear();
        settings.sync();
    }

    // Made anew for each test but before SetUp() runs, so it already exists when the store is
    // emptied.
    TLogdeskConfiguration configuration_;
};

} // namespace

TEST_F(LogdeskConfigurationTest, BooleanValuesHaveTheirNamesAndDefaultsAndReadBackWhatIsWritten)
{
    struct Case {
        TLogdeskFlag flag;
        const char* name;
        bool defaultValue;
    };
    // The spelling counts, mixed case included: the same text is compared with NameOf() and used
    // as the key in the store.
    const Case cases[] = {
        {TLogdeskFlag::OpenOnStart, "OPENONSTART", true},
        {TLogdeskFlag::ConnectOnOpen, "CONNECTONOPEN", true},
        {TLogdeskFlag::TraceActived, "TraceActived", false},
        {TLogdeskFlag::EmptyTraceOnStart, "EmptyTraceOnStart", false},
        {TLogdeskFlag::KeepDownloadedFiles, "KeepDownloadedFiles", false},
        {TLogdeskFlag::KeepLogXMLLocal, "KeepLogXMLLocal", true},
        {TLogdeskFlag::ByPage, "BYPAGE", true},
        {TLogdeskFlag::ShowTotals, "ShowTotals", false},
        {TLogdeskFlag::ExportAutoSaveConfig, "ExportAutoSaveConfig", false},
        {TLogdeskFlag::GraphCpuUp100, "GRAPHCPUUP100", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TLogdeskConfiguration::NameOf(c.flag), c.name);
        EXPECT_EQ(configuration_.Read(c.flag), c.defaultValue);
        // The opposite of the default is written, so that a read falling back to the default
        // cannot pass for a value read back.
        configuration_.Write(c.flag, !c.defaultValue);
        EXPECT_EQ(configuration_.Read(c.flag), !c.defaultValue);
        // In the store a flag reads as a number: OPENONSTART, true by default, is written false
        // and must give 0; TraceActived, false by default, must give 1.
        EXPECT_EQ(StoredValues()->value(c.name).toInt(), c.defaultValue ? 0 : 1);
    }
    // These flags have no fixed list: the key is FitToScreen followed by the name passed in.
    // Switching GridAlarm off must leave GridConnection at its default, true.
    EXPECT_TRUE(configuration_.GetFitToScreen("GridAlarm"));
    configuration_.SetFitToScreen("GridAlarm", false);
    EXPECT_FALSE(configuration_.GetFitToScreen("GridAlarm"));
    EXPECT_TRUE(StoredValues()->contains("FitToScreenGridAlarm"));
    EXPECT_TRUE(configuration_.GetFitToScreen("GridConnection"));
}

// A Qt message handler is a plain function pointer, so the lambda installed below can capture
// nothing; it reaches the list through this function instead. The list lives as long as the
// program and has to be cleared before each use.
QStringList& Warnings()
{
    static QStringList warnings;
    return warnings;
}

// A hand-edited flag: true and false read as 1 and 0; anything else is warned
// about, naming the value and the file, and gives the default.
TEST_F(LogdeskConfigurationTest, HandEditedFlagsReadTrueAndFalseAndAnUnreadableOneGivesTheDefault)
{
    struct Case {
        const char* stored;
        bool read;
        bool warned;
    };
    // Case and a leading space do not matter. The rows that warn expect true only because that is
    // the default of OPENONSTART, not because their text means true.
    const Case cases[] = {
        {"true", true, false}, {"TRUE", true, false}, {"false", false, false}, {" 1", true, false},
        {"0", false, false}, {"yes", true, true}, {"", true, true}, {"2", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        StoredValues()->setValue("OPENONSTART", QString(c.stored)); // default true
        Warnings().clear();
        // The handler receives every Qt message of the process, whatever its type, so it is in
        // place for the single read only and the previous one is put back before anything is
        // checked.
        const QtMessageHandler previous = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext&, const QString& text) { Warnings() << text; });
        // A new object for each row, so nothing kept from one read can influence the next.
        const bool read = TLogdeskConfiguration().Read(TLogdeskFlag::OpenOnStart);
        qInstallMessageHandler(previous);
        EXPECT_EQ(read, c.read);
        // Stops the test on a wrong count, since Warnings()[0] below needs an entry to exist.
        ASSERT_EQ(Warnings().size(), c.warned ? 1 : 0);
        if (c.warned) {
            // The warning quotes the value without surrounding spaces: for yes it must contain
            // OPENONSTART=yes.
            EXPECT_TRUE(Warnings()[0].contains("OPENONSTART=" + QString(c.stored).trimmed())) << Warnings()[0].toStdString();
            EXPECT_TRUE(Warnings()[0].contains(StoredValues()->fileName())) << Warnings()[0].toStdString();
        }
    }
}

TEST_F(LogdeskConfigurationTest, IntegerValuesHaveTheirNamesAndDefaultsAndReadBackWhatIsWritten)
{
    struct Case {
        TLogdeskNumber number;
        const char* name;
        int32_t defaultValue;
    };
    const Case cases[] = {
        {TLogdeskNumber::LimitLinesFw, "LIMITLINESFW", 10000},
        {TLogdeskNumber::LimitLinesDb, "LIMITLINESDB", 100000},
        {TLogdeskNumber::OptionModified, "OPTIONMODIFIED", 0},
        {TLogdeskNumber::LogCollectorThreadPriority, "LOGCOLLECTORThreadPriority", 0},
        {TLogdeskNumber::ExportLastTXTSeparatorOption, "ExportLastTXTSeparatorOption", 0},
        {TLogdeskNumber::LastExportFormat, "LastExportFormat", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TLogdeskConfiguration::NameOf(c.number), c.name);
        EXPECT_EQ(configuration_.Read(c.number), c.defaultValue);
        // 4242 differs from every default in the table, so reading it back proves that it was
        // stored.
        configuration_.Write(c.number, 4242);
        EXPECT_EQ(configuration_.Read(c.number), 4242);
        EXPECT_EQ(StoredValues()->value(c.name).toInt(), 4242);
    }
}

TEST_F(LogdeskConfigurationTest, TextValuesHaveTheirNamesAndDefaultsAndReadBackWhatIsWritten)
{
    // The four save directories default to the program's folder, which depends on where the test
    // runs and so cannot be written as a literal in the table.
    const std::string program = TTavrikConfiguration::ProgramFolder().Bytes();
    struct Case {
        TLogdeskText text;
        const char* name;
        std::string defaultValue;
        bool path = false;   // a file or folder name, read and written as one
    };
    const Case cases[] = {
        {TLogdeskText::UrlOnlineHelp, "URLONLINEHELP", "https://kb.tavrik.example/"},
        {TLogdeskText::UrlSubmitCategUrl, "URLSUBMITCATEGURL", "https://urlcategory.tavrik.example/submit"},
        {TLogdeskText::AddressBookFilePath, "ADDRESSBOOKFILEPATH", "", true},
        {TLogdeskText::LastFirewallIP, "LastFirewallIP", ""},
        {TLogdeskText::LastUserLogin, "LastUserLogin", ""},
        {TLogdeskText::LogCollectorIP, "LogCollectorIP", "127.0.0.1"},
        {TLogdeskText::SrvAutoReport, "SRVAUTOREPORT", "127.0.0.1"},
        {TLogdeskText::LastDatabaseName, "LastDatabaseName", ""},
        {TLogdeskText::ExportLastTXTOtherSeparatorOption, "ExportLastTXTOtherSeparatorOption", ";"},
        {TLogdeskText::LastTXTSaveDirectory, "LastTXTSaveDirectory", program, true},
        {TLogdeskText::LastHTMLSaveDirectory, "LastHTMLSaveDirectory", program, true},
        {TLogdeskText::LasXMLSaveDirectory, "LasXMLSaveDirectory", program, true},
        {TLogdeskText::LastXLSSaveDirectory, "LastXLSSaveDirectory", program, true},
        {TLogdeskText::MonGraphSensor, "MONGRAPHSENSOR", ""},
        {TLogdeskText::MonGraphIntf, "MONGRAPHINTF", ""},
        {TLogdeskText::MonGraphSensorIf, "MONGRAPHSENSORIF", ""},
        {TLogdeskText::MonGraphQos, "MONGRAPHQOS", ""},
        {TLogdeskText::MonGraphSensorQos, "MONGRAPHSENSORQOS", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TLogdeskConfiguration::NameOf(c.text), c.name);
        // The text carries the name of its own key, such as "value of LastUserLogin", so a value
        // stored under another setting's key would show.
        const std::string written = "value of " + std::string(c.name);
        if (c.path) {
            EXPECT_EQ(configuration_.ReadPath(c.text), TPath(c.defaultValue));
            configuration_.WritePath(c.text, written);
            EXPECT_EQ(configuration_.ReadPath(c.text), TPath(written));
            // Paths and plain texts are kept apart: Read() on a path setting throws
            // std::logic_error, and so does ReadPath() on a text one. A setting that changes kind
            // needs its callers changed too.
            EXPECT_THROW(configuration_.Read(c.text), std::logic_error);
        } else {
            EXPECT_EQ(configuration_.Read(c.text), c.defaultValue);
            configuration_.Write(c.text, written);
            EXPECT_EQ(configuration_.Read(c.text), written);
            EXPECT_THROW(configuration_.ReadPath(c.text), std::logic_error);
        }
        // Both kinds end up as the same plain text in the store; a path is neither made absolute
        // nor altered by its spaces.
        EXPECT_EQ(StoredValues()->value(c.name).toString().toStdString(), "value of " + std::string(c.name));
    }
    // An empty category address stores the default itself.
    configuration_.Write(TLogdeskText::UrlSubmitCategUrl, "");
    EXPECT_EQ(StoredValues()->value("URLSUBMITCATEGURL").toString(), "https://urlcategory.tavrik.example/submit");
    configuration_.Write(TLogdeskText::UrlOnlineHelp, "");
    EXPECT_EQ(StoredValues()->value("URLONLINEHELP").toString(), "");

    // A name may hold a space or a comma: "fw,nice" must come back as one name and not as two.
    configuration_.SetLastBDDFirewallSelection({"fw-paris", "fw lyon", "fw,nice"});
    EXPECT_EQ(configuration_.GetLastBDDFirewallSelection(), (std::vector<std::string>{"fw-paris", "fw lyon", "fw,nice"}));
    // An empty selection reads back with no names at all, rather than as a list holding one blank
    // name.
    configuration_.SetLastBDDFirewallSelection({});
    EXPECT_TRUE(configuration_.GetLastBDDFirewallSelection().empty());
}

TEST_F(LogdeskConfigurationTest, CollectorPortZeroIsStoredAsTheDefaultPort)
{
    // Zero is replaced on both sides: the setter stores 1380 for it, and the getter gives 1380
    // when the store itself holds 0. Another port, such as 2400, passes unchanged.
    EXPECT_EQ(configuration_.GetLogCollectorPort(), 1380);
    configuration_.SetLogCollectorPort(0);
    EXPECT_EQ(StoredValues()->value("LOGCOLLECTORPort").toInt(), 1380);
    configuration_.SetLogCollectorPort(2400);
    EXPECT_EQ(configuration_.GetLogCollectorPort(), 2400);
    StoredValues()->setValue("LOGCOLLECTORPort", 0); // written by an older release
    EXPECT_EQ(configuration_.GetLogCollectorPort(), 1380);
}

TEST_F(LogdeskConfigurationTest, CollectorPasswordIsStoredEncipheredUnderThePassPhraseOrTheStoredKey)
{
    configuration_.SetLogCollectorPassword("c0llect0r");
    const QString withKey = StoredValues()->value("LOGCOLLECTORPassword").toString();
    EXPECT_FALSE(withKey.contains("c0llect0r"));
    // Nine characters of password take 18 in the store, two for each.
    EXPECT_EQ(withKey.size(), 18);
    EXPECT_EQ(configuration_.GetLogCollectorPassword(), "c0llect0r");

    configuration_.SetPassPhrase("book phrase");
    // Changing the pass phrase does not encipher the stored password again. Reading it under the
    // new key gives some other text and no exception, so the password has to be set once more
    // after a change of phrase.
    EXPECT_NE(configuration_.GetLogCollectorPassword(), "c0llect0r"); // another key
    configuration_.SetLogCollectorPassword("c0llect0r");
    // The same password under another key gives another stored text.
    EXPECT_NE(StoredValues()->value("LOGCOLLECTORPassword").toString(), withKey);
    EXPECT_EQ(configuration_.GetLogCollectorPassword(), "c0llect0r");

    configuration_.SetLogCollectorPassword("");
    EXPECT_EQ(configuration_.GetLogCollectorPassword(), "");
}

TEST_F(LogdeskConfigurationTest, PassPhraseComesFromTheCommandLineAndIsNeverStored)
{
    TLogdeskCommandLine line;
    line.PassPhrase = "from the command line";
    // The phrase of the command line is only the starting value; SetPassPhrase() replaces it for
    // this object.
    TLogdeskConfiguration configuration(line);
    EXPECT_EQ(configuration.GetPassPhrase(), "from the command line");
    configuration.SetPassPhrase("typed");
    EXPECT_EQ(configuration.GetPassPhrase(), "typed");
    // Every value of the Logdesk group is compared, whatever its key, so the phrase would be found
    // even under an unexpected name.
    for (const QString& key : StoredValues()->allKeys())
        EXPECT_NE(StoredValues()->value(key).toString(), "typed") << key.toStdString();
}

TEST_F(LogdeskConfigurationTest, DefaultLocalEntryPasswordsAreSettings)
{
    EXPECT_EQ(configuration_.GetDefaultEntryPassword(TLocalEntryKind::Collector), "korlin");
    EXPECT_EQ(configuration_.GetDefaultEntryPassword(TLocalEntryKind::Database), "tamsquid");
    EXPECT_EQ(configuration_.GetDefaultEntryPassword(TLocalEntryKind::Autoreport), "korlin");
    // The built-in password has already been given once above, so the next call passes only if the
    // getter looks in the store each time.
    StoredValues()->setValue("DefaultDatabasePassword", "site database");
    EXPECT_EQ(configuration_.GetDefaultEntryPassword(TLocalEntryKind::Database), "site database");
}

TEST_F(LogdeskConfigurationTest, SyslogFolderIsReadFromTheSystemFirstAndWrittenToTheUser)
{
    const QString folder = LogdeskTestHome::SystemSettingsFolder() + "/Tavrik";
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile system(folder + "/Tavrik.conf");
    ASSERT_TRUE(system.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Keys without a group stand under [General] in the file. DIRSYSLOG is such a key, unlike the
    // values of the Logdesk group.
    system.write("[General]\nDIRSYSLOG=/var/log/appliances\n");
    system.close();
    QFile::setPermissions(system.fileName(), QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    EXPECT_EQ(configuration_.GetDirSyslog(), "/var/log/appliances");

    // The system's settings cannot be written by a user; a folder that cannot
    // be made stands for them here, also for a test run as root.
    QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, "/proc/tavrik-system-settings");
    // False tells that the system's settings were not written; the user's value is stored all the
    // same, as the next lines check.
    EXPECT_FALSE(configuration_.SetDirSyslog("/home/logs"));
    QSettings user(QSettings::NativeFormat, QSettings::UserScope, "Tavrik", "Tavrik");
    EXPECT_EQ(user.value("DIRSYSLOG").toString(), "/home/logs");
    // setPath() acts on QSettings objects made after it. The answer changes although
    // configuration_ is older, so the system's settings are opened at each call.
    EXPECT_EQ(configuration_.GetDirSyslog(), "/home/logs"); // no system value there: the user's

    // The path holds for the whole process, so it is set back for the tests that follow. With both
    // values present the system's wins over the user's /home/logs.
    QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, LogdeskTestHome::SystemSettingsFolder());
    EXPECT_EQ(configuration_.GetDirSyslog(), "/var/log/appliances");
    // The fixture empties the user's store only; left behind, this file would decide the syslog
    // folder in later tests.
    ASSERT_TRUE(QFile::remove(system.fileName()));
}

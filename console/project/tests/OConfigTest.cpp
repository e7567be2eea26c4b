/*
 * Checks that the console's settings are loaded, saved and given defaults, and that the registry
 * of client tools finds the right program for a version. Constructing a TGlobalConfig is what
 * loads it: it reads the user's file, or the common file when the user has none, and creates the
 * working folders. Tests therefore write their file first and construct the object after. Save
 * writes the user's file, and a further object shows what a later start would read. The fixture
 * clears the files and folders these tests share on disk.
 */
#include "console/project/OConfig.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/DataFolders.h"
#include "console/project/OObjects.h"

#include "commonlib/ZelString.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

namespace {

// Returns the raw bytes, with no conversion of character set or line ends, so saved files can be
// compared byte for byte.
std::string ReadText(const TPath& path)
{
    std::ifstream in(path.Bytes(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Makes the parent folder first, because an output stream does not create folders and would fail
// without a word.
void WriteText(const TPath& path, const std::string& text)
{
    QDir().mkpath(QFileInfo(PathToQString(path)).path());
    std::ofstream(path.Bytes(), std::ios::binary) << text;
}

// Gives each test an empty user folder, no common file and a fresh home folder under the real one.
class ConfigTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Cleared before the next line constructs a TGlobalConfig, so that object does not load a
        // file left by an earlier test.
        QDir(PathToQString(SuiteUserDataFolder())).removeRecursively();
        QFile::remove(PathToQString(TGlobalConfig().CommonFileName()));
        // Cleared again, because the object constructed just above to get the file name has made
        // its default folders there.
        QDir(PathToQString(SuiteUserDataFolder())).removeRecursively();
        home = QDir::homePath().toStdString() + "/config-test";
        QDir(PathToQString(TPath(home))).removeRecursively();
    }
    // A fixture with its folders placed under the test's home: as the disk's
    // bytes (the form files were written in before), or in the ISO-8859-1 the
    // file declares, with character references for the letters it lacks.
    std::string Fixture(const std::string& name, bool latin1 = false) const
    {
        std::string written;
        // Works on whole code points, not bytes. ASCII and 0xA0 to 0xFF go out as one byte,
        // anything else as a decimal reference: U+00E9 becomes the byte E9 and U+20AC becomes
        // "&#8364;".
        for (char32_t c : QString::fromStdString(home).toUcs4())
            written += c < 0x80 || (c >= 0xA0 && c <= 0xFF) ? std::string(1, char(c))
                                                            : "&#" + std::to_string(uint32_t(c)) + ";";
        return ReplaceAllText("@HOME@", latin1 ? written : home,
                              ReadText(std::string(COCKPIT_PROJECT_TEST_DATA) + "/" + name));
    }
    std::string home;
};

TEST_F(ConfigTest, DefaultsWithoutAnyFile)
{
    // With neither file present, each value below is a built-in default.
    TGlobalConfig config;
    EXPECT_FALSE(config.RecordDesktop);
    EXPECT_TRUE(config.RegisterExtension);
    EXPECT_EQ(config.UpdateCheckType, 2);
    EXPECT_EQ(config.LastUpdateDate, 0);
    EXPECT_EQ(config.VisiblesInformations, "11111111111111");
    EXPECT_TRUE(config.ExternalTools.empty());
    const TPath suite = SuiteUserDataFolder();
    EXPECT_EQ(config.UpdateFolder, suite / "update/");
    EXPECT_EQ(config.BackupFolder, suite / "Backup/");
    EXPECT_EQ(config.ScriptFolder, suite / "script/");
    // Loading creates these folders on disk; the log folder lies inside the script folder, so that
    // one exists as well.
    for (const TPath& folder : {config.UpdateFolder, config.BackupFolder, config.GetScriptLogFolder()})
        EXPECT_TRUE(QFileInfo(PathToQString(folder)).isDir()) << folder.Bytes();
    EXPECT_FALSE(QFile::exists(PathToQString(config.UserFileName())));   // reading writes nothing
}

TEST_F(ConfigTest, AHandWrittenFileReadsSavesAndReadsBack)
{
    // The temporary object only supplies the path. The file must be in place before the next
    // object is constructed, since that is when it is read.
    WriteText(TGlobalConfig().UserFileName(), Fixture("config-by-hand.xml"));
    TGlobalConfig config;
    EXPECT_TRUE(config.RecordDesktop);
    EXPECT_TRUE(config.RecordLastProject);   // element names without regard to case
    EXPECT_EQ(config.LastProjectFilename, home + "/net & lab.ckp");
    EXPECT_EQ(config.UpdateCheckType, 4);
    // The slash in the format stands for the date separator, which comes out as a dash.
    EXPECT_EQ(FormatDateTime("yyyy/mm/dd", config.LastUpdateDate), "2026-12-24");
    EXPECT_EQ(config.UpdateFolder, home + "/updates/");   // made, with the delimiter
    EXPECT_TRUE(QFileInfo(PathToQString(config.UpdateFolder)).isDir());
    EXPECT_TRUE(QFileInfo(PathToQString(TPath(home + "/scripts/log"))).isDir());
    // The program and the options as the system has them: the home's letters
    // from the disk's bytes, an 8-bit letter of a file of before as its letter.
    EXPECT_EQ(config.ExternalTools,
              (std::vector<TExternalTool>{{"Ping", home + "/bin/ping", "-c 3 -f " + home + "/hosts $ADDRESS$"},
                                          {"Web", "empty", "https://$ADDRESS$/d\xc3\xa9p\xc3\xb4t/"},
                                          {"Files", "/usr/bin/files", "empty"}}));   // no options for tool 2: the list ends there
    ASSERT_EQ(config.ClientTools.Count(), 2);              // the unknown kind is not registered
    EXPECT_EQ(config.ClientTools.GetToolPath(0, "9.1.0.5"), "/opt/tools/helmsman.exe");

    config.Save();
    // Save writes its own fixed form rather than the layout of the file it read, with the home
    // path now in ISO-8859-1 and references.
    EXPECT_EQ(ReadText(config.UserFileName()), Fixture("config-saved.xml", true));
    // Loads the file just saved and saves it again. The same bytes must come out, so repeated
    // starts do not slowly change the file.
    TGlobalConfig again;
    again.Save();
    EXPECT_EQ(ReadText(again.UserFileName()), Fixture("config-saved.xml", true));
}

// The file declares ISO-8859-1: every path in it, whatever its letters, reads
// whole in Qt's XML reader, as the file system has it.
TEST_F(ConfigTest, EveryPathReadsWholeInAnyXmlReader)
{
    TGlobalConfig config;
    // Mixes letters that ISO-8859-1 has with letters it lacks. The d is written as \x64 because a
    // plain d right after a hex escape would be read as one more digit of it.
    const std::string folder = home + "/\xd0\x94\xd0\xbc\xd0\xb8\xd1\x82\xd1\x80\xd0\xb8\xd0\xb9 \xc5\x81\xc3\xb3\x64\xc5\xba \xe7\x8e\x8b/";
    config.CurrentProjectPath = folder;
    config.LastProjectFilename = folder + "r\xc3\xa9seau \xe2\x82\xac.ckp";
    config.UpdateFolder = folder + "mises \xc3\xa0 jour/";
    config.BackupFolder = folder + "\xd0\xba\xd0\xbe\xd0\xbf\xd0\xb8\xd0\xb8/";
    config.ScriptFolder = folder + "scripts/";
    config.ExternalTools.push_back({"Outil", folder + "\xe5\xb7\xa5\xe5\x85\xb7", "-v -f " + folder + "\xd0\xba.cfg"});
    config.ClientTools.RegisterTool(0, "9.1.0.5", folder + "helmsman.exe");
    config.Save();

    QFile file(PathToQString(config.UserFileName()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The disk's bytes of each path, and the options as typed.
    const std::pair<const char*, std::string> expected[] = {
        {"CurrentProjectPath", config.CurrentProjectPath.Bytes()},
        {"LastProjectFilename", config.LastProjectFilename.Bytes()},
        {"UpdateFolder", config.UpdateFolder.Bytes()},
        {"BackupFolder", config.BackupFolder.Bytes()},
        {"ScriptFolder", config.ScriptFolder.Bytes()},
        {"ToolPath0", folder + "\xe5\xb7\xa5\xe5\x85\xb7"},
        {"ToolOptions0", "-v -f " + folder + "\xd0\xba.cfg"},
        {"FileName", folder + "helmsman.exe"},
    };
    QXmlStreamReader reader(&file);
    std::map<QString, QString> texts;
    // readElementText raises an error on an element with children, so it is called only for the
    // leaf elements named above and not for the containers around them.
    while (!reader.atEnd())
        if (reader.readNext() == QXmlStreamReader::StartElement
            && std::any_of(std::begin(expected), std::end(expected),
                           [&reader](const auto& e) { return reader.name() == QLatin1String(e.first); }))
            texts[reader.name().toString()] = reader.readElementText();
    // The loop also ends when the XML is malformed, so this check tells a clean end from a broken
    // file.
    ASSERT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    for (const auto& [element, bytes] : expected) {
        SCOPED_TRACE(element);
        // An element that was not found gives an empty string from the map and fails here.
        EXPECT_EQ(texts[QString::fromLatin1(element)], QString::fromUtf8(bytes));
    }
    // And the console reads them back as it wrote them.
    TGlobalConfig again;
    // Compared with the object that was saved, so a loss in either writing or reading shows.
    EXPECT_EQ(again.LastProjectFilename, config.LastProjectFilename);
    EXPECT_EQ(again.BackupFolder, config.BackupFolder);
    EXPECT_EQ(again.ExternalTools, config.ExternalTools);
    EXPECT_EQ(again.ClientTools.GetToolPath(0, "9.1.0.5"), folder + "helmsman.exe");
}

TEST_F(ConfigTest, TheCommonFileServesUntilTheUserHasOne)
{
    TGlobalConfig first;
    // The common file lies outside the folder that holds the user's settings, and there is no user
    // file yet, so the next object loads this one.
    WriteText(first.CommonFileName(),
              "<Tavrik><General><UpdateCheckType>0</UpdateCheckType><LastUpdateDate>no date</LastUpdateDate>"
              "<BackupFolder>/proc/no/such/folder</BackupFolder><BackupGenericKey>site key</BackupGenericKey>"
              "</General></Tavrik>");
    TGlobalConfig config;
    EXPECT_EQ(config.UpdateCheckType, 0);
    EXPECT_EQ(config.LastUpdateDate, 0);                                 // a date that does not parse
    EXPECT_EQ(config.BackupFolder, SuiteUserDataFolder() / "Backup/");   // a folder that cannot be made
    config.UpdateCheckType = 3;
    // Writes the user's file and leaves the common one alone. From here on the user's file wins,
    // so 3 is read rather than the common file's 0.
    config.Save();
    EXPECT_EQ(TGlobalConfig().UpdateCheckType, 3);   // the user's file now
    EXPECT_EQ(TGlobalConfig().BackupGenericKey, "site key");   // kept, as it is not the built-in one
}

TEST(Config, ExternalToolListAndVersions)
{
    TGlobalConfig config;
    // assign replaces whatever tools were loaded, so the result does not hang on files left on
    // this machine. Eleven tools leave room for one more, and the twelfth fills the list.
    config.ExternalTools.assign(11, {"name", "path", "options"});
    EXPECT_FALSE(config.IsExternalToolListFull());
    config.ExternalTools.push_back({"name", "path", "options"});
    EXPECT_TRUE(config.IsExternalToolListFull());

    TClient client("fw");
    std::string text;
    EXPECT_FALSE(TGlobalConfig::GetClientVersionText(client, text));
    EXPECT_EQ(text, "0.0.0.0");
    client.Attributs().SetValue("Firmware", "9.1.3");
    EXPECT_TRUE(TGlobalConfig::GetClientVersionText(client, text));
    EXPECT_EQ(text, "9.1.3.0");

    std::string name = "a/b:c";
    // Changes the name in place; both the slash and the colon become the given character.
    EXPECT_TRUE(CleanPathChars(name, '_'));
    EXPECT_EQ(name, "a_b_c");
}

TEST(ClientTools, FindingAndRegistering)
{
    TClientToolsManager tools;
    tools.RegisterTool(0, "9.1.0.5", "/a/helmsman.exe");
    tools.RegisterTool(0, "9.1.2.1", "/b/helmsman.exe");
    tools.RegisterTool(0, "9.1.2.0", "/c/helmsman.exe");
    tools.RegisterTool(1, "9.0.0.1", "/a/monitor.exe");
    tools.RegisterTool(1, "9.2.0.0", "/b/monitor.exe");
    tools.RegisterTool(4, "1.0.0.0", "/v/Keelgate.exe");
    // A tool of no known kind is ignored, so seven calls leave six entries.
    tools.RegisterTool(kToolKindNone, "1.0.0.0", "/none");
    EXPECT_EQ(tools.Count(), 6);
    EXPECT_EQ(tools.GetToolPath(0, "9.1.3.0"), "/b/helmsman.exe");   // same major and minor, highest release
    EXPECT_EQ(tools.GetToolPath(0, "9.1.0.5"), "/a/helmsman.exe");   // the exact version first
    // No tool of kind 0 is for 9.0, and another minor version is not accepted in its place.
    EXPECT_EQ(tools.GetToolPath(0, "9.0.4.0"), "");
    EXPECT_EQ(tools.GetToolPath(1, "5.0.0.0"), "/b/monitor.exe");    // the highest monitor whatever the version
    // The same kind and version replaces the path instead of adding an entry, and keeps its place:
    // the versions below still come in order of registration, unsorted.
    tools.RegisterTool(0, "9.1.2.1", "/new/helmsman.exe");
    EXPECT_EQ(tools.GetToolPath(0, "9.1.2.1"), "/new/helmsman.exe");
    EXPECT_EQ(tools.GetVersions(0), (std::vector<std::string>{"9.1.0.5", "9.1.2.1", "9.1.2.0"}));
    EXPECT_EQ(tools.GetFirstPath(4), "/v/Keelgate.exe");
    // An empty path here does not mean that nothing is registered, since kind 0 has three entries
    // at this point.
    EXPECT_EQ(tools.GetFirstPath(0), "");
    tools.RemoveKind(0);
    EXPECT_EQ(tools.Count(), 3);
    EXPECT_EQ(ToolKindFromName("zudovuzezeridav"), 5);
    EXPECT_EQ(ToolKindFromName("x"), kToolKindNone);
}

} // namespace

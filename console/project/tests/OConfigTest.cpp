#include "console/project/OConfig.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/DataFolders.h"
#include "console/project/OObjects.h"

#include "commonlib/ZelString.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteText(const std::string& path, const std::string& text)
{
    QDir().mkpath(QFileInfo(PathToQString(path)).path());
    std::ofstream(path, std::ios::binary) << text;
}

class ConfigTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QDir(PathToQString(SuiteUserDataFolder())).removeRecursively();
        QFile::remove(PathToQString(TGlobalConfig().CommonFileName()));
        QDir(PathToQString(SuiteUserDataFolder())).removeRecursively();
        home = QDir::homePath().toStdString() + "/config-test";
        QDir(PathToQString(home)).removeRecursively();
    }
    // A fixture with its folders placed under the test's home.
    std::string Fixture(const std::string& name) const
    {
        return ReplaceAllText("@HOME@", home, ReadText(std::string(COCKPIT_PROJECT_TEST_DATA) + "/" + name));
    }
    std::string home;
};

TEST_F(ConfigTest, DefaultsWithoutAnyFile)
{
    TGlobalConfig config;
    EXPECT_FALSE(config.RecordDesktop);
    EXPECT_TRUE(config.RegisterExtension);
    EXPECT_EQ(config.UpdateCheckType, 2);
    EXPECT_EQ(config.LastUpdateDate, 0);
    EXPECT_EQ(config.VisiblesInformations, "11111111111111");
    EXPECT_EQ(config.ExternalTools.Count(), 0);
    const std::string suite = SuiteUserDataFolder();
    EXPECT_EQ(config.UpdateFolder, suite + "update/");
    EXPECT_EQ(config.BackupFolder, suite + "Backup/");
    EXPECT_EQ(config.ScriptFolder, suite + "script/");
    for (const std::string& folder : {config.UpdateFolder, config.BackupFolder, config.GetScriptLogFolder()})
        EXPECT_TRUE(QFileInfo(PathToQString(folder)).isDir()) << folder;
    EXPECT_FALSE(QFile::exists(PathToQString(config.UserFileName())));   // reading writes nothing
}

TEST_F(ConfigTest, AHandWrittenFileReadsSavesAndReadsBack)
{
    WriteText(TGlobalConfig().UserFileName(), Fixture("config-by-hand.xml"));
    TGlobalConfig config;
    EXPECT_TRUE(config.RecordDesktop);
    EXPECT_TRUE(config.RecordLastProject);   // element names without regard to case
    EXPECT_EQ(config.LastProjectFilename, home + "/net & lab.ckp");
    EXPECT_EQ(config.UpdateCheckType, 4);
    EXPECT_EQ(FormatDateTime("yyyy/mm/dd", config.LastUpdateDate), "2026-12-24");
    EXPECT_EQ(config.UpdateFolder, home + "/updates/");   // made, with the delimiter
    EXPECT_TRUE(QFileInfo(PathToQString(config.UpdateFolder)).isDir());
    EXPECT_TRUE(QFileInfo(PathToQString(home + "/scripts/log")).isDir());
    EXPECT_EQ(config.ExternalTools,
              (TStringList{"Ping", "/bin/ping", "-c 3 $ADDRESS$", "Web", "empty", "https://$ADDRESS$/", "Files",
                           "/usr/bin/files", "empty"}));   // no options for tool 2: the list ends there
    ASSERT_EQ(config.ClientTools.Count(), 2);              // the unknown kind is not registered
    EXPECT_EQ(config.ClientTools.GetToolPath(0, "9.1.0.5"), "/opt/tools/helmsman.exe");

    config.Save();
    EXPECT_EQ(ReadText(config.UserFileName()), Fixture("config-saved.xml"));
    TGlobalConfig again;
    again.Save();
    EXPECT_EQ(ReadText(again.UserFileName()), Fixture("config-saved.xml"));
}

TEST_F(ConfigTest, TheCommonFileServesUntilTheUserHasOne)
{
    TGlobalConfig first;
    WriteText(first.CommonFileName(),
              "<Tavrik><General><UpdateCheckType>0</UpdateCheckType><LastUpdateDate>no date</LastUpdateDate>"
              "<BackupFolder>/proc/no/such/folder</BackupFolder><BackupGenericKey>site key</BackupGenericKey>"
              "</General></Tavrik>");
    TGlobalConfig config;
    EXPECT_EQ(config.UpdateCheckType, 0);
    EXPECT_EQ(config.LastUpdateDate, 0);                                 // a date that does not parse
    EXPECT_EQ(config.BackupFolder, SuiteUserDataFolder() + "Backup/");   // a folder that cannot be made
    config.UpdateCheckType = 3;
    config.Save();
    EXPECT_EQ(TGlobalConfig().UpdateCheckType, 3);   // the user's file now
    EXPECT_EQ(TGlobalConfig().BackupGenericKey, "site key");   // kept, as it is not the built-in one
}

TEST(Config, ExternalToolListAndVersions)
{
    TGlobalConfig config;
    for (int tool = 0; tool < 11; ++tool)
        for (const char* text : {"name", "path", "options"})
            config.ExternalTools.Add(text);
    EXPECT_FALSE(config.IsExternalToolListFull());
    for (const char* text : {"name", "path", "options"})
        config.ExternalTools.Add(text);
    EXPECT_TRUE(config.IsExternalToolListFull());

    TClient client("fw");
    std::string text;
    EXPECT_FALSE(TGlobalConfig::GetClientVersionText(client, text));
    EXPECT_EQ(text, "0.0.0.0");
    client.Attributs().SetValue("Firmware", "9.1.3");
    EXPECT_TRUE(TGlobalConfig::GetClientVersionText(client, text));
    EXPECT_EQ(text, "9.1.3.0");

    std::string name = "a/b:c";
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
    tools.RegisterTool(kToolKindNone, "1.0.0.0", "/none");
    EXPECT_EQ(tools.Count(), 6);
    EXPECT_EQ(tools.GetToolPath(0, "9.1.3.0"), "/b/helmsman.exe");   // same major and minor, highest release
    EXPECT_EQ(tools.GetToolPath(0, "9.1.0.5"), "/a/helmsman.exe");   // the exact version first
    EXPECT_EQ(tools.GetToolPath(0, "9.0.4.0"), "");
    EXPECT_EQ(tools.GetToolPath(1, "5.0.0.0"), "/b/monitor.exe");    // the highest monitor whatever the version
    tools.RegisterTool(0, "9.1.2.1", "/new/helmsman.exe");
    EXPECT_EQ(tools.GetToolPath(0, "9.1.2.1"), "/new/helmsman.exe");
    EXPECT_EQ(tools.GetVersions(0), (std::vector<std::string>{"9.1.0.5", "9.1.2.1", "9.1.2.0"}));
    EXPECT_EQ(tools.GetFirstPath(4), "/v/Keelgate.exe");
    EXPECT_EQ(tools.GetFirstPath(0), "");
    tools.RemoveKind(0);
    EXPECT_EQ(tools.Count(), 3);
    EXPECT_EQ(ToolKindFromName("zudovuzezeridav"), 5);
    EXPECT_EQ(ToolKindFromName("x"), kToolKindNone);
}

} // namespace

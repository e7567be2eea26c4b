// The log analyser's own cluster wherever the user's folders lie: a data
// folder of a long path and an accented name, temporary and runtime folders
// too long for a local socket, and what a making that failed halfway left behind.

#include "logdesk/data/LogDatabaseCluster.h"
#include "logdesk/data/dmBddFwLogsPgSql.h"
#include "logdesk/data/tests/PostgresProcesses.h"
#include "tests/support/ScopedVariable.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A new folder of the temporary folder (which the server's user may enter
// when the tests run as root), removed with the object, and a folder of that
// many characters below it.
class TLongFolder {
public:
    TLongFolder(const std::string& under, size_t length)
        : root_(under + "/cluster-XXXXXX")
    {
        if (!mkdtemp(root_.data()))
            return;
        chmod(root_.c_str(), 0711);
        path_ = root_;
        while (path_.size() < length)
            path_ += "/" + std::string(std::min<size_t>(40, length - path_.size()), 'd');
        std::filesystem::create_directories(path_);
    }
    ~TLongFolder()
    {
        std::error_code ignored; // a folder of the test's own temporary folder
        std::filesystem::remove_all(root_, ignored);
    }
    TLongFolder(const TLongFolder&) = delete;
    TLongFolder& operator=(const TLongFolder&) = delete;

    // Empty when it could not be made.
    const std::string& Path() const { return path_; }

private:
    std::string root_;
    std::string path_;
};

} // namespace

TEST(LogDatabaseClusterTest, MadeAndReachedWhateverTheLengthOfTheUsersFolders)
{
    const char* temporary = std::getenv("TMPDIR");
    const std::string base = temporary && *temporary ? temporary : "/tmp";
    struct Case {
        const char* name;
        size_t dataLength;      // of the cluster's folder
        size_t temporaryLength; // of TMPDIR and XDG_RUNTIME_DIR, 0: as they are
    };
    const Case cases[] = {
        {"as they are", 60, 0},
        {"a long home", 140, 0},
        {"long temporary and runtime folders", 140, 120},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TLongFolder data("/tmp", c.dataLength);
        ASSERT_FALSE(data.Path().empty());
        // The cluster's folder, named with letters in and outside Windows-1252.
        const std::string folder = data.Path() + "/donn\xc3\xa9" "es \xd0\x94\xc5\x81", disk = folder;
        const TLongFolder longTemporary(base, c.temporaryLength);
        std::optional<TScopedVariable> tmpdir, runtime;
        if (c.temporaryLength) {
            ASSERT_GE(longTemporary.Path().size(), c.temporaryLength);
            tmpdir.emplace("TMPDIR", longTemporary.Path());
            runtime.emplace("XDG_RUNTIME_DIR", longTemporary.Path());
        }
        // A first making that failed halfway: a data folder without a
        // cluster and the start of another one beside it.
        std::filesystem::create_directories(disk + "/data");
        std::filesystem::create_directories(disk + "/data.new/global");
        TLogDatabaseCluster cluster(folder, TLogDatabaseCluster::TServerLife::BoundToCaller);
        ASSERT_NO_THROW(cluster.Ensure());
        EXPECT_TRUE(cluster.Exists());
        EXPECT_TRUE(std::filesystem::exists(disk + "/data/PG_VERSION"));
        EXPECT_FALSE(std::filesystem::exists(disk + "/data.new"));
        TdmBddFwLogsPgSql layer;
        layer.SetPort(cluster.Port());
        EXPECT_EQ(layer.Connect(TLogDatabaseCluster::Host, cluster.Password()), dcrOk) << layer.LastError();
        layer.Disconnect();
        cluster.Stop();
        // Down, it starts again on its own settings.
        ASSERT_NO_THROW(cluster.Ensure());
        EXPECT_EQ(layer.Connect(TLogDatabaseCluster::Host, cluster.Password()), dcrOk) << layer.LastError();
        layer.Disconnect();
    }
}

// Run as root, the server's user must reach the data folder: a private home
// (0700) is said, with what to do, before anything is made.
TEST(LogDatabaseClusterTest, AsRootAFolderTheServerCannotEnterIsSaidBeforeAnythingIsMade)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "the server runs as the user who starts it";
    const TLongFolder home("/tmp", 40);
    ASSERT_FALSE(home.Path().empty());
    const std::string root = home.Path().substr(0, home.Path().find('/', 5));
    ASSERT_EQ(chmod(root.c_str(), 0700), 0);
    const std::string folder = home.Path() + "/Database";
    TLogDatabaseCluster cluster(folder);
    try {
        cluster.Ensure();
        ADD_FAILURE() << "made in a folder its server cannot enter";
    } catch (const std::runtime_error& error) {
        const std::string text = error.what();
        EXPECT_NE(text.find("who cannot enter " + root), std::string::npos) << text;
        EXPECT_NE(text.find("chmod o+x"), std::string::npos) << text;
    }
    EXPECT_FALSE(std::filesystem::exists(folder + "/data"));
    EXPECT_FALSE(std::filesystem::exists(folder + "/password"));
}

namespace {

std::string SettingsOf(const std::string& folder)
{
    std::ifstream in(folder + "/data/logdesk.conf");
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

} // namespace

// Each run of the programs on the user's cluster is a cluster object of its
// own, from a shell whose runtime and temporary folders may differ from the
// first run's: the server keeps the socket folder of its first start, and a
// later run reaches it there (one server, one setting). Stopped by a run that
// did not start it, it starts again in another folder only when the recorded
// one is gone.
TEST(LogDatabaseClusterTest, OneSocketFolderWhateverTheEnvironmentOfEachRun)
{
    const TLongFolder data("/tmp", 40), a("/tmp", 20), b("/tmp", 20);
    ASSERT_FALSE(data.Path().empty() || a.Path().empty() || b.Path().empty());
    const std::string folder = data.Path() + "/Database";
    // A run from a shell with those runtime and temporary folders (none: unset).
    const auto ensureFrom = [&](const std::string& environment) {
        const TScopedVariable runtime("XDG_RUNTIME_DIR", environment), tmpdir("TMPDIR", environment);
        TLogDatabaseCluster cluster(folder);
        cluster.Ensure();
        TdmBddFwLogsPgSql layer;
        layer.SetPort(cluster.Port());
        EXPECT_EQ(layer.Connect(TLogDatabaseCluster::Host, cluster.Password()), dcrOk) << layer.LastError();
        layer.Disconnect();
    };
    struct TStopAtEnd {
        std::string folder;
        ~TStopAtEnd() { TLogDatabaseCluster(folder).Stop(); }
    } stopAtEnd{folder};

    struct Case {
        const char* name;
        std::string environment;
    };
    const Case runs[] = {{"first run", a.Path()}, {"another runtime folder", b.Path()}, {"none", ""}};
    std::string settings;
    for (const Case& c : runs) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_THROW(ensureFrom(c.environment));
        if (settings.empty())
            settings = SettingsOf(folder);
        EXPECT_EQ(SettingsOf(folder), settings) << "the settings of the first start";
        EXPECT_NE(settings.find(a.Path() + "/"), std::string::npos) << settings;
        EXPECT_EQ(PostgresServersIn(data.Path() + "/").size(), 1u) << "one server";
    }

    // Stopped by an object that did not start it, from yet another environment.
    {
        const TScopedVariable runtime("XDG_RUNTIME_DIR", b.Path()), tmpdir("TMPDIR", b.Path());
        ASSERT_NO_THROW(TLogDatabaseCluster(folder).Stop());
    }
    EXPECT_TRUE(PostgresServersIn(data.Path() + "/").empty()) << "stopped";
    // Down, it starts again in its recorded folder...
    ASSERT_NO_THROW(ensureFrom(b.Path()));
    EXPECT_EQ(SettingsOf(folder), settings);
    TLogDatabaseCluster(folder).Stop();
    // ... and in another one only when the recorded one cannot be made again.
    std::filesystem::remove_all(a.Path());
    ASSERT_NO_THROW(ensureFrom(b.Path()));
    EXPECT_EQ(SettingsOf(folder).find(a.Path() + "/"), std::string::npos);
    EXPECT_NE(SettingsOf(folder).find(b.Path() + "/"), std::string::npos) << SettingsOf(folder);
    EXPECT_EQ(PostgresServersIn(data.Path() + "/").size(), 1u);
}

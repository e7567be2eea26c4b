// A backup downloaded from the emulator and uploaded again with "CONFIG
// RESTORE": the restored store replaces what was changed meanwhile; a wrong
// password or a foreign file leaves the store as it is.

#include "tests/appliance/Answer.h"
#include "tests/appliance/ApplianceEmulator.h"
#include "tests/appliance/tests/MiniClient.h"

#include <gtest/gtest.h>

using namespace appliance;
using emutest::Answer;
using emutest::MiniClient;

namespace {

// Asks for all hosts. The body of the answer is a heading line followed by one line per host,
// sorted by name.
const char kHostList[] = "config object list type=host start=0 limit=65535 search=0 searchfield=global";

// Each test gets a fresh emulator and one logged-in client. client is declared after emulator and
// so is destroyed before it.
class BackupRestoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Config config;
        config.fixtures = ApplianceEmulator::defaultFixtures();
        // The default state supplies the objects the tests count on: the hosts gw and web, and the
        // group servers.
        config.state = ApplianceEmulator::defaultState();
        emulator = std::make_unique<ApplianceEmulator>(config);
        ASSERT_TRUE(emulator->start());
        ASSERT_TRUE(client.logIn(emulator->port(), "modify,base"));
    }

    // Returns the decoded file, or an empty string if the command was refused, so callers check
    // for empty before they use it.
    std::string Backup(const std::string& command)
    {
        Answer answer = client.command(command);
        if (answer.number() != 101 || answer.body.empty())
            return {};
        return decodePayload(answer.body[0], {answer.body.begin() + 1, answer.body.end()}).content;
    }

    // The restore's answer to the upload of file.
    int Restore(const std::string& command, const std::string& file)
    {
        // -1 stands for an exchange that broke off before the final answer, and cannot be confused
        // with a status such as 200. Without the 102 no file may be sent, as its lines would be
        // taken for commands.
        if (client.command(command).number() != 102)
            return -1;
        for (const auto& line : encodePayload(file))
            if (!client.sendLine(line))
                return -1;
        return client.sendLine(".") ? client.readAnswer().number() : -1;
    }

    // Leaves out the heading line, so the answer must have a body: with none, the subtraction
    // would wrap around to a huge number.
    size_t Hosts() { return client.command(kHostList).body.size() - 1; }

    std::unique_ptr<ApplianceEmulator> emulator;
    MiniClient client;
};

TEST_F(BackupRestoreTest, ARestoreReplacesTheState)
{
    const std::string backup = Backup("CONFIG BACKUP list=all password=\"pw\"");
    ASSERT_FALSE(backup.empty());
    ASSERT_EQ(Hosts(), 2u);
    EXPECT_EQ(client.command("CONFIG OBJECT HOST NEW name=\"db\" ip=10.0.0.7").number(), 100);
    // web is a member of servers, so this delete also changes the group; the restore has to bring
    // back both.
    EXPECT_EQ(client.command("CONFIG OBJECT HOST DELETE name=\"web\" force=1").number(), 100);

    // Two refusals for different reasons: a good file with the wrong password, and data that is no
    // backup. The list afterwards must still show the changed store.
    EXPECT_EQ(Restore("CONFIG RESTORE list=all password=\"nope\" Refresh=1", backup), 200);
    EXPECT_EQ(Restore("CONFIG RESTORE list=all password=\"pw\" Refresh=1", "not a backup"), 200);
    Answer changed = client.command(kHostList);
    ASSERT_EQ(changed.body.size(), 3u) << "nothing restored: db and gw";
    EXPECT_EQ(changed.body[1].rfind("name=db ", 0), 0u);

    EXPECT_EQ(Restore("CONFIG RESTORE list=all password=\"pw\" Refresh=1", backup), 100);
    Answer restored = client.command(kHostList);
    ASSERT_EQ(restored.body.size(), 3u);
    // gw and web are back and db is gone: a restore replaces the store and does not merge into it.
    EXPECT_EQ(restored.body[1].rfind("name=gw ", 0), 0u);
    EXPECT_EQ(restored.body[2].rfind("name=web ", 0), 0u);
    EXPECT_EQ(client.command("config object group show name=servers").body.size(), 4u) << "web is back in servers";
    // Looks for the password with its closing quote, as it stands in the backup and restore
    // commands; the masked form must not contain it.
    for (const auto& c : emulator->commands())
        EXPECT_EQ(c.masked.find("pw\""), std::string::npos) << c.masked;
}

TEST_F(BackupRestoreTest, ARestoreWithoutPasswordUsesTheGenericKey)
{
    const std::string generic = Backup("CONFIG BACKUP list=all");
    ASSERT_FALSE(generic.empty());
    EXPECT_EQ(client.command("CONFIG OBJECT HOST DELETE name=\"gw\"").number(), 100);
    // A file made without a password opens only without one. The refused attempt leaves gw
    // deleted, so the count of 2 at the end comes from the second restore.
    EXPECT_EQ(Restore("CONFIG RESTORE list=all password=\"pw\"", generic), 200);
    EXPECT_EQ(Restore("CONFIG RESTORE list=all", generic), 100);
    EXPECT_EQ(Hosts(), 2u);
    EXPECT_EQ(client.command("CONFIG BACKUP").number(), 200) << "the list is needed";
}

} // namespace

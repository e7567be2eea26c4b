// Backups made by an emulated appliance ("CONFIG BACKUP") opened with
// DecryptVerifyBackupFile: the archive comes back whole with the right
// password or key, and a wrong password or a changed byte is refused without
// an output file.

#include "sealib/backup.h"

#include "securechannel/backupfile.h"
#include "securechannel/tests/TestUtil.h"
#include "tests/appliance/Answer.h"
#include "tests/appliance/ApplianceEmulator.h"
#include "tests/appliance/Archive.h"
#include "tests/appliance/Store.h"
#include "tests/appliance/tests/MiniClient.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Each test gets its own running emulator, a logged-in client and a temporary folder. Backup
// fetches a backup through the client and stores it as a file; Open runs the function under test
// on such a file.
class BackupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        appliance::Config config;
        config.fixtures = appliance::ApplianceEmulator::defaultFixtures();
        config.state = appliance::ApplianceEmulator::defaultState();
        config.serial = "BK0000000042";
        emulator = std::make_unique<appliance::ApplianceEmulator>(config);
        // The port is asked for only after the start. A failed assertion in SetUp keeps the test
        // body from running against a half-built fixture.
        ASSERT_TRUE(emulator->start());
        ASSERT_TRUE(client.logIn(emulator->port()));
    }

    // The backup the appliance sends for the command, written to a file.
    std::string Backup(const std::string& command)
    {
        emutest::Answer answer = client.command(command);
        // EXPECT rather than ASSERT, since a fatal assertion needs a void function and this one
        // returns the path.
        EXPECT_EQ(answer.number(), 101) << (answer.status.empty() ? "" : answer.status[0]);
        if (answer.body.empty())
            return {};
        // The first body line is passed apart from the rest. The empty check above is what makes
        // body[0] and begin() + 1 valid.
        appliance::DecodedPayload payload =
            appliance::decodePayload(answer.body[0], {answer.body.begin() + 1, answer.body.end()});
        EXPECT_TRUE(payload.ok());
        const std::string path = dir.file("backup.tv");
        sctest::writeFile(path, payload.content);
        return path;
    }

    int Open(const std::string& backup, const std::string& password)
    {
        // A marker put in beforehand: an empty error after success then proves that the call
        // itself cleared the text.
        error[0] = 'x';
        return DecryptVerifyBackupFile(backup.c_str(), output.c_str(), password.c_str(), error);
    }

    // Must stay ahead of output, whose initializer calls dir.file. It is also destroyed after the
    // client and the emulator.
    sctest::TempDir dir;
    std::unique_ptr<appliance::ApplianceEmulator> emulator;
    emutest::MiniClient client;
    const std::string output = dir.file("backup.tar.gz");
    char error[BACKUP_ERROR_SIZE];
};

// The order matters: the wrong password is tried first, while the output does not exist yet, so
// its absence afterwards shows that the refusal wrote nothing.
TEST_F(BackupTest, APasswordBackupOpensWithItsPasswordOnly)
{
    const std::string backup = Backup("CONFIG BACKUP list=all comment=\"before the change\" password=\"s3cret pass\"");
    // Looked at before any opening, so these fields are readable without the password.
    const std::string header = securechannel::backup::headerOf(sctest::readFile(backup));
    for (const char* line : {"[BACKUP]\n", "\nalgo=1\n", "\nserial=BK0000000042\n", "\ndescription=before the change\n",
                             "\ncontent=all\n", "\ntype=PASSWORD\n", "\nversion=9.1.0.0\n"})
        EXPECT_NE(header.find(line), std::string::npos) << line << " in\n" << header;
    // The emulator's command log must hide the password but keep the comment. The backup command
    // has to be the last one sent for back() to find it.
    EXPECT_EQ(emulator->commands().back().masked,
              "CONFIG BACKUP list=all comment=\"before the change\" password=\"<hidden>\"");

    EXPECT_EQ(Open(backup, "wrong"), BACKUP_ERR_PASSWORD);
    EXPECT_STRNE(error, "");
    EXPECT_FALSE(std::filesystem::exists(output));

    ASSERT_EQ(Open(backup, "s3cret pass"), BACKUP_OK) << error;
    EXPECT_STREQ(error, "");
    std::string why;
    std::optional<appliance::ArchiveFiles> files = appliance::unpackTarGz(sctest::readFile(output), &why);
    ASSERT_TRUE(files) << why;
    // Every file of the state, as the store writes it.
    appliance::Store shipped;
    // A fresh load of the default state serves as the reference, independent of the running
    // emulator's own copy.
    ASSERT_TRUE(shipped.load(appliance::ApplianceEmulator::defaultState(), &why)) << why;
    // Without this an empty state would let the loop below pass without comparing anything.
    ASSERT_FALSE(shipped.areas().empty());
    for (const auto& [name, area] : shipped.areas()) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(files->count(name + ".txt"));
        EXPECT_EQ(files->at(name + ".txt"), appliance::Store::format(area));
    }
}

// Without a password argument the header says GENERIC, and the emulator's configured key takes the
// place of the password. An empty password must not open such a file.
TEST_F(BackupTest, AGenericBackupOpensWithTheGenericKey)
{
    const std::string backup = Backup("CONFIG BACKUP list=object,filter");
    const std::string header = securechannel::backup::headerOf(sctest::readFile(backup));
    EXPECT_NE(header.find("\ntype=GENERIC\n"), std::string::npos) << header;
    EXPECT_NE(header.find("\ncontent=object,filter\n"), std::string::npos) << header;
    EXPECT_EQ(Open(backup, ""), BACKUP_ERR_PASSWORD);
    EXPECT_EQ(Open(backup, emulator->config().genericBackupKey), BACKUP_OK) << error;
}

// Each case damages one good backup in one place and expects the code for that place. A changed
// salt is reported like a wrong password, while damage to the header, nonce, archive or tag counts
// as a damaged file.
TEST_F(BackupTest, ChangedOrMissingBytesAreRefused)
{
    const std::string good = sctest::readFile(Backup("CONFIG BACKUP list=all password=\"p\""));
    // The sealed part starts right after the header, so h - 1 is the header's last byte and h the
    // first byte of the marker.
    const size_t h = securechannel::backup::kHeaderSize;
    struct Case {
        const char* what;
        size_t at;        // the byte changed
        size_t keep;      // bytes kept (the file cut), 0: all
        int code;
    } cases[] = {
        {"a byte of the header", 20, 0, BACKUP_ERR_DAMAGED},
        {"the zero padding of the header", h - 1, 0, BACKUP_ERR_DAMAGED},
        {"the salt", h + 10, 0, BACKUP_ERR_PASSWORD},
        {"the nonce", h + 42, 0, BACKUP_ERR_DAMAGED},
        {"a byte of the archive", h + 60, 0, BACKUP_ERR_DAMAGED},
        {"the tag", good.size() - 1, 0, BACKUP_ERR_DAMAGED},
        {"the format version", h + 4, 0, BACKUP_ERR_VERSION},
        {"the marker", h, 0, BACKUP_ERR_NOT_BACKUP},
        {"the last byte missing", 0, good.size() - 1, BACKUP_ERR_DAMAGED},
        {"only the header", 0, h, BACKUP_ERR_NOT_BACKUP},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A non-zero keep cuts the file and leaves at unused; with keep 0 the file stays whole and
        // one byte changes.
        std::string changed = c.keep ? good.substr(0, c.keep) : good;
        // Flipping one bit guarantees a different byte whatever was there: a zero of the padding
        // becomes 1.
        if (!c.keep)
            changed[c.at] = static_cast<char>(changed[c.at] ^ 0x01);
        sctest::writeFile(dir.file("changed.tv"), changed);
        // The password is the right one throughout, so the code can only come from the change.
        EXPECT_EQ(Open(dir.file("changed.tv"), "p"), c.code);
        EXPECT_STRNE(error, "");
        // The cases share one output path, so a file left behind by any of them shows up here.
        EXPECT_FALSE(std::filesystem::exists(output));
    }
    EXPECT_EQ(Open(dir.file("missing.tv"), "p"), BACKUP_ERR_READ);
    EXPECT_EQ(DecryptVerifyBackupFile(nullptr, output.c_str(), "p", error), BACKUP_ERR_ARGUMENT);
}

} // namespace

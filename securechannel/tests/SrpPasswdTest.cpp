/*
 * Runs the functions that add, look up and delete users in an SRP password file, whose lines hold
 * name, verifier, salt and index separated by colons. A change rewrites the file: ".sav" beside it
 * is gone after success, and the former content stays as ".bak". The tests therefore check the
 * neighbouring files as well as the entries, and make rewrites fail to see that the password file
 * keeps its content.
 */
#include "securechannel/srppasswd.h"

#include "securechannel/srp.h"
#include "securechannel/srpmath.h"
#include "securechannel/tests/TestUtil.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include <sstream>
#include <string>
#include <vector>

using namespace sctest;
using namespace securechannel::srp;

namespace {

// std::getline drops the line break, so a final one does not add an empty element and the size
// equals the number of entries.
std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

bool fileExists(const std::string& p)
{
    return access(p.c_str(), F_OK) == 0;
}

// Without a colon, find returns npos and substr gives the whole line.
std::string nameOf(const std::string& line)
{
    return line.substr(0, line.find(':'));
}

// path is built from dir, so dir must be declared first.
class SrpPasswdTest : public ::testing::Test {
protected:
    TempDir dir;
    std::string path = dir.file("passwd");
};

} // namespace

TEST_F(SrpPasswdTest, EntryHoldsSaltAndVerifierOfThePassword)
{
    // The file does not exist yet; the update creates it, readable and writable by its owner only.
    ASSERT_EQ(srp_local_update_passwd("admin", "secret", path.c_str()), SRP_OK);
    struct stat st;
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    std::vector<std::string> file = lines(readFile(path));
    ASSERT_EQ(file.size(), 1u);
    EXPECT_EQ(nameOf(file[0]), "admin");
    EXPECT_EQ(file[0].substr(file[0].size() - 2), ":1");

    srp_pwent_t entry;
    ASSERT_EQ(srp_local_get_pwent(path.c_str(), "admin", &entry), SRP_OK);
    EXPECT_EQ(entry.salt_len, 10u);
    EXPECT_EQ(entry.index, 1);
    // Computes the verifier a second time from name, password and the stored salt, as g to the
    // power x modulo N, and compares it with the stored bytes.
    Bytes salt(entry.salt, entry.salt + entry.salt_len), v;
    Digest x = computeX("admin", "secret", salt);
    ASSERT_TRUE(modExp(builtinG(), Bytes(x.begin(), x.end()), builtinN(), v));
    EXPECT_EQ(Bytes(entry.verifier, entry.verifier + entry.verifier_len), v);
    EXPECT_EQ(srp_local_get_pwent(path.c_str(), "root", &entry), SRP_ERR_UNKNOWN_USER);
    EXPECT_EQ(srp_local_get_pwent(dir.file("none").c_str(), "admin", &entry), SRP_ERR_READ_PASSWD);

    // Salts keep their ten bytes: the first is never zero.
    for (int i = 0; i < 40; ++i) {
        ASSERT_EQ(srp_local_update_passwd("admin", "secret", path.c_str()), SRP_OK);
        ASSERT_EQ(srp_local_get_pwent(path.c_str(), "admin", &entry), SRP_OK);
        ASSERT_EQ(entry.salt_len, 10u);
    }
}

TEST_F(SrpPasswdTest, UpdateReplacesInPlaceAndKeepsTheOldFile)
{
    for (const char* user : {"alice", "bob", "carol"})
        ASSERT_EQ(srp_local_update_passwd(user, "pw", path.c_str()), SRP_OK);
    std::string before = readFile(path);
    ASSERT_EQ(srp_local_update_passwd("bob", "new", path.c_str()), SRP_OK);
    // The backup is the file exactly as it was before this one update, not before the first.
    EXPECT_EQ(readFile(path + ".bak"), before);
    EXPECT_FALSE(fileExists(path + ".sav"));

    // Bob's line changes at its own place, and the lines around it must stay the same to the
    // character.
    std::vector<std::string> was = lines(before), now = lines(readFile(path));
    ASSERT_EQ(now.size(), 3u);
    EXPECT_EQ(now[0], was[0]);
    EXPECT_EQ(nameOf(now[1]), "bob");
    EXPECT_NE(now[1], was[1]);
    EXPECT_EQ(now[2], was[2]);
}

TEST_F(SrpPasswdTest, InvalidLinesAreSkippedAndDropped)
{
    ASSERT_EQ(srp_local_update_passwd("alice", "pw", path.c_str()), SRP_OK);
    std::string good = lines(readFile(path))[0];
    // "alice:" has 6 characters, so the verifier starts at 6 and runs to the next colon. Reusing a
    // real one means that each bad line below fails for its own fault.
    std::string verifier = good.substr(6, good.find(':', 6) - 6);
    // The faults are a salt one byte over the limit of ten, an index of 0, missing fields, empty
    // fields, and a salt with a character that cannot be decoded.
    const std::string bad[] = {
        "long:" + verifier + ":" + toText(Bytes(11, 0x42)) + ":1",   // salt of 11 bytes
        "zero:" + verifier + ":12:0",
        "short:" + verifier,
        "empty:::1",
        "bad:" + verifier + ":1-2:1",
    };
    std::string text = good + "\n";
    for (const std::string& line : bad)
        text += line + "\n";
    writeFile(path, text);

    srp_pwent_t entry;
    for (const char* user : {"long", "zero", "short", "empty", "bad"})
        EXPECT_EQ(srp_local_get_pwent(path.c_str(), user, &entry), SRP_ERR_UNKNOWN_USER) << user;

    // Deleting a name that is not there still succeeds and rewrites the file, and that rewrite
    // drops the invalid lines.
    ASSERT_EQ(srp_local_delete_passwd("nobody", path.c_str()), SRP_OK);
    EXPECT_EQ(readFile(path), good + "\n");
}

TEST_F(SrpPasswdTest, DeleteRemovesEveryEntryOfTheName)
{
    ASSERT_EQ(srp_local_update_passwd("alice", "pw", path.c_str()), SRP_OK);
    ASSERT_EQ(srp_local_update_passwd("bob", "pw", path.c_str()), SRP_OK);
    std::string text = readFile(path);
    // The second line for alice is added by hand, because an update would replace the first one.
    writeFile(path, text + lines(text)[0] + "\n");   // alice twice
    ASSERT_EQ(srp_local_delete_passwd("alice", path.c_str()), SRP_OK);
    std::vector<std::string> now = lines(readFile(path));
    ASSERT_EQ(now.size(), 1u);
    EXPECT_EQ(nameOf(now[0]), "bob");
    // A missing file is an error for a delete, while an update creates it.
    EXPECT_EQ(srp_local_delete_passwd("bob", dir.file("none").c_str()), SRP_ERR_READ_PASSWD);
}

TEST_F(SrpPasswdTest, RefusedArgumentsLeaveTheFileAlone)
{
    ASSERT_EQ(srp_local_update_passwd("alice", "pw", path.c_str()), SRP_OK);
    std::string before = readFile(path);
    struct Case {
        const char* user;
        const char* password;
    };
    // A colon would shift the fields of the line and a line break would split it in two, so such
    // names are refused like the empty one.
    const Case cases[] = {{nullptr, "pw"}, {"alice", nullptr}, {"", "pw"}, {"a:b", "pw"}, {"a\nb", "pw"}};
    for (const Case& c : cases)
        EXPECT_EQ(srp_local_update_passwd(c.user, c.password, path.c_str()), SRP_ERR_READ_CONFIG);
    EXPECT_EQ(srp_local_update_passwd("alice", "pw", nullptr), SRP_ERR_READ_CONFIG);
    EXPECT_EQ(readFile(path), before);

    // Rewrites that cannot complete: 2, and the file stays as it was.
    for (const char* blocker : {".sav", ".bak"}) {
        SCOPED_TRACE(blocker);
        std::string blocked = path + blocker;
        // The name must be free for mkdir; remove does not fail when nothing is there.
        std::filesystem::remove(blocked);
        ASSERT_EQ(mkdir(blocked.c_str(), 0700), 0);
        writeFile(blocked + "/keep", "x");   // a folder that cannot be removed or replaced
        EXPECT_EQ(srp_local_update_passwd("bob", "pw", path.c_str()), SRP_ERR_READ_PASSWD);
        EXPECT_EQ(srp_local_delete_passwd("alice", path.c_str()), SRP_ERR_READ_PASSWD);
        EXPECT_EQ(readFile(path), before);
        // Clears the folder so that the next round meets only its own obstacle.
        std::filesystem::remove_all(blocked);
    }
}

// The rewrite's own files beside the password file are made anew: a link
// found at their names is replaced, and the file it led to stays as it was.
TEST_F(SrpPasswdTest, ALinkAtTheNamesOfTheRewriteLeadsNowhere)
{
    for (const char* copy : {".sav", ".bak"}) {
        SCOPED_TRACE(copy);
        // Starts each round with alice alone, so the two lines counted below are hers and the new
        // one for bob.
        std::filesystem::remove(path);
        ASSERT_EQ(srp_local_update_passwd("alice", "pw", path.c_str()), SRP_OK);
        // symlink fails if the name is taken, and the round before has left a ".bak".
        std::filesystem::remove(path + ".bak");
        const std::string before = readFile(path);
        const std::string victim = dir.file(std::string("victim") + copy);
        writeFile(victim, "the user's own file\n");
        ASSERT_EQ(symlink(victim.c_str(), (path + copy).c_str()), 0);
        ASSERT_EQ(srp_local_update_passwd("bob", "pw", path.c_str()), SRP_OK);
        EXPECT_EQ(readFile(victim), "the user's own file\n");
        EXPECT_EQ(lines(readFile(path)).size(), 2u);
        EXPECT_EQ(readFile(path + ".bak"), before);
        struct stat info {};
        // lstat looks at the name itself; stat would follow a link and hide that the password file
        // had become one.
        EXPECT_EQ(lstat(path.c_str(), &info), 0);
        EXPECT_FALSE(S_ISLNK(info.st_mode));
        EXPECT_FALSE(fileExists(path + ".sav"));
    }
}

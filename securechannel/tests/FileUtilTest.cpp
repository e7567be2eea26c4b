/*
 * Checks the file helpers against real files in a temporary folder that each fixture test gets for
 * itself. Most tests walk through a sequence in which a later call relies on what an earlier one
 * left on disk, so their steps can't be reordered freely. Return codes are compared exactly,
 * because callers tell outcomes apart by them. The command tests cover both the shell form and the
 * argument-vector form, and Owned frees the output they hand back.
 */
#include "securechannel/fileutil.h"

#include "TestUtil.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>

using sctest::Owned;
using sctest::readFile;
using sctest::TempDir;
using sctest::writeFile;

class FileUtilTest : public ::testing::Test {
protected:
    TempDir dir;
};

TEST_F(FileUtilTest, CheckDirectoryCreatesParents)
{
    std::string base = dir.path() + "/";
    EXPECT_EQ(checkdirectory("a/b/c", base.c_str()), 1);
    EXPECT_EQ(direxist(dir.file("a/b/c").c_str()), 1);
    // The same call again gives 2 for a folder that is already there, where the first gave 1 for
    // one it created.
    EXPECT_EQ(checkdirectory("a/b/c", base.c_str()), 2);
    EXPECT_EQ(checkdirectory("a\\x\\y", base.c_str()), 1); // either separator
    EXPECT_EQ(direxist(dir.file("a/x/y").c_str()), 1);
    EXPECT_EQ(checkdirectory("a", base.c_str()), 2);

    writeFile(dir.file("f"), "x");
    EXPECT_EQ(checkdirectory("f/g", base.c_str()), -2); // the parent is a file
    EXPECT_EQ(checkdirectory("", ""), -3);
    EXPECT_EQ(checkdirectory(std::string(600, 'a').c_str(), base.c_str()), -1);
}

TEST_F(FileUtilTest, ExistenceAndSize)
{
    std::string f = dir.file("f");
    writeFile(f, "12345");
    EXPECT_EQ(fileexist(f.c_str()), 1);
    EXPECT_EQ(fileexist_and_regular(f.c_str()), 1);
    EXPECT_EQ(fileexist_and_regular(dir.path().c_str()), 0);
    EXPECT_EQ(direxist(f.c_str()), 0);
    EXPECT_EQ(filesize(f.c_str()), 5);
    EXPECT_EQ(filesize(dir.file("missing").c_str()), -1);
    EXPECT_EQ(filesize(nullptr), -1);
    EXPECT_EQ(fileexist(nullptr), 0);
}

TEST_F(FileUtilTest, IsFileUpdateFollowsLastWriteTime)
{
    std::string f = dir.file("f");
    writeFile(f, "one");
    // A zeroed stamp matches no real file, so the first call reports a change and records the
    // time; the second then finds nothing new.
    file_stamp_t stamp = {};
    EXPECT_EQ(is_file_update(f.c_str(), &stamp), 1);
    EXPECT_EQ(is_file_update(f.c_str(), &stamp), 0);
    writeFile(f, "two");
    // Sets the write time by hand, as two quick writes could share one clock tick. The chosen time
    // lies far in the past, so a change counts even when the file seems older than before.
    // UTIME_OMIT leaves the access time alone.
    struct timespec times[2] = { { 0, UTIME_OMIT }, { 1000000, 0 } };
    ASSERT_EQ(utimensat(AT_FDCWD, f.c_str(), times, 0), 0);
    EXPECT_EQ(is_file_update(f.c_str(), &stamp), 1);
    EXPECT_EQ(is_file_update(f.c_str(), &stamp), 0);
    EXPECT_EQ(is_file_update(dir.file("missing").c_str(), &stamp), -1);
}

TEST_F(FileUtilTest, ContentCopyAndAppend)
{
    // Holds bytes that text handling would alter: CR LF, 0x1A and a zero. The explicit length 4
    // keeps the final zero in the string.
    const std::string bytes("\x0d\x0a\x1a\x00", 4);
    std::string src = dir.file("src"), dst = dir.file("dst");
    writeFile(src, bytes);
    Owned content(get_file_content(src.c_str()));
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(std::string(content.get(), 4), bytes);
    // The content is followed by a zero byte that is not part of the file, so text files can be
    // used as C strings.
    EXPECT_EQ(content.get()[4], '\0');
    EXPECT_EQ(get_file_content(dir.path().c_str()), nullptr);

    EXPECT_EQ(filecopy(src.c_str(), dst.c_str()), 1);
    EXPECT_EQ(readFile(dst), bytes);
    EXPECT_EQ(filecopy(src.c_str(), dst.c_str()), 1); // emptied first
    EXPECT_EQ(readFile(dst), bytes);

    std::string cat = dir.file("cat");
    EXPECT_EQ(filecat(src.c_str(), cat.c_str()), 1); // created when missing
    EXPECT_EQ(filecat(src.c_str(), cat.c_str()), 1);
    EXPECT_EQ(readFile(cat), bytes + bytes);

    // A source that cannot be read leaves the destination alone.
    EXPECT_EQ(filecopy(dir.file("missing").c_str(), dst.c_str()), 0);
    EXPECT_EQ(readFile(dst), bytes);
    EXPECT_EQ(filecopy(src.c_str(), dir.file("no/such/dst").c_str()), 0);
    EXPECT_EQ(filehardlink(src.c_str(), dir.file("link").c_str()), 1);
    EXPECT_EQ(readFile(dir.file("link")), bytes);

    std::string touched = dir.file("touched");
    EXPECT_EQ(filetouch(touched.c_str()), 1);
    EXPECT_EQ(filesize(touched.c_str()), 0);
    EXPECT_EQ(filetouch(src.c_str()), 1);
    EXPECT_EQ(readFile(src), bytes);
}

TEST_F(FileUtilTest, MoveReportsItsOutcome)
{
    std::string a = dir.file("a"), b = dir.file("b");
    writeFile(a, "x");
    EXPECT_EQ(filemove(a.c_str(), b.c_str()), 0);
    EXPECT_EQ(readFile(b), "x");
    EXPECT_EQ(fileexist(a.c_str()), 0);
    // The first move took a away, so this one has no source and must not disturb b.
    EXPECT_EQ(filemove(a.c_str(), b.c_str()), -1);
    EXPECT_EQ(filemove(b.c_str(), dir.file("no/such/c").c_str()), -1);
    EXPECT_EQ(readFile(b), "x");
}

TEST_F(FileUtilTest, CopyFromOffsetAndTruncateStart)
{
    std::string src = dir.file("src"), dst = dir.file("dst");
    // Puts "tail" at offset 10000, so copying from there gives exactly those four bytes.
    std::string data(10000, 'a');
    data += "tail";
    writeFile(src, data);
    EXPECT_EQ(copy_file_from_starting_offset(src.c_str(), dst.c_str(), 10000), 1);
    EXPECT_EQ(readFile(dst), "tail");
    EXPECT_EQ(copy_file_from_starting_offset(src.c_str(), dst.c_str(), -1), 0);

    // The offset of 1,048,576 lies past the end of the 10,004-byte source. This counts as success:
    // the target ends up empty and the source is removed.
    EXPECT_EQ(truncate_start_of_file_to_file(src.c_str(), dst.c_str(), 1 << 20), 1);
    EXPECT_EQ(readFile(dst), "");
    EXPECT_EQ(fileexist(src.c_str()), 0);

    // The source is gone after the call above, so the next one fails and must keep what the target
    // holds.
    writeFile(dst, "keep");
    EXPECT_EQ(truncate_start_of_file_to_file(src.c_str(), dst.c_str(), 0), 0);
    EXPECT_EQ(readFile(dst), "keep");
}

TEST_F(FileUtilTest, CrlfToLf)
{
    struct Case {
        std::string in;
        std::string out;
    };
    // Carriage returns are dropped even when alone, 0x1A ends the text, and a missing last newline
    // is added. So "a\rb" followed by 0x1A becomes "ab" and a newline, and "rest" disappears.
    const Case cases[] = {
        { "a\r\nb\r\n", "a\nb\n" },
        { "a\r\nb", "a\nb\n" },
        { "", "\n" },
        { "a\n\x1a"
          "rest",
            "a\n" },
        { "a\rb\x1a", "ab\n" },
    };
    std::string f = dir.file("t.txt");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        writeFile(f, c.in);
        // An unusual mode shows whether the rewritten file keeps its permissions instead of
        // getting default ones.
        chmod(f.c_str(), 0640);
        ASSERT_EQ(crlf_to_lf(f.c_str()), 1);
        EXPECT_EQ(readFile(f), c.out);
        struct stat st;
        ASSERT_EQ(stat(f.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0640u);
    }
    EXPECT_EQ(crlf_to_lf(dir.file("missing").c_str()), 0);
}

TEST_F(FileUtilTest, RunCommandCollectsAllOutput)
{
    char* out = nullptr;
    size_t len = 0;
    int status = -1;
    // Zeros are turned into x so that the output can be compared as a C string. At 10,000 bytes it
    // is long enough to show that collecting does not stop after a small first read.
    EXPECT_EQ(runcommand("head -c 10000 /dev/zero | tr '\\0' x", &out, &len, &status), 0);
    Owned owned(out);
    EXPECT_EQ(len, 10000u);
    EXPECT_EQ(std::string(out), std::string(10000, 'x'));
    EXPECT_EQ(status, 0);

    // The status is the raw wait status, to be taken apart with the W macros, and the return value
    // is the same number. A null output pointer is allowed.
    int rc = runcommand("exit 3", nullptr, &len, &status);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 3);
    EXPECT_EQ(rc, status);
    EXPECT_EQ(len, 0u);
    // Without a command the output pointer is set to null. The earlier block is still held by
    // owned, so nothing is lost.
    EXPECT_EQ(runcommand(nullptr, &out, &len, &status), 1);
    EXPECT_EQ(out, nullptr);

    EXPECT_EQ(runcommand2("printf abc", &out, &status), 0);
    Owned second(out);
    EXPECT_STREQ(out, "abc");
    EXPECT_EQ(status, 0);
    EXPECT_EQ(runcommand2(nullptr, &out, &status), 2);
    EXPECT_EQ(status, -1);
}

TEST_F(FileUtilTest, ArgumentVectorReachesProgramWithoutShell)
{
    // A value from outside: with a shell it would run a second command.
    std::string marker = dir.file("marker");
    // printf must give this back unchanged as one argument. A shell would split it at the
    // semicolon, create the marker file and replace $(id).
    std::string value = "x; touch " + marker + " $(id)";
    const char* argv[] = { "printf", "%s", value.c_str(), nullptr };
    char* out = nullptr;
    size_t len = 0;
    int status = -1;
    EXPECT_EQ(runcommand_argv(argv, &out, &len, &status), 0);
    Owned owned(out);
    EXPECT_EQ(std::string(out, len), value);
    EXPECT_EQ(fileexist(marker.c_str()), 0);

    EXPECT_EQ(runcommand2_argv(argv, &out, &status), 0);
    Owned second(out);
    EXPECT_EQ(std::string(out), value);

    // A program that can't be started gives 1, while an empty vector gives 2 in the second form.
    const char* missing[] = { "/no/such/program", nullptr };
    EXPECT_EQ(runcommand_argv(missing, &out, &len, &status), 1);
    const char* none[] = { nullptr };
    EXPECT_EQ(runcommand2_argv(none, &out, &status), 2);
}

TEST(Realloc, ReleasesOnZeroSize)
{
    void* block = std::malloc(8);
    block = REALLOC(block, 64);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(REALLOC(block, 0), nullptr); // released once: the leak checker sees no block left
}

/*
 * Drives the debug log library through its loaded plugin and compares the files it leaves on disk:
 * line forms, permissions, the flag file, rotation and recovery from a cut write. LogText gives
 * the log back as one string, so expected values follow the order of the Write calls. Unload and
 * Load end one stream and begin another, which shows as the New_Log marker when the file already
 * holds lines. TFileSizeLimit plays the full disk for the last test.
 */
#include "tracelib/tests/TracelibFixture.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <sys/resource.h>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

// For the scope no file of the process grows past `bytes`, as on a full disk:
// a write across the limit is cut short and the next one fails (with SIGXFSZ
// ignored, which would end the process).
class TFileSizeLimit {
public:
    explicit TFileSizeLimit(uintmax_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        rlimit limit = old_;
        // Lowers the soft limit alone; with the hard limit untouched, the destructor may raise it
        // again without privileges.
        limit.rlim_cur = static_cast<rlim_t>(bytes);
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        EXPECT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0) << std::strerror(errno);
    }
    // Lifts the limit before the signal gets its old handler back; in the other order a write in
    // between could end the process.
    ~TFileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    TFileSizeLimit(const TFileSizeLimit&) = delete;
    TFileSizeLimit& operator=(const TFileSizeLimit&) = delete;

private:
    rlimit old_{};
    void (*oldHandler_)(int) = SIG_DFL;
};

} // namespace

TEST_F(TracelibTest, ExportsEveryEntryAndBindsGlossa)
{
    EXPECT_TRUE(TestPlugin::IsLoaded((TPath(plugin_->Path()).Folder() / "glossa.so").Bytes()));
    EXPECT_NO_THROW(plugin_->Get<TZELODSProc>("ZELODS"));
    const auto add = plugin_->Get<TZELNameProcessAddProc>("ZELNameProcessAdd");
    const auto remove = plugin_->Get<TZELNameProcessRemoveProc>("ZELNameProcessRemove");
    add("cockpit", "1234");
    add("cockpit", "1234");
    remove("cockpit");
    remove("unknown");
}

TEST_F(TracelibTest, WritesTheLineFormOfEachType)
{
    // Plain text is written as it comes, without an added line break, so three calls share one
    // line. An answer loses its trailing blanks and keeps the leading ones; a command is trimmed
    // at both ends.
    Write("a", "one", llPlain);
    Write("a", "two", llPlain);
    Write("a", "\r\n", llPlain);
    Write("1:admin@fw", "  answer  \t", llRead);
    Write("1:admin@fw", "  CONFIG OBJECT LIST  \r\n", llWrite);
    EXPECT_EQ(LogText(), "[a] TS,  one[a] TS,  two[a] TS,  \r\n"
                         "<r>[1:admin@fw] TS, read   answer</r>\r\n"
                         "<w>[1:admin@fw] TS, write CONFIG OBJECT LIST</w>\r\n");
}

TEST_F(TracelibTest, TheLogIsTheUsersAlone)
{
    // A umask of 022 leaves the read bits of group and others alone, so the owner-only mode has to
    // come from the library.
    const mode_t mask = ::umask(022);
    Write("1:admin@fw", "answer with appliance data", llRead);
    ::umask(mask);
    ASSERT_TRUE(fs::exists(LogPath()));
    EXPECT_EQ(fs::status(LogPath()).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(TracelibTest, WritesOnlyWhileTheFlagFileExists)
{
    SetFlag(false);
    EXPECT_FALSE(flagFileExists_());
    Write("a", "lost\r\n", llPlain);
    EXPECT_FALSE(fs::exists(LogPath()));

    SetFlag(true);
    EXPECT_TRUE(flagFileExists_());
    Write("a", "first\r\n", llPlain);
    SetFlag(false);
    Write("a", "dropped\r\n", llPlain);
    SetFlag(true);
    Write("a", "resumed\r\n", llPlain); // same stream: no marker
    EXPECT_EQ(LogText(), "[a] TS,  first\r\n[a] TS,  resumed\r\n");

    // Reloading opens the existing file with a new stream, hence the marker that the flag's return
    // did not cause.
    Unload();
    Load();
    Write("a", "reopened\r\n", llPlain);
    EXPECT_EQ(LogText(), "[a] TS,  first\r\n[a] TS,  resumed\r\n#\r\nNew_Log\r\n#\r\n[a] TS,  reopened\r\n");
}

TEST_F(TracelibTest, RotatesToTheFirstFreeNumberAndStartsAFreshFile)
{
    // The text alone has the rotation size and the line head takes it past, so this one call both
    // writes and rotates.
    const std::string big(kLogRotateSize, 'x');
    Write("a", big, llPlain);
    EXPECT_FALSE(fs::exists(LogPath()));
    ASSERT_TRUE(fs::exists(CopyPath(1)));
    EXPECT_GE(fs::file_size(CopyPath(1)), static_cast<uintmax_t>(kLogRotateSize));

    Write("a", "after\r\n", llPlain);
    EXPECT_EQ(LogText(), "[a] TS,  after\r\n");
    Write("a", big, llPlain);
    EXPECT_TRUE(fs::exists(CopyPath(2)));
    EXPECT_FALSE(fs::exists(CopyPath(3)));
}

TEST_F(TracelibTest, ReplacesTheOldestCopyWhenAllNinetyNineExist)
{
    const auto now = fs::file_time_type::clock::now();
    for (int n = 1; n <= kLogRotateCopies; ++n) {
        std::ofstream(CopyPath(n)) << "old " << n;
        fs::last_write_time(CopyPath(n), now - std::chrono::hours(1));
    }
    // Two equally old ones: the first gives way.
    fs::last_write_time(CopyPath(42), now - std::chrono::hours(2));
    fs::last_write_time(CopyPath(43), now - std::chrono::hours(2));

    Write("a", std::string(kLogRotateSize, 'x'), llPlain);
    EXPECT_FALSE(fs::exists(LogPath()));
    EXPECT_GE(fs::file_size(CopyPath(42)), static_cast<uintmax_t>(kLogRotateSize));
    EXPECT_EQ(ReadFile(CopyPath(43)), "old 43");
    EXPECT_EQ(ReadFile(CopyPath(1)), "old 1");
}

TEST_F(TracelibTest, LeavesOutWhatAFullDiskCuts)
{
    struct Case {
        const char* name;
        int linesUnderTheLimit; // the first is cut; the next reopens the stream, whose marker is cut
    };
    const Case cases[] = {
        {"a line cut short", 1},
        {"then the new stream's marker cut short", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(LogPath());
        Write("a", "first\r\n", llPlain);
        const uintmax_t size = fs::file_size(LogPath());
        {
            // The marker takes 15 bytes with its line breaks, so ten of them fit and the rest
            // fails.
            const TFileSizeLimit full(size + 10); // less than a line, less than the marker
            for (int n = 0; n < c.linesUnderTheLimit; ++n)
                Write("a", "cut by the full disk\r\n", llPlain);
        }
        // The size is back to that of the whole first line: the ten bytes that did fit were taken
        // out again.
        EXPECT_EQ(fs::file_size(LogPath()), size);
        Write("a", "after\r\n", llPlain);
        EXPECT_EQ(LogText(), "[a] TS,  first\r\n#\r\nNew_Log\r\n#\r\n[a] TS,  after\r\n");
        // A fresh load gives the next case a closed stream before it removes the log.
        Unload();
        Load();
    }
}

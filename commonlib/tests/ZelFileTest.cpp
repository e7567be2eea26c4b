/*
 * Runs the file helpers against real files: names and masks, unique and temporary files, data
 * folders, length-tagged packages, locks, backup headers and shortened paths. Tests that need
 * files of their own make them in a TempFolder, so they do not meet each other's files. The data
 * folder tests work outside it, under XDG_DATA_HOME, and also write to the program's
 * configuration. Many checks tell a refusal, reported by a false result, from an error, which
 * throws; callers depend on that difference.
 */
#include "commonlib/AnsiText.h"
#include "commonlib/ZelConfig.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/ZelFile.h"

#include "TavrikVersion.h"
#include "TestFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>
#include <set>

namespace {

TEST(ZelFile, Names)
{
    struct Case {
        std::string ext, normalized;
    };
    // An empty extension stays empty; a lone dot would change the name it is added to.
    const Case cases[] = {{"bmp", ".bmp"}, {".bmp", ".bmp"}, {"", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ext);
        EXPECT_EQ(NormalizeExtension(c.ext), c.normalized);
    }

    struct Sanitize {
        std::string path;
        char replacement;
        std::string result;
        bool changed;
    };
    // A zero replacement character selects the underscore. Slashes are kept because they separate
    // the folders, while a backslash is replaced like the other forbidden characters. The result
    // tells whether anything changed.
    const Sanitize sanitize[] = {
        {"/srv/a:b?c", '\0', "/srv/a_b_c", true},
        {"/srv/x<y>|\"*\\", '-', "/srv/x-y-----", true},
        {"/srv/plain name.txt", '\0', "/srv/plain name.txt", false},
    };
    for (const Sanitize& c : sanitize) {
        SCOPED_TRACE(c.path);
        // The function rewrites its argument in place, so it gets a copy and the table row stays
        // as it was.
        std::string path = c.path;
        EXPECT_EQ(SanitizeFilePath(path, c.replacement), c.changed);
        EXPECT_EQ(path, c.result);
    }
}

// The file is created together with its name, so a second caller cannot be given the same one. It
// starts empty and cannot be read by the group or by others.
TEST(ZelFile, UniqueFileNamesExistBeforeTheyAreHandedOut)
{
    TempFolder dir;
    std::set<TPath> names;
    for (int i = 0; i < 20; ++i) {
        const TPath name = MakeUniqueFileName(dir.Root(), "~", "tmp");
        const QFileInfo info(PathToQString(name));
        ASSERT_TRUE(info.isFile());
        EXPECT_EQ(info.size(), 0);
        EXPECT_EQ(info.permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), 0);
        EXPECT_TRUE(QRegularExpression("^~[0-9A-F]{8}\\.tmp$").match(info.fileName()).hasMatch()) << name.Bytes();
        names.insert(name);
    }
    EXPECT_EQ(names.size(), 20u);

    const TPath temp = GetUniqueTempFileName("~", "html");
    // absolutePath gives no closing slash, while the temporary directory's path ends with one,
    // hence the added "/".
    EXPECT_EQ(QFileInfo(PathToQString(temp)).absolutePath() + "/",
              PathToQString(GetTempDirectory()));
    EXPECT_TRUE(SafeFileExists(temp));
    EXPECT_TRUE(DeleteFileForced(temp));
    // Missing parent folders are not created; the call throws.
    EXPECT_THROW(MakeUniqueFileName(dir.Path("missing/folder"), "~", "tmp"), std::runtime_error);
}

TEST(ZelFile, DataFoldersAreMadeOnFirstUse)
{
    const std::string version = std::to_string(TAVRIK_VERSION_MAJOR) + "." + std::to_string(TAVRIK_VERSION_MINOR);
    // The user's data root comes from the environment, so the expected paths follow whatever
    // XDG_DATA_HOME the test process was started with.
    const TPath base = QStringToPath(QDir(qEnvironmentVariable("XDG_DATA_HOME")).absolutePath());
    const TPath named = GetUserAppDataPath("Projects");
    EXPECT_EQ(named, base / "Tavrik/Helm" / version / "Projects/");
    EXPECT_TRUE(QFileInfo(PathToQString(named)).isDir());
    // An empty name selects a folder named after the running program, so renaming the test binary
    // breaks this line.
    EXPECT_EQ(GetUserAppDataPath(""), base / "Tavrik/Helm" / version / "commonlib_tests/");
    // The program records its folders; a module library records nothing.
    EXPECT_EQ(TTavrikConfiguration().ReadPath("AppPathTraceProjects", ""), named);
    // The second argument marks the caller as a module library. The default "none" coming back
    // shows that no record was written.
    GetUserAppDataPath("FromModule", true);
    EXPECT_EQ(TTavrikConfiguration().ReadString("AppPathTraceFromModule", "none"), "none");
    // Without a writable all-users folder the user's folder serves.
    if (!QFileInfo(QStringLiteral("/var/lib/tavrik")).isWritable()) {
        EXPECT_EQ(GetCommonAppDataPath("Projects"), named);
    }
}

TEST(ZelFile, DataFolderNamesStayInsideAndNeedAVersionRecord)
{
    // Separators of both kinds are refused, and so are two dots anywhere, even in "x..y", where
    // they would not climb out of the folder.
    for (const char* name : { "../Projects", "a/b", "a\\b", "..", "x..y" }) {
        SCOPED_TRACE(name);
        EXPECT_THROW(GetUserAppDataPath(name), std::runtime_error);
        EXPECT_THROW(GetDataFolder(TSpecialFolder::CommonAppData, name), std::runtime_error);
    }
    TempFolder dir;
    const TPath noRecord = dir.Write("program", "not a program");
    EXPECT_THROW(DataFolderVersion(noRecord), std::runtime_error);
    // The running test program carries a version record, which must yield the same major.minor
    // text that names the data folders.
    EXPECT_EQ(DataFolderVersion(GetProgramFileName()),
        std::to_string(TAVRIK_VERSION_MAJOR) + "." + std::to_string(TAVRIK_VERSION_MINOR));
}

TEST(ZelFile, LengthTaggedFiles)
{
    TempFolder dir;
    QByteArray plain;
    // Since 7 and 256 have no common factor, the bytes run through all 256 values, zero included,
    // before repeating. Code that treats the content as text would cut it short.
    for (int i = 0; i < 50000; ++i)
        plain += char(i * 7);
    const TPath dest = dir.Path("out");
    EXPECT_TRUE(ExtractLengthTaggedFile(dir.Write("packed", LengthTagged(plain)), dest));
    EXPECT_EQ(TempFolder::Read(dest), plain);

    QByteArray blankTag = LengthTagged("abc");
    // The last 8 bytes hold the length of the unpacked content. Blanks in front of the number are
    // as good as zeros.
    blankTag.replace(blankTag.size() - 8, 8, "       3");
    EXPECT_TRUE(ExtractLengthTaggedFile(dir.Write("blanks", blankTag), dest));
    // The destination still held 50000 bytes from the step before; reading exactly "abc" shows
    // that it was replaced and not overwritten in part.
    EXPECT_EQ(TempFolder::Read(dest), "abc");

    struct Bad {
        const char* name;
        QByteArray bytes;
    };
    // A length of zero, a tag that is no number and a file shorter than the tag mean that the file
    // is not of this kind. The answer is then false, and the destination is never created.
    const Bad refused[] = {
        {"zero", LengthTagged("").left(LengthTagged("").size() - 8) + "00000000"},
        {"word", LengthTagged("abc").left(LengthTagged("abc").size() - 8) + "abcdefgh"},
        {"short", "123"},
    };
    for (const Bad& b : refused) {
        SCOPED_TRACE(b.name);
        const TPath target = dir.Path("never");
        EXPECT_FALSE(ExtractLengthTaggedFile(dir.Write(b.name, b.bytes), target));
        EXPECT_FALSE(SafeFileExists(target));
    }
    EXPECT_FALSE(ExtractLengthTaggedFile(dir.Path("missing"), dest));

    // A damaged stream is an error, and the old destination is not left half written.
    QByteArray damaged = LengthTagged(plain);
    damaged.replace(0, 2, "\x00\x00");
    EXPECT_THROW(ExtractLengthTaggedFile(dir.Write("damaged", damaged), dir.Path("d")), std::runtime_error);
    EXPECT_FALSE(SafeFileExists(dir.Path("d")));
    QByteArray longer = LengthTagged("abc");
    // The tag now promises 9 bytes where the stream holds 3. The tag itself is well formed, so
    // this counts as damage and throws.
    longer.replace(longer.size() - 8, 8, "00000009");
    EXPECT_THROW(ExtractLengthTaggedFile(dir.Write("longer", longer), dir.Path("d")), std::runtime_error);
}

TEST(ZelFile, FileLockKeepsASecondLockerOut)
{
    TempFolder dir;
    // Locking a missing file throws, whereas asking whether it is locked simply answers that it is
    // not.
    EXPECT_THROW(TFileLock(dir.Path("missing"), true), EFLFileNotExists);
    EXPECT_TRUE(IsFileNotLocked(dir.Path("missing")));

    const TPath project = dir.Write("project.ckp", "<Tavrik/>");
    TFileLock first(project, true);
    EXPECT_TRUE(first.IsLocked());
    EXPECT_FALSE(first.LockFailed());
    // Both lockers live in one process, so the lock must belong to the object that took it. A lock
    // owned by the process, such as a classic fcntl record lock, would let the second one in. The
    // refusal is reported through LockFailed, not by an exception.
    TFileLock second(project, true);
    EXPECT_FALSE(second.IsLocked());
    EXPECT_TRUE(second.LockFailed());
    EXPECT_FALSE(IsFileNotLocked(project));
    EXPECT_EQ(TempFolder::Read(project), "<Tavrik/>");   // reading stays possible

    first.Unlock();
    EXPECT_TRUE(IsFileNotLocked(project));
    // A locker that was refused can try again with the same object, and success clears the failure
    // mark.
    EXPECT_TRUE(second.Lock());
    EXPECT_FALSE(second.LockFailed());

    const TPath other = dir.Write("other.ckp", "x");
    // Changing the name while holding a lock moves the lock: the old file is released and the new
    // one locked, with no further call to Lock.
    second.SetFileName(other);
    EXPECT_TRUE(second.IsLocked());
    EXPECT_TRUE(first.Lock());   // the first file is free again
    EXPECT_FALSE(IsFileNotLocked(other));

    // The file disappears while first still holds it. Unlock must cope with that, and after
    // CheckExists has found nothing the name is empty.
    QFile::remove(PathToQString(project));
    first.Unlock();
    EXPECT_FALSE(first.CheckExists());
    EXPECT_EQ(first.FileName(), "");
}

TEST(ZelFile, CopyDeleteAndHeaders)
{
    TempFolder dir;
    const TPath source = dir.Write("source", QByteArray(3000, 'x'));
    EXPECT_TRUE(CopyFileChecked(source, dir.Path("copy")));
    EXPECT_EQ(TempFolder::Read(dir.Path("copy")), QByteArray(3000, 'x'));
    EXPECT_FALSE(CopyFileChecked(dir.Path("missing"), dir.Path("copy2")));
    EXPECT_FALSE(SafeFileExists(dir.Path("copy2")));
    EXPECT_FALSE(SafeFileExists(dir.Root()));   // a folder is no file

    QByteArray backup = "[BACKUP]\r\ncontent=all\r\n";
    // The header takes exactly 1024 bytes. Its text has 23, so 1001 zeros follow and "archive"
    // starts right behind the header. The text ends at the first zero byte.
    backup += QByteArray(1024 - backup.size(), '\0') + "archive";
    EXPECT_EQ(ReadBackupHeader(dir.Write("b1", backup)), "[BACKUP]\r\ncontent=all\r\n");
    // With no zero byte the whole block is text. One byte less, as in b3, and there is no complete
    // header, so the result is empty; only a file that cannot be opened throws.
    EXPECT_EQ(ReadBackupHeader(dir.Write("b2", QByteArray(1024, 'k'))), std::string(1024, 'k'));
    EXPECT_EQ(ReadBackupHeader(dir.Write("b3", QByteArray(1023, 'k'))), "");
    EXPECT_THROW(ReadBackupHeader(dir.Path("missing")), std::runtime_error);

    ASSERT_TRUE(QDir().mkpath(PathToQString(dir.Path("logs/sub"))));
    const TPath readOnly = dir.Write("logs/a.log", "a");
    // Being read-only must not protect a log from deletion.
    QFile::setPermissions(PathToQString(readOnly), QFileDevice::ReadOwner);
    dir.Write("logs/B.LOG", "b");
    dir.Write("logs/keep.txt", "k");
    dir.Write("logs/sub/c.log", "c");
    DeleteFilesInDir("*.log", dir.Path("logs"), false);
    EXPECT_FALSE(SafeFileExists(dir.Path("logs/a.log")));
    EXPECT_FALSE(SafeFileExists(dir.Path("logs/B.LOG")));
    EXPECT_TRUE(SafeFileExists(dir.Path("logs/keep.txt")));
    EXPECT_TRUE(SafeFileExists(dir.Path("logs/sub/c.log")));
    // With recursion the files below go too, but the folders themselves stay.
    DeleteFilesInDir("*.log", dir.Path("logs"), true);
    EXPECT_FALSE(SafeFileExists(dir.Path("logs/sub/c.log")));
    EXPECT_TRUE(QFileInfo(PathToQString(dir.Path("logs/sub"))).isDir());
}

TEST(ZelFile, FindsFilesByMask)
{
    TempFolder dir;
    ASSERT_TRUE(QDir().mkpath(PathToQString(dir.Path("top/sub"))));
    dir.Write("top/a.LOG", "12345");
    dir.Write("top/b.txt", "");
    dir.Write("top/xlog", "");
    dir.Write("top/sub/c.log", "");
    struct Case {
        std::string mask;
        bool recurse, wildcard;
        std::vector<std::string> found;   // "F name size" or "D name"
    };
    // With the wildcard flag a mask must fit the whole name, whatever its case, so "*.log" does
    // not find "xlog". Without it the mask is a regular expression, except that "*.*" means every
    // file, even one without a dot. When recursing, a folder is reported ahead of its files, even
    // if its own name does not fit the mask.
    const Case cases[] = {
        {"*.log", false, true, {"F a.LOG 5"}},
        {"*.log", true, true, {"F a.LOG 5", "D sub", "F c.log 0"}},
        {"*.*", false, false, {"F a.LOG 5", "F b.txt 0", "F xlog 0"}},
        {"^b", false, false, {"F b.txt 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask);
        std::vector<std::string> found;
        int marker = 0;
        FindFilesMatching(
            [&](bool isFile, const TPath& path, int64_t size, void* userData) {
                // The caller's pointer must reach the callback unchanged.
                EXPECT_EQ(userData, &marker);
                const std::string name = QStringToAnsi(QFileInfo(PathToQString(path)).fileName());
                found.push_back(isFile ? "F " + name + " " + std::to_string(size) : "D " + name);
            },
            dir.Path("top"), &marker, c.mask, c.recurse, c.wildcard);
        EXPECT_EQ(found, c.found);
    }
    // A lone parenthesis is no valid regular expression, and that is an error, not an empty
    // result.
    EXPECT_THROW(FindFilesMatching([](bool, const TPath&, int64_t, void*) {}, dir.Path("top"), nullptr, "(",
                                   false, false),
                 std::invalid_argument);
}

TEST(ZelFile, MinimizesPathsForDisplay)
{
    const auto width = [](std::string_view text) { return int(text.size()); };
    struct Case {
        int maxWidth;
        std::string result;
    };
    // The full path is 26 wide. Folders are dropped from the left until the rest fits: at 25 the
    // text without "alpha" takes 24. At 12 the leading slash goes as well, and below that the bare
    // file name remains. It is never cut, so a limit of 3 still returns 8 characters.
    const Case cases[] = {
        {30, "/alpha/beta/gamma/file.txt"},
        {25, "/.../beta/gamma/file.txt"},
        {20, "/.../gamma/file.txt"},
        {18, "/.../file.txt"},
        {12, ".../file.txt"},
        {11, "file.txt"},
        {3, "file.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maxWidth);
        EXPECT_EQ(MinimizePathText("/alpha/beta/gamma/file.txt", width, c.maxWidth), c.result);
    }
}

// Letters the 8-bit page lacks: the text shows them whole, and its width is
// that of the letters shown.
TEST(ZelFile, MinimizesPathsOfForeignLettersForDisplay)
{
    const auto letters = [](std::string_view text) { return int(AnsiToQString(text).size()); };
    // The d is written as \x64 because a plain d after \xb3 would be read as a further hex digit.
    const TPath path = QStringToPath(QString::fromUtf8(
        "/\xd0\x94\xd0\xbc\xd0\xb8\xd1\x82\xd1\x80\xd0\xb8\xd0\xb9/\xc5\x81\xc3\xb3\x64\xc5\xba/\xe7\x8e\x8b\xe4\xbc\x9f/file \xc3\xa9.txt"));
    struct Case {
        int maxWidth;
        const char* shown;   // UTF-8
    };
    // The path shows 27 letters but takes 42 bytes in UTF-8, so the first row fits into 30 only
    // when letters are counted. At 14 the shortened name fits exactly.
    const Case cases[] = {
        {30, "/\xd0\x94\xd0\xbc\xd0\xb8\xd1\x82\xd1\x80\xd0\xb8\xd0\xb9/\xc5\x81\xc3\xb3\x64\xc5\xba/\xe7\x8e\x8b\xe4\xbc\x9f/file \xc3\xa9.txt"},
        {25, "/.../\xc5\x81\xc3\xb3\x64\xc5\xba/\xe7\x8e\x8b\xe4\xbc\x9f/file \xc3\xa9.txt"},
        {20, "/.../\xe7\x8e\x8b\xe4\xbc\x9f/file \xc3\xa9.txt"},
        {16, "/.../file \xc3\xa9.txt"},
        {14, ".../file \xc3\xa9.txt"},
        {3, "file \xc3\xa9.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maxWidth);
        EXPECT_EQ(AnsiToQString(MinimizePathText(path, letters, c.maxWidth)), QString::fromUtf8(c.shown));
    }
}

} // namespace

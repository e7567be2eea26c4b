// The archive of a backup unpacked under a folder: plain files and folders
// land where their relative paths say; an entry that would write outside
// the folder, a link or a device stops the extraction with its reason.

#include "console/project/OBackupArchive.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// One member of a test archive. The type is the tar type flag: '0' a file, '5' a folder, '1' a
// hard link, '2' a symbolic link, '3' a character device. The link's target goes in link and stays
// empty for the others.
struct Entry {
    std::string path;
    std::string content;
    char type = '0';
    std::string link;
};

// A tar number field: octal digits padded with zeros, then a zero byte that the width includes.
// Octal(0644, 8) gives "0000644" and the zero byte.
std::string Octal(size_t value, size_t width)
{
    char text[32];
    std::snprintf(text, sizeof text, "%0*zo", static_cast<int>(width - 1), value);
    return std::string(text, width - 1) + '\0';
}

// Builds a ustar archive in memory: for each entry a 512-byte header and its content padded to a
// full block, then the end marker.
std::string Tar(const std::vector<Entry>& entries)
{
    std::string tar;
    for (const Entry& e : entries) {
        std::string h(512, '\0');
        // Replaces as many bytes as it writes, so the header stays 512 bytes long. The name field
        // ends at offset 100, where the mode begins, so the test paths must fit before it.
        h.replace(0, e.path.size(), e.path);
        h.replace(100, 8, Octal(0644, 8));
        h.replace(124, 12, Octal(e.content.size(), 12));
        h.replace(136, 12, Octal(0, 12));
        // The checksum is defined with its own field read as eight spaces; they must be in place
        // before the sum is taken.
        h.replace(148, 8, std::string(8, ' '));
        h[156] = e.type;
        h.replace(157, e.link.size(), e.link);
        h.replace(257, 8, std::string("ustar\0" "00", 8));
        unsigned sum = 0;
        // Summed as unsigned bytes: with a signed char, a name holding \xe9 would lower the sum
        // instead of raising it.
        for (unsigned char c : h)
            sum += c;
        // Six digits, a zero byte and a space fill the eight bytes. Six digits are enough: 512
        // bytes of 255 add up to 130560, or 377000 in octal.
        h.replace(148, 8, Octal(sum, 7) + ' ');
        tar += h + e.content;
        // 1500 bytes leave 476 in the last block, so 36 zeros follow. The outer remainder turns
        // 512 into 0 for empty content or an exact number of blocks.
        tar.append((512 - e.content.size() % 512) % 512, '\0');
    }
    // Two blocks of zeros mark the end of the archive.
    return tar + std::string(1024, '\0');
}

// A file that cannot be opened reads as an empty string, so a test of an empty file must check its
// existence separately.
std::string Read(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Holds the same folder under two names: root and destination go to the functions under test,
// while disk and destinationOnDisk serve the test's own file access. The checks thus do not depend
// on the path type being tested.
class BackupArchive : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // A folder named with an accented letter.
        root = (QStringToPath(dir.path()) / "sauvegardes \xc3\xa9t\xc3\xa9").Bytes();
        disk = QFile::encodeName(dir.path()).toStdString() + "/sauvegardes \xc3\xa9t\xc3\xa9";
        ASSERT_TRUE(fs::create_directory(disk));
        // Not created here, so extraction has to make both levels. With two levels, an entry that
        // climbs one folder up still lands inside the temporary folder, where the tests look for
        // it.
        destination = root + "/unpacked/inner";
        destinationOnDisk = disk + "/unpacked/inner";
    }
    std::string WriteTar(const std::vector<Entry>& entries)
    {
        // The temporary stream is closed at the end of this statement, so the archive is complete
        // on disk before its path is returned.
        std::ofstream(disk + "/archive.tar", std::ios::binary) << Tar(entries);
        return root + "/archive.tar";
    }

    QTemporaryDir dir;
    std::string root, disk, destination, destinationOnDisk;
};

TEST_F(BackupArchive, PlainFilesAndFoldersKeepTheirRelativePaths)
{
    // Covers a folder with its own entry, a parent folder (etc/network) without one, a leading
    // "./", content longer than one block, an empty file, and names in 8-bit text that must reach
    // the disk as UTF-8.
    const std::string tar = WriteTar({{"etc/", "", '5', ""},
                                      {"etc/network/interfaces.conf", "lan=10.0.0.1\n", '0', ""},
                                      {"./filter.txt", std::string(1500, 'f'), '0', ""},
                                      {"empty.txt", "", '0', ""},
                                      {"r\xe9seau/priv\xe9.conf", "dns=1\n", '0', ""}});
    std::string error;
    ASSERT_TRUE(ExtractTarFile(tar, destination, error)) << error;
    EXPECT_EQ(Read(destinationOnDisk + "/etc/network/interfaces.conf"), "lan=10.0.0.1\n");
    EXPECT_EQ(Read(destinationOnDisk + "/filter.txt"), std::string(1500, 'f'));
    EXPECT_TRUE(fs::is_regular_file(destinationOnDisk + "/empty.txt"));
    EXPECT_EQ(Read(destinationOnDisk + "/r\xc3\xa9seau/priv\xc3\xa9.conf"), "dns=1\n");
}

TEST_F(BackupArchive, EntriesLeadingOutOfTheFolderOrThatAreNoPlainFilesAreRefused)
{
    // A link already in the folder that a later entry would write through.
    fs::create_directories(destinationOnDisk);
    // The link points at disk, so "up/evil.txt" would be written as evil.txt there, although its
    // path has no ".." in it.
    fs::create_directory_symlink(disk, destinationOnDisk + "/up");
    struct Case {
        const char* what;
        Entry entry;
    };
    const Case cases[] = {
        {"absolute", {"/tmp/evil.txt", "x", '0', ""}},
        {"parent", {"../evil.txt", "x", '0', ""}},
        {"parent inside", {"etc/../../evil.txt", "x", '0', ""}},
        {"symbolic link", {"evil.txt", "", '2', "/etc/passwd"}},
        {"hard link", {"evil.txt", "", '1', "etc/passwd"}},
        {"device", {"evil.txt", "", '3', ""}},
        {"through a link", {"up/evil.txt", "x", '0', ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        // A good entry precedes the bad one: the extraction fails, yet what was unpacked before
        // the refusal stays.
        EXPECT_FALSE(ExtractTarFile(WriteTar({{"first.txt", "kept", '0', ""}, c.entry}), destination, error));
        EXPECT_NE(error.find("evil.txt"), std::string::npos) << error;
        EXPECT_EQ(Read(destinationOnDisk + "/first.txt"), "kept");
        EXPECT_FALSE(fs::exists(disk + "/evil.txt"));
        EXPECT_FALSE(fs::exists(disk + "/unpacked/evil.txt"));
        // symlink_status looks at the link itself; a plain exists follows it and would miss a link
        // whose target is absent.
        EXPECT_FALSE(fs::exists(fs::symlink_status(destinationOnDisk + "/evil.txt")));
    }
}

TEST_F(BackupArchive, AnEntryThatCannotBeWrittenIsNamedWhereTheDiskHoldsIt)
{
    // The folder's name holds an accented letter: the message shows it as the disk names it.
    struct Case {
        const char* what;
        std::vector<Entry> entries;
        std::string shownInside;
    };
    const Case cases[] = {
        {"a file where a folder is", {{"etc/", "", '5', ""}, {"etc", "x", '0', ""}}, "/etc"},
        {"a folder where a file is", {{"r\xe9seau", "x", '0', ""}, {"r\xe9seau/priv.conf", "y", '0', ""}},
         "/r\xc3\xa9seau/priv.conf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the case before left, so that the conflict comes from this case's own two
        // entries.
        fs::remove_all(destinationOnDisk);
        std::string error;
        EXPECT_FALSE(ExtractTarFile(WriteTar(c.entries), destination, error));
        // The error is 8-bit text while the path on disk is UTF-8, so both are converted to
        // QString before they are compared.
        EXPECT_EQ(AnsiToQString(error), "Cannot write " + QString::fromUtf8(destinationOnDisk + c.shownInside) + ".");
    }
}

TEST_F(BackupArchive, DamagedArchivesAreReported)
{
    // 2000 bytes take four blocks, so the header and content fill 512 * 5 bytes. Cutting there
    // drops just the end marker; cutting at 1024 leaves one block of content out of four.
    std::string tar = Tar({{"file.txt", std::string(2000, 'a'), '0', ""}});
    struct Case {
        const char* what;
        std::string bytes;
    };
    std::string badSum = tar;
    // Changes the first letter of the name from 'f' to 'g', which makes the real sum one more than
    // the stored one.
    badSum[0] = 'g';
    const Case cases[] = {
        {"cut inside a file", tar.substr(0, 1024)},
        {"no end marker", tar.substr(0, 512 * 5)},
        {"wrong checksum", badSum},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream(disk + "/damaged.tar", std::ios::binary) << c.bytes;
        std::string error;
        EXPECT_FALSE(ExtractTarFile(root + "/damaged.tar", destination, error));
        EXPECT_FALSE(error.empty());
        // The file exists and can be read, so the reason given must be the damage and not a
        // failure to open it.
        EXPECT_EQ(error.find("Cannot open"), std::string::npos) << error;
    }
}

TEST_F(BackupArchive, GzipFilesAreDecompressedAndACutStreamIsAnError)
{
    const std::string content(100000, 'z');
    {
        gzFile out = gzopen((disk + "/whole.gz").c_str(), "wb");
        ASSERT_NE(out, nullptr);
        gzwrite(out, content.data(), static_cast<unsigned>(content.size()));
        gzclose(out);
    }
    std::string error;
    ASSERT_TRUE(GunzipFile(root + "/whole.gz", root + "/whole", error)) << error;
    EXPECT_EQ(Read(disk + "/whole"), content);

    const std::string whole = Read(disk + "/whole.gz");
    // Drops the gzip trailer, the checksum and length in the last eight bytes. The compressed data
    // itself is whole, so success would mean that the end of the stream goes unchecked.
    std::ofstream(disk + "/cut.gz", std::ios::binary) << whole.substr(0, whole.size() - 8);
    EXPECT_FALSE(GunzipFile(root + "/cut.gz", root + "/cut", error));
    EXPECT_FALSE(GunzipFile(root + "/missing.gz", root + "/missing", error));
    EXPECT_EQ(error, "Cannot open the archive " + PathToAnsi(TPath(root + "/missing.gz")) + ".");   // as 8-bit text
}

// An empty result means that the stored path names nothing usable inside the folder. "a/./b/../c"
// becomes "a/c" since the ".." cancels b, while "a/../.." climbs above the start and gives
// nothing, as do absolute paths and paths with a backslash.
TEST(ArchiveRelativePath, KeepsOnlyPathsInsideTheFolder)
{
    const std::pair<const char*, const char*> cases[] = {
        {"etc/network.conf", "etc/network.conf"}, {"./a//b", "a/b"}, {"a/./b/../c", "a/c"},
        {"", ""}, {"/etc/passwd", ""}, {"..", ""}, {"a/../..", ""}, {"a\\..\\b", ""}, {".", ""},
    };
    for (const auto& [stored, expected] : cases)
        EXPECT_EQ(ArchiveRelativePath(stored), expected) << stored;
}

} // namespace

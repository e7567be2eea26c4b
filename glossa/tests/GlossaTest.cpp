/*
 * Exercises the translation file library through the functions that glossa.so exports, as a host
 * program would. The tests put exact bytes into a temporary folder, load them, and compare the
 * pair text, the record and the files written. The record filled by a load is passed on to the
 * save, which takes from it the header values, the form and the failed-load flag. Comment lines
 * travel inside the library instead, so a save has to follow the load whose comments it should
 * write. Compressed samples are built and opened with zlib directly, so that the library's packing
 * is not checked by itself.
 */
#include "commonlib/AnsiText.h"
#include "commonlib/TranslationFileInfo.h"
#include "TavrikVersion.h"
#include "tests/support/Plugin.h"

#include <QFile>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <zlib.h>

namespace fs = std::filesystem;

namespace {

// A file's name as the library takes it: the file system's name.
std::string Name(const fs::path& path)
{
    // The path converts to its native string without re-encoding, which works because native names
    // are narrow strings on this platform.
    return path;
}

// Binary mode keeps each CR LF for exact comparison. A file that cannot be opened gives an empty
// string, not a failure.
std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

// Replaces what the file held. The stream is a temporary, closed at the end of the statement, so
// the bytes are there for the next load.
void writeFile(const fs::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// Room for 1 MiB of content: anything longer fails the Z_OK check. The variable size goes in as
// the room available and comes back as the length written, to which the buffer is then cut.
std::string inflated(const std::string& bytes)
{
    std::string out(1 << 20, '\0');
    uLongf size = out.size();
    EXPECT_EQ(uncompress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(bytes.data()),
                         bytes.size()),
              Z_OK);
    out.resize(size);
    return out;
}

// The inverse of inflated, giving a bare zlib stream. compressBound gives the largest size the
// result can have, so the buffer cannot be too small; size then holds the real length.
std::string deflated(const std::string& content)
{
    std::string out(compressBound(content.size()), '\0');
    uLongf size = out.size();
    compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(content.data()),
              content.size(), Z_BEST_COMPRESSION);
    out.resize(size);
    return out;
}

// Sample with the irregular spots that the first test checks: spaces around a name, a decimal
// point in one date and a comma in the other, an older file version, trailing spaces on a comment,
// and a FONTCHARSET line between two comments.
const std::string kPlainFile = "#TRANSLATORS= Anne Dubois \r\n"
                               "#NOTE=Console\r\n"
                               "#CREATED=45000.25\r\n"
                               "#UPDATED=45100,5\r\n"
                               "#MSGCOUNT=2\r\n"
                               "#UPDATEDBY=anne\r\n"
                               "#FILEVERSION=20050101\r\n"
                               "#c1\r\n"
                               "#FONTCHARSET=0\r\n"
                               "#c2  \r\n"
                               "Application::ResourceString::Message=Yes\r\n"
                               "Oui\r\n"
                               "Application::ResourceString::Message=No\r\n"
                               "Non\r\n";

} // namespace

// Gives each test a loaded plug-in, its exported functions and an empty folder, so that no test
// sees the files of another.
class GlossaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        plugin_ = std::make_unique<TestPlugin>("glossa.so");
        glossa_.VersionID = plugin_->Get<TVersionIDProc>("VersionID");
        glossa_.LoadTranslationsFromFile = plugin_->Get<TLoadTranslationsFromFileProc>("LoadTranslationsFromFile");
        glossa_.SaveTranslationsToFile = plugin_->Get<TSaveTranslationsToFileProc>("SaveTranslationsToFile");
        glossa_.MergeTranslationsFromFile = plugin_->Get<TMergeTranslationsFromFileProc>("MergeTranslationsFromFile");
        glossa_.CompressTranslationFile = plugin_->Get<TCompressTranslationFileProc>("CompressTranslationFile");
        glossa_.DeCompressTranslationFile = plugin_->Get<TDeCompressTranslationFileProc>("DeCompressTranslationFile");
        glossa_.MemoryCleanup = plugin_->Get<TMemoryCleanupProc>("MemoryCleanup");
        // mkdtemp replaces the six X in place, so it needs a writable buffer, and pattern holds
        // the real folder name afterwards. HOME must be set, since a string cannot be built from
        // null.
        std::string pattern = std::string(std::getenv("HOME")) + "/glossaXXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override
    {
        // Called while the plug-in is still held: plugin_ goes only with the fixture, after
        // TearDown.
        glossa_.MemoryCleanup();
        fs::remove_all(dir_);
    }

    // The pair text of a load, or "<nothing>".
    std::string Load(const fs::path& file, TTranslationFileInfo& info)
    {
        // The library answers null for nothing, which a std::string cannot be built from, hence
        // the marker text. Copying at once makes the result independent of what later calls do
        // with the returned pointer.
        const char* text = glossa_.LoadTranslationsFromFile(Name(file).c_str(), &info);
        return text ? text : "<nothing>";
    }

    // Declared first and so destroyed last, after the table of functions taken from it.
    std::unique_ptr<TestPlugin> plugin_;
    TGlossaExports glossa_;
    fs::path dir_;
};

TEST_F(GlossaTest, LoadsHeaderCommentsAndPairsAndSavesThemBack)
{
    EXPECT_EQ(glossa_.VersionID(), 20060616);
    const fs::path file = dir_ / "cockpit.fra";
    writeFile(file, kPlainFile);
    TTranslationFileInfo info;
    EXPECT_EQ(Load(file, info), "Application::ResourceString::Message=Yes\r\nOui\r\n"
                                "Application::ResourceString::Message=No\r\nNon\r\n");
    // Loading keeps the spaces around the value; the save below writes it trimmed.
    EXPECT_EQ(info.Translators.Value(), " Anne Dubois ");
    EXPECT_EQ(info.Note.Value(), "Console");
    EXPECT_DOUBLE_EQ(info.Created, 45000.25);
    EXPECT_DOUBLE_EQ(info.Updated, 45100.5);
    EXPECT_EQ(info.MsgCount, 2);
    EXPECT_EQ(info.UpdatedBy.Value(), "anne");
    EXPECT_EQ(info.FileVersion, 20050101);
    // The file says 0, but its line comes after the first comment line: it is kept as a comment,
    // as the save shows, and does not set the field.
    EXPECT_EQ(info.FontCharset, 1);
    EXPECT_EQ(info.Compression, tcPlain);
    EXPECT_EQ(info.Flags, 0);
    const std::string hash = info.FileHash.Value();
    EXPECT_EQ(hash.size(), 40u);
    EXPECT_EQ(hash.find_first_not_of("0123456789ABCDEF"), std::string::npos);

    const char* pairs = "Application::ResourceString::Message=Yes\r\nOui\r\n";
    ASSERT_TRUE(glossa_.SaveTranslationsToFile(Name(file).c_str(), &info, pairs));
    // The count stays 2 although one pair is saved, because it comes from the record and is not
    // counted again. The file version is the library's own 20060616, not the 20050101 that was
    // loaded, and the comma in the date has become a point.
    EXPECT_EQ(readFile(file), "#TRANSLATORS=Anne Dubois\r\n#NOTE=Console\r\n#CREATED=45000.25\r\n#UPDATED=45100.5\r\n"
                              "#MSGCOUNT=2\r\n#UPDATEDBY=anne\r\n#FILEVERSION=20060616\r\n"
                              "#c1\r\n#FONTCHARSET=0\r\n#c2\r\n"
                              "Application::ResourceString::Message=Yes\r\nOui\r\n");
    // Loaded again for the hash alone, which has to follow the changed content.
    Load(file, info);
    EXPECT_NE(info.FileHash.Value(), hash);
}

TEST_F(GlossaTest, HeaderOnlyFileFillsTheRecordAndGivesNothing)
{
    const fs::path file = dir_ / "cockpit.deu";
    writeFile(file, "#NOTE=empty\r\n#MSGCOUNT=x\r\n# a comment\r\n");
    TTranslationFileInfo info;
    EXPECT_EQ(Load(file, info), "<nothing>");
    EXPECT_EQ(info.Note.Value(), "empty");
    // A count that is no number reads as 0 and does not spoil the rest of the header.
    EXPECT_EQ(info.MsgCount, 0);
    EXPECT_EQ(Load(dir_ / "missing.fra", info), "<nothing>");
    // A missing file is not a damaged one: both give no text, and Flags tells them apart.
    EXPECT_EQ(info.Flags, 0);
}

TEST_F(GlossaTest, KeepsTheFormOfTheFile)
{
    const fs::path file = dir_ / "cockpit.ita";
    TTranslationFileInfo info{};
    // With no form known, the save writes plain text, and the next load reports tcPlain.
    info.Compression = tcUnknown;
    ASSERT_TRUE(glossa_.SaveTranslationsToFile(Name(file).c_str(), &info, "k=a\r\nA\r\n"));
    EXPECT_TRUE(readFile(file).starts_with("#TRANSLATORS=\r\n"));
    EXPECT_EQ(Load(file, info), "k=a\r\nA\r\n");
    EXPECT_EQ(info.Compression, tcPlain);

    info.Compression = tcCompressed;
    ASSERT_TRUE(glossa_.SaveTranslationsToFile(Name(file).c_str(), &info, "k=a\r\nA\r\n"));
    const std::string content = inflated(readFile(file));
    // The first 10 bytes are the length line: 8 digits and CR LF.
    const std::string text = content.substr(10);
    // The length counts its own line too. Adding 100000000 and dropping the leading 1 pads with
    // zeros: for a text of 90 bytes, 100000100 becomes "00000100".
    EXPECT_EQ(content.substr(0, 10), std::to_string(100000000 + text.size() + 10).substr(1) + "\r\n");
    EXPECT_TRUE(text.starts_with("#TRANSLATORS=\r\n"));
    EXPECT_EQ(Load(file, info), "k=a\r\nA\r\n");
    EXPECT_EQ(info.Compression, tcCompressed);
}

TEST_F(GlossaTest, DamagedCompressedFileIsRefusedAndNeverOverwritten)
{
    const std::string good = "#NOTE=n\r\nk=a\r\nA\r\n";
    char digits[16];
    // The text has 17 bytes (9 + 5 + 3), so the right length line is "00000027".
    std::snprintf(digits, sizeof digits, "%08zu", good.size() + 10);
    const std::string whole = deflated(std::string(digits) + "\r\n" + good);
    struct Case {
        const char* what;
        std::string bytes;
    };
    // Each case breaks one thing: the stream is cut in half, the length is 999 instead of 27, a
    // digit is a letter, or the data after the 2-byte zlib header is replaced.
    const Case cases[] = {
        {"truncated stream", whole.substr(0, whole.size() / 2)},
        {"length says more", deflated("00000999\r\n" + good)},
        {"length not a number", deflated("0000x999\r\n" + good)},
        {"damaged data", whole.substr(0, 2) + std::string(40, '\x55')},
        // About 100 KB that would inflate to 120 MiB, more than a compressed file holds.
        {"inflates beyond the largest content", deflated("00000010\r\n" + std::string(120u << 20, '\0'))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path file = dir_ / "cockpit.esp";
        writeFile(file, c.bytes);
        TTranslationFileInfo info;
        EXPECT_EQ(Load(file, info), "<nothing>");
        EXPECT_EQ(info.Flags & tfLoadFailed, tfLoadFailed);
        EXPECT_EQ(info.Compression, tcCompressed);
        // The refusal comes from the flag in the record, so a caller that goes on after a failed
        // load cannot replace the user's file. The bytes are compared to prove it.
        EXPECT_FALSE(glossa_.SaveTranslationsToFile(Name(file).c_str(), &info, "k=b\r\nB\r\n"));
        EXPECT_EQ(readFile(file), c.bytes);
        // The plain file is the first argument and the compressed one the second, as in
        // CompressTranslationFile. A refused file must not leave a partial output behind.
        EXPECT_FALSE(glossa_.DeCompressTranslationFile(Name(dir_ / "out.txt").c_str(), Name(file).c_str()));
        EXPECT_FALSE(fs::exists(dir_ / "out.txt"));
    }
}

// The log names a file it cannot read as the disk has it, letters outside
// the page too.
TEST_F(GlossaTest, TheLogNamesADamagedFileWhole)
{
    const std::string traces = std::string(std::getenv("XDG_DATA_HOME")) + "/Tavrik/Helm/"
                               + std::to_string(TAVRIK_VERSION_MAJOR) + "." + std::to_string(TAVRIK_VERSION_MINOR)
                               + "/glossa_tests/";
    fs::create_directories(traces);
    std::ofstream(traces + "glossa_tests.dbg").put('\n');
    // No single-byte Windows code page holds Cyrillic, Polish and Chinese letters together, so a
    // name squeezed through one would lose some.
    const QString folder = QString::fromUtf8("Дмитрий Łódź 王");
    const fs::path file = dir_ / folder.toStdString() / "cockpit.esp";
    fs::create_directories(file.parent_path());
    writeFile(file, deflated("0000x999\r\nk=a\r\nA\r\n"));
    TTranslationFileInfo info;
    EXPECT_EQ(Load(file, info), "<nothing>");
    // The load above is checked with EXPECT, not ASSERT, so this removal is reached even when that
    // check fails.
    fs::remove(traces + "glossa_tests.dbg");
    const QString log = AnsiToQString(readFile(traces + "log/glossa_tests.log"));
    // The log lies outside dir_ and may hold lines of earlier runs; the unique folder name in the
    // path keeps those from matching.
    EXPECT_TRUE(log.contains("Translation file " + QString::fromStdString(dir_.string()) + "/" + folder
                             + "/cockpit.esp is damaged"))
        << log.toStdString();
}

TEST_F(GlossaTest, ResolvesAConflictBlockIntoAConflictFile)
{
    const fs::path file = dir_ / "strings.fra";
    writeFile(file, "#NOTE=mine\r\n"
                    "ctx=Open\r\n"
                    "<<<<<<< .mine\r\n"
                    "Ouvrir\r\n"
                    "=======\r\n"
                    "Ouvrez\r\n"
                    ">>>>>>> .r1234\r\n"
                    "ctx=Close\r\n"
                    "Fermer\r\n");
    TTranslationFileInfo info;
    // The user's side of the block stays under its key, and the markers are gone.
    EXPECT_EQ(Load(file, info), "ctx=Open\r\nOuvrir\r\nctx=Close\r\nFermer\r\n");
    EXPECT_EQ(info.Flags, tfConflictsFound);
    EXPECT_EQ(info.Note.Value(), "mine");
    const fs::path conflict = dir_ / "strings.fra.1234";
    EXPECT_EQ(info.ConflictFile.Value(), Name(conflict));

    TTranslationFileInfo other;
    // The other side goes to a file named after the revision, .r1234 giving the suffix .1234. The
    // key that stood before the block is repeated there, so that the file loads by itself.
    EXPECT_EQ(Load(conflict, other), "ctx=Open\r\nOuvrez\r\n");
    EXPECT_EQ(other.Note.Value(), "Translations (revision 1234) from this file conflict with yours!");
    // A merge refuses a file with conflicts even where a load can resolve them.
    EXPECT_EQ(glossa_.MergeTranslationsFromFile(Name(file).c_str(), "ctx=Open\r\nX\r\n"), nullptr);
}

TEST_F(GlossaTest, LeavesAnUnresolvableConflictBlockInPlace)
{
    const fs::path file = dir_ / "strings.nld";
    // Both sides of the block are the same, so there is no differing translation to set aside. The
    // markers stay in the pair text, the flag is still set, and no file for revision 7 appears.
    const std::string pairs = "ctx=Open\r\n<<<<<<< .mine\r\nOpen\r\n=======\r\nOpen\r\n>>>>>>> .r7\r\n";
    writeFile(file, pairs);
    TTranslationFileInfo info;
    EXPECT_EQ(Load(file, info), pairs);
    EXPECT_EQ(info.Flags, tfConflictsFound);
    EXPECT_FALSE(fs::exists(dir_ / "strings.nld.7"));
}

TEST_F(GlossaTest, ConflictBlocksLeftAfterLoadingAreNoneASecondLoadWouldTake)
{
    // The pairs read, written and read again, stay the same.
    struct Case {
        const char* name;
        const char* text;
        // Whether the first load leaves no opening marker in the pair text.
        bool resolved;
    };
    const Case cases[] = {
        // The first marker has no block until the second block is resolved;
        // then it has one, and the same load resolves it too.
        { "a block after a marker left", "ctx=A\r\n<<<<<<< .mine\r\nMine A\r\n<<<<<<< .mine\r\nMine B\r\n"
                                         "=======\r\nTheirs B\r\n>>>>>>> .r9\r\nTheirs A\r\n>>>>>>> .r9\r\n",
            true },
        // A marker with no key before it: the header that a save puts in
        // front of it is no key either.
        { "a marker first", "<<<<<<< .mine\r\nOuvrir\r\n=======\r\nOuvrez\r\n>>>>>>> .r5\r\n", false },
        // A block of header lines needs no key, first or after other headers.
        { "a header block first",
            "<<<<<<< .mine\r\n#NOTE=a\r\n=======\r\n#NOTE=b\r\n>>>>>>> .r5\r\nctx=A\r\nOne\r\n", true },
        // A header or a comment line, which a save writes first, is no key
        // of a block of other lines.
        { "a marker after the header",
            "#odd comment\r\n#NOTE=n\r\n<<<<<<< .mine\r\nOuvrir\r\n=======\r\nOuvrez\r\n>>>>>>> .r5\r\n", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = dir_ / "strings.deu";
        writeFile(file, c.text);
        TTranslationFileInfo info;
        const std::string pairs = Load(file, info);
        EXPECT_EQ(pairs.find("<<<<<<<") == std::string::npos, c.resolved) << pairs;
        const fs::path again = dir_ / "again.deu";
        // Saved straight after the load, with no other load between, because the library writes
        // the comment lines of the last file it read.
        ASSERT_TRUE(glossa_.SaveTranslationsToFile(Name(again).c_str(), &info, pairs.c_str()));
        TTranslationFileInfo second;
        EXPECT_EQ(Load(again, second), pairs);
    }
}

TEST_F(GlossaTest, MergeLetsTheFileWinAndAppendsItsOtherPairs)
{
    const fs::path file = dir_ / "cockpit.fra";
    writeFile(file, "ctx=Yes\r\nOui\r\nctx=New\r\nNouveau\r\n");
    const char* merged = glossa_.MergeTranslationsFromFile(Name(file).c_str(), "ctx=yes\r\nYes\r\nctx=Mine\r\nMien\r\n");
    ASSERT_NE(merged, nullptr);
    // Keys match without regard to case: "ctx=yes" keeps its spelling but takes "Oui" from the
    // file. "Mine", unknown to the file, stays as it was, and "New" comes last.
    EXPECT_STREQ(merged, "ctx=yes\r\nOui\r\nctx=Mine\r\nMien\r\nctx=New\r\nNouveau\r\n");
}

TEST_F(GlossaTest, CompressesAndDecompressesFiles)
{
    const fs::path plain = dir_ / "cockpit.txt", packed = dir_ / "cockpit.fra", back = dir_ / "back.txt";
    // Lines end in LF alone here; the unpacked copy below has CR LF throughout.
    writeFile(plain, "#NOTE=n\nk=a\nA\n");
    ASSERT_TRUE(glossa_.CompressTranslationFile(Name(plain).c_str(), Name(packed).c_str()));
    TTranslationFileInfo info;
    EXPECT_EQ(Load(packed, info), "k=a\r\nA\r\n");
    EXPECT_EQ(info.Compression, tcCompressed);
    ASSERT_TRUE(glossa_.DeCompressTranslationFile(Name(back).c_str(), Name(packed).c_str()));
    EXPECT_EQ(readFile(back), "#NOTE=n\r\nk=a\r\nA\r\n");

    EXPECT_FALSE(glossa_.CompressTranslationFile(Name(dir_ / "missing").c_str(), Name(packed).c_str()));
    EXPECT_FALSE(glossa_.DeCompressTranslationFile(Name(back).c_str(), Name(dir_ / "missing").c_str()));
    // A plain file given as the compressed one is refused, not copied.
    EXPECT_FALSE(glossa_.DeCompressTranslationFile(Name(dir_ / "x").c_str(), Name(plain).c_str()));
}

/*
 * Checks that TProjectArchive writes and reads zip archives without changing entry names or data.
 * Reading and judging names are separate steps: Read() accepts an archive whose entries would land
 * outside the target folder, and NamesAreSafe() then tells. The tests write a good archive with
 * WriteArchive() and, for damaged or older files, alter its bytes and read it again.
 * CentralNames() parses the zip directory by itself, so the name flags are checked without relying
 * on the class under test.
 */
#include "commonlib/ProjectArchive.h"

#include "commonlib/tests/TestFiles.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The file name is fixed, so a second call with the same folder writes to the same path.
TPath WriteArchive(const TempFolder& folder, const std::vector<TArchiveEntry>& entries)
{
    TProjectArchive archive;
    archive.Entries = entries;
    const TPath path = folder.Path("project.ckp");
    archive.Write(path);
    return path;
}

std::vector<std::string> Names(const TProjectArchive& archive)
{
    std::vector<std::string> names;
    for (const TArchiveEntry& entry : archive.Entries)
        names.push_back(entry.Name);
    return names;
}

} // namespace

TEST(ProjectArchive, ReadsEntryNamesAsTheyStandAndTellsThoseThatLeaveTheFolder)
{
    // Backslashes, trailing blanks and folder entries (ending in a slash) must come back exactly
    // as given, not normalised.
    const std::vector<std::string> kept{"Book.rly", "Topo\\1.grp", "Notes.txt  ", "Views/", "Views/a.vie"};
    {
        TempFolder folder;
        std::vector<TArchiveEntry> entries;
        for (const std::string& name : kept)
            entries.push_back({name, name.back() == '/' ? QByteArray() : QByteArray::fromStdString("of " + name)});
        TProjectArchive archive;
        ASSERT_TRUE(archive.Read(WriteArchive(folder, entries)));
        EXPECT_EQ(Names(archive), kept);
        EXPECT_TRUE(archive.NamesAreSafe());
        EXPECT_EQ(archive.Entries[1].Data, "of Topo\\1.grp");
    }
    struct Case {
        const char* what;
        std::vector<std::string> names;
    };
    // Names are judged by the place they lead to. Topo/../../escaped.grp goes one folder down and
    // two up, so it ends outside; Topo\1.grp, Topo/1.grp and Topo/./1.grp are one place, where one
    // entry would overwrite the other.
    const Case cases[] = {
        {"a step up", {"Book.rly", "../escaped.rly"}},
        {"a step up in between", {"Topo/../../escaped.grp"}},
        {"absolute", {"/tmp/absolute.rly"}},
        {"a drive", {"C:/drive.rly"}},
        {"one place twice", {"Topo\\1.grp", "Topo/1.grp"}},
        {"one place twice by its dot", {"Topo/./1.grp", "Topo/1.grp"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        std::vector<TArchiveEntry> entries;
        for (const std::string& name : c.names)
            entries.push_back({name, "data"});
        TProjectArchive archive;
        // Reading succeeds even here, so code that extracts entries has to ask NamesAreSafe()
        // itself.
        ASSERT_TRUE(archive.Read(WriteArchive(folder, entries)));
        EXPECT_FALSE(archive.NamesAreSafe());
    }
}

TEST(ProjectArchive, RefusesADamagedEntryOrAFileThatIsNoArchive)
{
    TempFolder folder;
    const QByteArray text = QByteArray("address book entry\n").repeated(200);
    const TPath path = WriteArchive(folder, {{"Book.rly", text}});
    QByteArray bytes = TempFolder::Read(path);
    // A local header has 30 fixed bytes, then the name: 30 + 8 = 38, with the terminating null of
    // the literal left out. The byte changed below is therefore number 42, inside the entry's
    // data.
    const qsizetype data = 30 + qsizetype(sizeof "Book.rly" - 1);   // past the entry's local header
    // XOR with a nonzero value changes the byte whatever it was.
    bytes[data + 4] = char(bytes[data + 4] ^ 0x5a);
    TProjectArchive archive;
    EXPECT_FALSE(archive.Read(folder.Write("damaged.ckp", bytes)));
    EXPECT_FALSE(archive.Read(folder.Write("text.ckp", "not an archive at all")));
    EXPECT_FALSE(archive.Read(folder.Path("missing.ckp")));
    // The same object reads the good file after three refusals, so a failed Read() does not spoil
    // it for the next.
    ASSERT_TRUE(archive.Read(path));
    EXPECT_EQ(archive.Entries.at(0).Data, text);
}

namespace {

// Zip numbers have their lowest byte first, so the loop starts at the last byte: 34 12 gives
// 0x1234. The cast to uint8_t keeps bytes from 0x80 up from being sign-extended into the higher
// bits.
uint32_t Little(const QByteArray& bytes, qsizetype at, int size)
{
    uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | uint8_t(bytes.at(at + i));
    return value;
}

struct TCentralName {
    QByteArray name;
    bool utf8;   // general purpose bit 11
    // Lets EXPECT_EQ compare whole vectors of names and flags.
    bool operator==(const TCentralName&) const = default;
};

// The names of the archive's central directory and their UTF-8 flags, read
// as any archive tool reads them.
std::vector<TCentralName> CentralNames(const QByteArray& zip)
{
    std::vector<TCentralName> names;
    // The end record is searched from the back, as it closes the file and entry data could hold
    // the same four bytes.
    const qsizetype end = zip.lastIndexOf(QByteArray("PK\x05\x06", 4));
    if (end < 0)
        return names;
    // The end record holds the directory's offset at 16 and the number of entries at 10.
    qsizetype at = qsizetype(Little(zip, end + 16, 4));
    for (uint32_t n = Little(zip, end + 10, 2); n > 0; --n) {
        EXPECT_EQ(zip.mid(at, 4), QByteArray("PK\x01\x02", 4));
        const auto nameSize = qsizetype(Little(zip, at + 28, 2));
        names.push_back({zip.mid(at + 46, nameSize), (Little(zip, at + 8, 2) & 0x800) != 0});
        // The next header follows 46 fixed bytes, the name, the extra field and the comment, the
        // last three of varying length.
        at += 46 + nameSize + qsizetype(Little(zip, at + 30, 2)) + qsizetype(Little(zip, at + 32, 2));
    }
    return names;
}

} // namespace

// Entry names keep every letter: one that is not plain ASCII is written in
// UTF-8 with the flag that says so, and archive tools read it whole; names of
// archives written before (the 8-bit page, no flag) read as they did.
TEST(ProjectArchive, EntryNamesKeepEveryLetterAndThoseOfOlderArchivesStillRead)
{
    TempFolder folder;
    // No single 8-bit page holds all these letters. The d is written \x64 because a plain d after
    // \xb3 would be taken as another hexadecimal digit.
    const std::vector<std::string> names{"Book.rly", "R\xc3\xa9seau \xd0\x94\xd0\xbc\xd0\xb8\xd1\x82\xd1\x80\xd0\xb8\xd0\xb9.rly",
                                         "\xc5\x81\xc3\xb3\x64\xc5\xba \xe7\x8e\x8b\xe4\xbc\x9f.vie"};
    std::vector<TArchiveEntry> entries;
    for (const std::string& name : names)
        entries.push_back({name, "data"});
    const TPath path = WriteArchive(folder, entries);
    EXPECT_EQ(CentralNames(TempFolder::Read(path)),
              (std::vector<TCentralName>{{"Book.rly", false},
                                         {QByteArray::fromStdString(names[1]), true},
                                         {QByteArray::fromStdString(names[2]), true}}));
    TProjectArchive archive;
    ASSERT_TRUE(archive.Read(path));
    EXPECT_EQ(Names(archive), names);
    EXPECT_TRUE(archive.NamesAreSafe());

    // An archive written before: its name in the 8-bit page, no flag.
    QByteArray older = TempFolder::Read(WriteArchive(folder, {{"Reseau-E.rly", "old"}}));
    ASSERT_EQ(older.count("Reseau-E.rly"), 2);   // the local and the central header
    // Both names are 12 bytes long, so the sizes and offsets in the headers stay valid. Byte 0x80
    // is the euro sign in Windows-1252 but a control character in Latin-1, so it tells the two
    // pages apart.
    older.replace("Reseau-E.rly", "R\xe9seau \x80.rly");
    ASSERT_TRUE(archive.Read(folder.Write("older.ckp", older)));
    EXPECT_EQ(Names(archive), std::vector<std::string>{"R\xc3\xa9seau \xe2\x82\xac.rly"});
    EXPECT_EQ(archive.Entries.at(0).Data, "old");
}

#include "commonlib/ProjectArchive.h"

#include "commonlib/tests/TestFiles.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::string WriteArchive(const TempFolder& folder, const std::vector<TArchiveEntry>& entries)
{
    TProjectArchive archive;
    archive.Entries = entries;
    const std::string path = folder.Path("project.ckp");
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
        ASSERT_TRUE(archive.Read(WriteArchive(folder, entries)));
        EXPECT_FALSE(archive.NamesAreSafe());
    }
}

TEST(ProjectArchive, RefusesADamagedEntryOrAFileThatIsNoArchive)
{
    TempFolder folder;
    const QByteArray text = QByteArray("address book entry\n").repeated(200);
    const std::string path = WriteArchive(folder, {{"Book.rly", text}});
    QByteArray bytes = TempFolder::Read(path);
    const qsizetype data = 30 + qsizetype(sizeof "Book.rly" - 1);   // past the entry's local header
    bytes[data + 4] = char(bytes[data + 4] ^ 0x5a);
    TProjectArchive archive;
    EXPECT_FALSE(archive.Read(folder.Write("damaged.ckp", bytes)));
    EXPECT_FALSE(archive.Read(folder.Write("text.ckp", "not an archive at all")));
    EXPECT_FALSE(archive.Read(folder.Path("missing.ckp")));
    ASSERT_TRUE(archive.Read(path));
    EXPECT_EQ(archive.Entries.at(0).Data, text);
}

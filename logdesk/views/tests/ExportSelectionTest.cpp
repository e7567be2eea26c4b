// The bands and columns chosen for an export: the states that clicks give,
// how the choice shows the grid's bands and columns, and the file of 34-byte
// records that keeps it.

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "logdesk/views/ExportSelection.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Joined to its neighbours as adjacent string literals, so LOGDESK_VIEWS_SOURCE has to be defined
// as a quoted string.
#define FIXTURES LOGDESK_VIEWS_SOURCE "/tests/fixtures/export"

using TSel = TExportSelection;

// "band:state" and "  column:state" lines of the tree.
std::vector<std::string> Tree(const TSel& selection)
{
    // State 2 is ticked, 3 is clear and 4 is a band with some of its columns ticked. A "!" is
    // added when a node's picture is not 0 for a band or 1 for a column, so a wrong picture fails
    // the comparison of the trees too.
    std::vector<std::string> lines;
    for (const TSel::TBandNode& band : selection.Bands()) {
        lines.push_back(band.Node.Caption + ":" + std::to_string(band.Node.State) + (band.Node.Picture == 0 ? "" : "!"));
        for (const TSel::TNode& column : band.Columns)
            lines.push_back("  " + column.Caption + ":" + std::to_string(column.State)
                            + (column.Picture == 1 ? "" : "!"));
    }
    return lines;
}

std::vector<TGridBand> Grid()
{
    // Covers three starts: a shown band with one hidden column, a band holding a column of its own
    // name, and a hidden band whose columns are shown.
    return {{"Lines - date", true, {{"Line", true}, {"Date", true}, {"Time", false}}},
            {"Source", true, {{"User", true}, {"Source", false}}},
            {"Action", false, {{"Action", true}, {"Message", true}}}};
}

QByteArray Bytes(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty; the size check on the fixture in the
    // damaged-file test would then fail.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void Write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // ASSERT_TRUE needs a function returning void, and it leaves this function, not the calling
    // test. The file is closed on return, so its bytes are complete before Load reads them.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

TEST(ExportSelectionTest, TheTreeFromTheGridAndTheStatesClicksGive)
{
    struct Case {
        const char* name;
        std::function<void(TSel&)> clicks;
        std::vector<std::string> tree;
        bool allTicked, anyTicked;
    };
    // The tree before any click. "Action" is 3 although both its columns are 2: a hidden band
    // starts clear and its columns keep their own state.
    const std::vector<std::string> built{"Lines - date:4", "  Line:2", "  Date:2", "  Time:3", "Source:4", "  User:2",
                                         "  Source:3", "Action:3", "  Action:2", "  Message:2"};
    const Case cases[] = {
        {"a hidden column is clear, a hidden band clear whatever its columns", [](TSel&) {}, built, false, true},
        {"the last clear column ticked ticks its band",
         [](TSel& s) { s.ClickColumn(0, 2); },
         {"Lines - date:2", "  Line:2", "  Date:2", "  Time:2", "Source:4", "  User:2", "  Source:3", "Action:3",
          "  Action:2", "  Message:2"},
         false, true},
        {"a partly ticked band clicked clears it and its columns",
         [](TSel& s) { s.ClickBand(1); },
         {"Lines - date:4", "  Line:2", "  Date:2", "  Time:3", "Source:3", "  User:3", "  Source:3", "Action:3",
          "  Action:2", "  Message:2"},
         false, true},
        {"a clear band clicked ticks it and its columns",
         [](TSel& s) { s.ClickBand(2); },
         {"Lines - date:4", "  Line:2", "  Date:2", "  Time:3", "Source:4", "  User:2", "  Source:3", "Action:2",
          "  Action:2", "  Message:2"},
         false, true},
        {"a ticked column clicked twice comes back",
         [](TSel& s) {
             // The first click clears "Line" and the second ticks it again. The band is back at 4,
             // not 2, because "Time" is still clear.
             s.ClickColumn(0, 0);
             s.ClickColumn(0, 0);
         },
         built, false, true},
        {"every column cleared clears the band",
         [](TSel& s) {
             // "User" is the one ticked column of "Source", so clearing it takes the band from 4
             // to 3.
             s.ClickColumn(1, 0);
         },
         {"Lines - date:4", "  Line:2", "  Date:2", "  Time:3", "Source:3", "  User:3", "  Source:3", "Action:3",
          "  Action:2", "  Message:2"},
         false, true},
        {"all ticked", [](TSel& s) { s.SetAll(true); },
         {"Lines - date:2", "  Line:2", "  Date:2", "  Time:2", "Source:2", "  User:2", "  Source:2", "Action:2",
          "  Action:2", "  Message:2"},
         true, true},
        {"all clear", [](TSel& s) { s.SetAll(false); },
         {"Lines - date:3", "  Line:3", "  Date:3", "  Time:3", "Source:3", "  User:3", "  Source:3", "Action:3",
          "  Action:3", "  Message:3"},
         false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new selection for each case, so clicks do not add up from one case to the next.
        TSel selection;
        selection.BuildFromGrid(Grid());
        c.clicks(selection);
        EXPECT_EQ(Tree(selection), c.tree);
        EXPECT_EQ(selection.AllTicked(), c.allTicked);
        EXPECT_EQ(selection.AnyTicked(), c.anyTicked);
    }
}

// "band:shown" and "  column:shown" lines of the grid's bands.
std::vector<std::string> Shown(const std::vector<TGridBand>& bands)
{
    std::vector<std::string> lines;
    for (const TGridBand& band : bands) {
        lines.push_back(band.Caption + ":" + (band.Shown ? "1" : "0"));
        for (const TGridColumn& column : band.Columns)
            lines.push_back("  " + column.Caption + ":" + (column.Shown ? "1" : "0"));
    }
    return lines;
}

TEST(ExportSelectionTest, TheGridIsShownAsTheNodesOfEachCaptionSay)
{
    TSel selection;
    selection.BuildFromGrid(Grid());
    selection.ClickColumn(0, 1); // "Date" clear
    // The band goes from 3 to 2 with its columns. The next click clears one of them and leaves the
    // band at 4, and a partly ticked band is still shown.
    selection.ClickBand(2);      // "Action" band and its columns ticked
    selection.ClickColumn(2, 0); // the "Action" column clear again
    std::vector<TGridBand> grid = Grid();
    // A column the tree does not know, and a second "Line" column.
    grid[0].Columns.push_back({"Not in the tree", false});
    // Added hidden, yet it comes out shown: columns are matched by caption, and the first "Line"
    // node, under another band, is ticked. The column without a node keeps the value it had.
    grid[1].Columns.push_back({"Line", false});
    EXPECT_EQ(Shown(selection.Apply(grid)),
              (std::vector<std::string>{"Lines - date:1", "  Line:1", "  Date:0", "  Time:0", "  Not in the tree:0",
                                        "Source:1", "  User:1", "  Source:0", "  Line:1", "Action:1", "  Action:0",
                                        "  Message:1"}))
        << "the band \"Action\" and the column \"Action\" each follow their own node; both \"Line\" columns the first";
}

TEST(ExportSelectionTest, AHandMadeFileLoadsIntoTheTreeAndSavesBackTheSameBytes)
{
    TSel selection;
    // The fixture holds nine records, one for each line of the expected tree. Its longest caption
    // has exactly 30 characters, the most a record keeps.
    ASSERT_EQ(selection.Load(FIXTURES "/txtexp.dat"), TSel::TLoadResult::Loaded);
    EXPECT_EQ(Tree(selection),
              (std::vector<std::string>{"Lines - date:4", "  Line:2", "  Date:3",
                                        "  Caption of thirty characters!!:2", "Source:3", "  User:3", "Empty band:2",
                                        "Action:2", "  Message:2"}))
        << "a band record without columns stays a band";
    QTemporaryDir folder;
    std::string error;
    const QString saved = folder.filePath("txtexp.dat");
    ASSERT_TRUE(selection.Save(QStringToPath(saved).Bytes(), error)) << error;
    // Comparing whole files also covers the bytes of a record that the tree does not show.
    EXPECT_EQ(Bytes(saved), Bytes(FIXTURES "/txtexp.dat"));

    // A caption over 30 characters is kept cut, and then names another column.
    TSel longer;
    // This caption has 32 characters; the file keeps the first 30, so " c" is lost on loading.
    longer.BuildFromGrid({{"Band", true, {{"A column caption of thirty-one c", true}}}});
    ASSERT_TRUE(longer.Save(QStringToPath(saved).Bytes(), error));
    ASSERT_EQ(longer.Load(QStringToPath(saved).Bytes()), TSel::TLoadResult::Loaded);
    EXPECT_EQ(Tree(longer), (std::vector<std::string>{"Band:2", "  A column caption of thirty-one:2"}));
    // Clearing all nodes hides the band, whose caption still matches. The column's full caption no
    // longer equals the cut one, so it stays shown.
    longer.SetAll(false);
    EXPECT_EQ(Shown(longer.Apply({{"Band", true, {{"A column caption of thirty-one c", true}}}})),
              (std::vector<std::string>{"Band:0", "  A column caption of thirty-one c:1"}));
}

TEST(ExportSelectionTest, ADamagedFileLoadsItsWholeRecordsAndSaysSo)
{
    const QByteArray fixture = Bytes(FIXTURES "/txtexp.dat");
    // Nine records of 34 bytes are 306 bytes. The offsets below count on this layout, so the test
    // stops here if the fixture has another size.
    ASSERT_EQ(fixture.size(), 9 * TSel::kRecordSize);
    struct Case {
        const char* name;
        QByteArray bytes;
        TSel::TLoadResult result;
        std::vector<std::string> tree;
    };
    QByteArray badState = fixture;
    // Byte 1 of a record is its state. This is the fifth record, so the four before it are what
    // remains in the tree.
    badState[4 * TSel::kRecordSize + 1] = 7;
    QByteArray badLength = fixture;
    // Byte 2 of a record is the caption's length. 31 is one more than fits, and as this is the
    // second record just the first band is left.
    badLength[1 * TSel::kRecordSize + 2] = 31;
    const std::vector<std::string> firstFour{"Lines - date:4", "  Line:2", "  Date:3",
                                             "  Caption of thirty characters!!:2"};
    // Whole records before the damage are kept: 4 * 34 + 10 bytes give four of them, and one extra
    // byte at the end keeps all nine but is still reported. An empty file counts as loaded and
    // gives an empty tree. The last case starts at the second record, so its two columns have no
    // band to go under and are dropped without being called damage.
    const Case cases[] = {
        {"cut in its fifth record", fixture.left(4 * TSel::kRecordSize + 10), TSel::TLoadResult::Damaged, firstFour},
        {"one byte after the last record", fixture + QByteArray(1, '\0'), TSel::TLoadResult::Damaged,
         {"Lines - date:4", "  Line:2", "  Date:3", "  Caption of thirty characters!!:2", "Source:3", "  User:3",
          "Empty band:2", "Action:2", "  Message:2"}},
        {"an unknown state", badState, TSel::TLoadResult::Damaged, firstFour},
        {"a caption longer than a record holds", badLength, TSel::TLoadResult::Damaged, {"Lines - date:4"}},
        {"empty", QByteArray(), TSel::TLoadResult::Loaded, {}},
        {"a column before any band is skipped", fixture.mid(TSel::kRecordSize, 2 * TSel::kRecordSize),
         TSel::TLoadResult::Loaded, {}},
    };
    QTemporaryDir folder;
    const QString path = folder.filePath("xmlexp.dat");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Opening for writing empties the file first, so a short case keeps nothing of the longer
        // one before it.
        Write(path, c.bytes);
        TSel selection;
        // The tree is filled beforehand to show that Load replaces it, even when the file turns
        // out damaged or empty.
        selection.BuildFromGrid(Grid());
        EXPECT_EQ(selection.Load(QStringToPath(path).Bytes()), c.result);
        EXPECT_EQ(Tree(selection), c.tree);
    }
}

TEST(ExportSelectionTest, AMissingFileLeavesTheTreeAsItWas)
{
    QTemporaryDir folder;
    TSel selection;
    selection.BuildFromGrid(Grid());
    const std::vector<std::string> before = Tree(selection);
    // Missing is told apart from an empty file: here the choice built from the grid stays, whereas
    // an empty file clears it.
    EXPECT_EQ(selection.Load(QStringToPath(folder.filePath("htmlexp.dat")).Bytes()), TSel::TLoadResult::Missing);
    EXPECT_EQ(Tree(selection), before);
}

TEST(ExportSelectionTest, EachFormatHasItsFileInTheUsersDataFolder)
{
    const TPath txt = TSel::FileName("TXT");
    // Just the ending is compared, as the folder depends on the user; the format's name is in
    // lower case in the file name.
    EXPECT_TRUE(txt.Bytes().ends_with("/txtexp.dat")) << txt.Bytes();
    EXPECT_NE(TSel::FileName("XLS"), txt);
}

} // namespace

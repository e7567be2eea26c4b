/*
 * Checks a CSV table in both directions: single lines are parsed into fields and a comment, and
 * whole tables are saved, loaded again and compared. Rows() turns the table into plain values and
 * ExpectRows() compares them, so that a failure names the row. The separator is not read from the
 * file, so writer and reader must be given the same one.
 */
#include "commonlib/ZelCSV.h"

#include "TestFiles.h"

#include <gtest/gtest.h>

namespace {

struct Row {
    std::vector<std::string> fields;
    std::string comment;
};

std::vector<Row> Rows(const TZelCSV& csv)
{
    std::vector<Row> rows;
    for (int i = 0; i < csv.Count(); ++i)
        rows.push_back({csv.GetItem(i)->Lines(), csv.GetItem(i)->Comment});
    return rows;
}

void ExpectRows(const TZelCSV& csv, const std::vector<Row>& expected)
{
    const std::vector<Row> rows = Rows(csv);
    // A different count ends this helper before the loop could index past the shorter list; the
    // calling test itself goes on.
    ASSERT_EQ(rows.size(), expected.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].fields, expected[i].fields) << "row " << i;
        EXPECT_EQ(rows[i].comment, expected[i].comment) << "row " << i;
    }
}

TEST(ZelCSV, ParsesLines)
{
    TZelCSV csv;
    struct Case {
        std::string line;
        Row row;
    };
    // Unquoted fields are trimmed, and an empty field after the last separator is dropped: "a,,b,"
    // gives "a", "" and "b". A quote that is never closed turns the whole line into one field,
    // with its '#' and separators as data.
    const Case cases[] = {
        {"a, b ,c", {{"a", "b", "c"}, ""}},
        {"\"x, y\",z", {{"x, y", "z"}, ""}},
        {"\"say \"\"hi\"\"\",2", {{"say \"hi\"", "2"}, ""}},
        {"a,,b,", {{"a", "", "b"}, ""}},
        {",b", {{"", "b"}, ""}},
        {"host,10.0.0.1\t# main # box", {{"host", "10.0.0.1"}, "main # box"}},
        {"\"a#b\",c", {{"a#b", "c"}, ""}},   // a quoted '#' is data
        {"a,\"x \"\"#\"\" y\" # note", {{"a", "x \"#\" y"}, "note"}},
        {"a,b#c,\"d\"", {{"a", "b"}, "c,\"d\""}},
        {"\"open # quote", {{"\"open # quote"}, ""}},
        {"# only a comment", {{}, "only a comment"}},
        {"", {{}, ""}},
        {"\"open, quote", {{"\"open, quote"}, ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const auto row = csv.ParseLine(c.line);
        EXPECT_EQ(row->Lines(), c.row.fields);
        EXPECT_EQ(row->Comment, c.row.comment);
    }
}

TEST(ZelCSV, RoundTripsQuotingSeparatorsAndComments)
{
    TempFolder dir;
    // The first row holds both a comma and a semicolon, so in each round one of them is the
    // separator and needs quoting.
    for (char separator : {',', ';'}) {
        SCOPED_TRACE(separator);
        TZelCSV csv;
        csv.Separator = separator;
        // "#1" would read as a comment without quotes, and the last empty field would be lost. The
        // control characters stand at the ends of their fields, where trimming could take them.
        const std::vector<Row> rows = {
            {{"plain", "two words", "with,comma", "semi;colon", "q\"uote", "two\"\"quotes", "tab\there", "#1"}, "note"},
            {{"", "first empty"}, ""},
            {{"\x01lead", "trail\x1d", "last empty", ""}, ""},
            {{}, "comment only"},
        };
        for (const Row& r : rows) {
            TZelCSVItem* item = csv.Add();
            for (const std::string& f : r.fields)
                item->Add(f);
            item->Comment = r.comment;
        }
        const TPath file = dir.Path("table.csv");
        csv.SaveToFile(file, "");
        // Five letters of "plain", the separator and one quote make seven bytes: the first field
        // is written bare and "two words" is quoted.
        EXPECT_EQ(TempFolder::Read(file).left(7), QByteArray("plain") + separator + "\"");

        TZelCSV back;
        back.Separator = separator;
        ASSERT_TRUE(back.LoadFromFile(file));
        ExpectRows(back, rows);
    }
}

TEST(ZelCSV, WritesRowsAsThePartSays)
{
    TempFolder dir;
    TZelCSV csv;
    // One row of three empty fields and one with no field at all, which is written as its comment
    // alone.
    for (int n : {3, 0}) {
        TZelCSVItem* item = csv.Add();
        for (int i = 0; i < n; ++i)
            item->Add("");
    }
    csv.GetItem(1)->Comment = "c";
    const TPath file = dir.Path("out.csv");
    csv.SaveToFile(file, "; Tavrik CSV");
    // The last empty field is written as two quotes, or the reader would drop it.
    EXPECT_EQ(TempFolder::Read(file), "; Tavrik CSV\r\n,,\"\"\r\n# c\r\n");
    EXPECT_THROW(csv.SaveToFile(dir.Path("no/such/folder/x.csv"), ""), std::runtime_error);
}

TEST(ZelCSV, ReadsLinesAndStopsAtTheLimit)
{
    TempFolder dir;
    // Both line ends occur, along with empty and blank lines, which are skipped.
    const TPath file = dir.Write("in.csv", "a,1\r\n\r\n   \r\n  b,2\nc,3\r\n\r\n");
    struct Case {
        int maxLines;
        std::vector<std::string> lines;
    };
    // Zero and negative limits mean no limit. The limit counts kept lines, not lines of the file:
    // with 2 the reader still gets to "b,2" in the fourth line.
    const Case cases[] = {{0, {"a,1", "b,2", "c,3"}}, {-1, {"a,1", "b,2", "c,3"}}, {1, {"a,1"}}, {2, {"a,1", "b,2"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maxLines);
        TZelCSV csv;
        ASSERT_TRUE(csv.LoadLinesFromFile(file, c.maxLines));
        EXPECT_EQ(csv.Lines.Lines(), c.lines);
        EXPECT_EQ(csv.Count(), int(c.lines.size()));
    }

    TZelCSV csv;
    ASSERT_TRUE(csv.LoadFromFile(dir.Write("empty.csv", "")));
    // An empty file gives one row without fields, not an empty table.
    ExpectRows(csv, {{{}, ""}});
    ASSERT_FALSE(csv.LoadFromFile(dir.Path("missing.csv")));
    EXPECT_FALSE(csv.LastError().empty());
    EXPECT_EQ(csv.Count(), 1);   // the rows keep what they had
}

} // namespace

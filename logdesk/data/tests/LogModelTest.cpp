// The log model, log lines, the in-memory data set and the page book.

#include "commonlib/AnsiText.h"
#include "logdesk/data/LogLine.h"
#include "logdesk/data/LogModel.h"
#include "logdesk/data/LogPage.h"
#include "logdesk/data/LogTableModel.h"
#include "logdesk/data/SimpleDataSet.h"
#include "logdesk/data/dmBddFwLogsPgSql.h"
#include "logdesk/data/dmCustomBddFwLogs.h"
#include <QAbstractItemModelTester>
#include <QSortFilterProxyModel>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <tuple>

namespace {

TEST(LogModelTest, FamiliesHaveTheirKeysNamesAndTables)
{
    // One family with its names in the different vocabularies: the appliance's key, the caption,
    // the type's name and the database table. The loop goes from the type to each and back from
    // key and table, so a key or table listed here has to lead to one type only.
    struct Case {
        TLog type;
        const char* key;
        const char* display;
        const char* typeName;
        const char* table;
    };
    const Case cases[] = {
        {tlAlarm, "alarm", "Alarm", "Alarm", "Log_Alarm"},
        {tlSMTP, "smtp", "SMTP", "SMTP", "Log_Smtp"},
        {tlPop, "pop3", "Pop3", "Pop", "Log_Pop3"},
        {tlX_Vpn, "xvpn", "VPN SSL", "X_Vpn", "Log_XVpn"},
        {tlPvm, "pvm", "Veyrac", "Pvm", "Log_Pvm"},
        {tlServer, "server", "Configuration Server", "Server", "Log_Server"},
        {tlVpn, "vpn", "IPSec VPN", "Vpn", "Log_Vpn"},
        {tlFstatDet, "FStatDet", "", "FstatDet", "Log_FilterRule"},
        {tlPluginClipp, "plugin", "Plugin", "PluginClipp", "Log_Plugin"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(LogKey(c.type), c.key);
        EXPECT_EQ(LogDisplayName(c.type), c.display);
        EXPECT_EQ(LogTypeName(c.type), c.typeName);
        EXPECT_EQ(LogTypeOfKey(c.key), c.type);
        EXPECT_EQ(LogTableName(LogFamilyIndex(c.type)), c.table);
        EXPECT_EQ(LogTypeOfTable(c.table), c.type);
    }
    // Keys and table names are matched in any letter case. PostgreSQL itself folds unquoted names
    // to lower case, so both spellings can turn up.
    EXPECT_EQ(LogTypeOfKey("ALARM"), tlAlarm);
    EXPECT_EQ(LogTypeOfKey(""), tlNone);
    EXPECT_EQ(LogTypeOfTable("log_smtp"), tlSMTP);
    EXPECT_EQ(LogTypeOfTable("firewall"), tlNone) << "the appliance table holds no log";
    // The placeholder name given for a family without a table must not lead back to a family.
    EXPECT_EQ(LogTypeOfTable("Unknow table"), tlNone);
}

TEST(LogModelTest, TheFieldDictionaryNamesTheDatabaseColumns)
{
    const TCustomLog alarm(tlAlarm);
    EXPECT_EQ(alarm.Column("src"), "src");
    // USER is a reserved word in PostgreSQL, so this column has to be quoted in a statement. Other
    // fields differ from their column in letter case or, like the line number, in the whole name.
    EXPECT_EQ(alarm.Column("user"), "\"user\"");
    EXPECT_EQ(alarm.Column("Log_Time"), "log_time");
    EXPECT_EQ(alarm.Column("line"), "id");
    // A name outside the dictionary gives an empty text and is never passed through, so a field
    // name from elsewhere cannot bring SQL into a statement.
    EXPECT_EQ(alarm.Column("src; DROP TABLE x"), "");
    // Without a family there are no fields, not even those that the families share.
    EXPECT_FALSE(TCustomLog(tlNone).HasField("src"));
    EXPECT_FALSE(alarm.HasField("Packet")) << "a link column has no database column";
    EXPECT_FALSE(alarm.HasField("AlarmHelp"));
    EXPECT_EQ(LogFieldIndex("SRC"), LogFieldIndex("src"));
    EXPECT_EQ(LogFieldIndex("nosuch"), -1);
}

TEST(LogLineTest, ItemsSplitAtBlanksOutsideQuotes)
{
    const auto items = SplitLogLine("id=firewall time=\"2026-12-01 10:00:00\" msg='a b' bare  empty= x=y=z");
    // The two blanks before "empty" make no item between them. A word without an equals sign is a
    // key with an empty value, and a value may hold further equals signs, as only the first one
    // splits.
    ASSERT_EQ(items.size(), 6u);
    EXPECT_EQ(items[1].Key, "time");
    EXPECT_EQ(items[1].Value, "2026-12-01 10:00:00");
    EXPECT_EQ(items[2].Value, "a b");
    EXPECT_EQ(items[3].Key, "bare");
    EXPECT_EQ(items[3].Value, "");
    EXPECT_EQ(items[4].Value, "");
    EXPECT_EQ(items[5].Value, "y=z");
    EXPECT_EQ(LogLineValue("A=1 a=2", "a"), "1") << "the first item of the name, any case";
    // Every byte of a key counts, a NUL and bytes above 127 too, as in the split.
    const std::string nul = std::string("k\0a=1 k\0b=2 \xff=3 \xdf=4", 19);
    // The key is built with its length, because a plain literal would end at the NUL. A comparison
    // stopping there would take the first item and give 1.
    EXPECT_EQ(LogLineValue(nul, std::string("k\0b", 3)), "2");
    // The bytes FF and DF differ by 20 hex, just as the two cases of an ASCII letter do. Matching
    // any case must not treat them as equal, or the answer would be 3.
    EXPECT_EQ(LogLineValue(nul, "\xdf"), "4");
    // The item's value counts, not its presence: a datechange of 0 is no time reset.
    EXPECT_TRUE(IsTimeReset("id=firewall datechange=1"));
    EXPECT_FALSE(IsTimeReset("id=firewall datechange=0"));
}

TEST(LogLineTest, OutsideLinesOfAnyLengthAndBytesAreRead)
{
    std::string huge = "id=firewall msg=\"" + std::string(3 * 1024 * 1024, 'x');   // no closing quote
    // A quote that is never closed takes the rest of the line as one value, so the whole 3 MB make
    // a single item next to the id.
    EXPECT_EQ(SplitLogLine(huge).size(), 2u);
    std::string bytes = "id=firewall msg=\xff\xfe\xc3 src=\x80\x81";
    // The NUL is added as a string of length 1, since a literal would end before it. It becomes
    // part of the src value, and the blank after it starts the fourth item.
    bytes += std::string(1, '\0') + " dst=1";
    const auto items = SplitLogLine(bytes);
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[1].Value, "\xff\xfe\xc3");

    TSimpleDataSet dataSet(tlAlarm);
    QDateTime resume;
    // Lines that are empty, have an empty time or break off inside a quote still become rows, so
    // the count equals the number of lines handed in.
    EXPECT_EQ(dataSet.FastLoad({huge, bytes, "", "time=\"\"", "time=\"2026"}, resume), 5);
    TLogTableModel model;
    model.SetDataSet(&dataSet);
    const QString shown = model.data(model.index(0, LogFieldIndex("msg"))).toString();
    // The cell shows the first MaxShownLength characters and three dots, so a huge value never
    // reaches the view whole.
    EXPECT_EQ(shown.size(), TLogTableModel::MaxShownLength + 3);
    EXPECT_TRUE(shown.endsWith("..."));
    // These bytes are not valid UTF-8, yet the cell still shows some text for them.
    EXPECT_FALSE(model.data(model.index(1, LogFieldIndex("msg"))).toString().isEmpty());
}

TEST(LogLineTest, LogTimesAreReadByPosition)
{
    // Quotes around the time are ignored, and missing parts take their lowest value, so "2026" is
    // the first of January at midnight. A part out of range makes the whole time invalid and does
    // not roll over: month 13 is not January of the next year.
    struct Case {
        const char* text;
        const char* expected; // empty: invalid
    };
    const Case cases[] = {
        {"2026-12-01 10:11:12", "2026-12-01 10:11:12"},
        {"\"2026-12-01 10:11:12\"", "2026-12-01 10:11:12"},
        {"2026-12-01", "2026-12-01 00:00:00"},
        {"2026", "2026-01-01 00:00:00"},
        {"2026-13-01 00:00:00", ""},
        {"2026-12-01 25:00:00", ""},
        {"yesterday", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const QDateTime time = ParseLogTime(c.text);
        EXPECT_EQ(time.isValid() ? LogTimeText(time) : std::string(), c.expected);
    }
}

TEST(LogLineTest, LogTimeTextsAreThoseOfTheirFormats)
{
    // Early, late and out-of-range years, zone-shifted and local times, and
    // an invalid time: each part is the Qt format's text.
    const QDateTime times[] = {
        QDateTime(QDate(2026, 12, 1), QTime(0, 0, 0), Qt::UTC),
        QDateTime(QDate(1000, 1, 9), QTime(23, 59, 59, 999), Qt::UTC),
        QDateTime(QDate(9999, 12, 31), QTime(7, 8, 9), Qt::UTC),
        QDateTime(QDate(999, 3, 4), QTime(5, 6, 7), Qt::UTC),
        QDateTime(QDate(10000, 1, 1), QTime(1, 2, 3), Qt::UTC),
        QDateTime(QDate(-44, 3, 15), QTime(12, 0, 0), Qt::UTC),
        QDateTime(QDate(2026, 6, 30), QTime(22, 30, 0), Qt::OffsetFromUTC, 5400),
        QDateTime(QDate(2026, 3, 29), QTime(2, 30, 0), Qt::LocalTime),
        QDateTime(),
    };
    // Qt's own formatting is the reference, also where a four-digit year does not suffice and
    // where the text of an invalid time is empty. In Central European time the local time of 29
    // March 2026 falls in the hour skipped by the change to summer time.
    for (const QDateTime& time : times) {
        SCOPED_TRACE(time.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(LogTimeText(time), time.toString("yyyy-MM-dd hh:mm:ss").toStdString());
        EXPECT_EQ(LogTimeText(time, TLogTimePart::Date), time.toString("yyyy-MM-dd").toStdString());
        EXPECT_EQ(LogTimeText(time, TLogTimePart::Clock), time.toString("hh:mm:ss").toStdString());
    }
}

// Three lines out of time order, with values whose order depends on how they are compared. The
// second has no user and the third has src twice. Several tests below rely on these numbers.
std::vector<std::string> Lines()
{
    return {
        "id=firewall time=\"2026-12-01 10:00:02\" fw=\"SN1\" tz=+0100 src=10.0.0.9 srcport=80 sent=900 user=\"bob\"",
        "id=firewall time=\"2026-12-01 10:00:01\" fw=\"SN1\" tz=+0100 src=10.0.0.10 srcport=1024 sent=90",
        "id=firewall time=\"2026-12-01 10:00:03\" fw=\"SN1\" tz=+0100 src=10.0.0.1 srcport=443 sent=9000 src=9.9.9.9",
    };
}

TEST(SimpleDataSetTest, LinesLoadIntoTheirFieldsAndGiveTheResumeTime)
{
    TSimpleDataSet dataSet(tlAlarm);
    QDateTime resume;
    ASSERT_EQ(dataSet.FastLoad(Lines(), resume), 3);
    // The resume time lets a following download begin after the last line without repeating it:
    // 10:00:03 gives 10:00:04.
    EXPECT_EQ(LogTimeText(resume), "2026-12-01 10:00:04") << "one second after the last line";
    // The line itself holds no number. The data set gives one on loading, starting at 1, and
    // splits the one time item into the date, time and Log_Time fields.
    EXPECT_EQ(dataSet.ValueText(0, LogFieldIndex("line")), "1");
    EXPECT_EQ(dataSet.ValueText(0, LogFieldIndex("date")), "2026-12-01");
    EXPECT_EQ(dataSet.ValueText(0, LogFieldIndex("time")), "10:00:02");
    EXPECT_EQ(dataSet.ValueText(0, LogFieldIndex("Log_Time")), "2026-12-01 10:00:02");
    // The field has another name than the item in the line, which is tz.
    EXPECT_EQ(dataSet.ValueText(0, LogFieldIndex("timezone")), "+0100");
    EXPECT_EQ(dataSet.ValueText(0, LogFieldIndex("user")), "bob");
    EXPECT_EQ(dataSet.ValueText(1, LogFieldIndex("user")), "");
    EXPECT_EQ(dataSet.ValueText(2, LogFieldIndex("src")), "10.0.0.1") << "the first item of a key";
}

TEST(SimpleDataSetTest, SortsNumbersByValueAndTextsAsText)
{
    struct Case {
        const char* field;
        bool ascending;
        std::vector<std::string> expectedLines;
    };
    const Case cases[] = {
        {"time", true, {"2", "1", "3"}},
        {"time", false, {"3", "1", "2"}},
        {"sent", true, {"2", "1", "3"}},
        {"srcport", false, {"2", "3", "1"}},
        {"src", true, {"3", "2", "1"}},
        {"line", false, {"3", "2", "1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + (c.ascending ? " up" : " down"));
        TSimpleDataSet dataSet(tlAlarm);
        QDateTime resume;
        dataSet.FastLoad(Lines(), resume);
        // Sorting moves whole rows, and each row keeps the line number it got on loading. That
        // makes the line field a record of the original order.
        dataSet.Sort(LogFieldIndex(c.field), c.ascending);
        std::vector<std::string> order;
        for (int row = 0; row < dataSet.RowCount(); ++row)
            order.push_back(dataSet.ValueText(row, LogFieldIndex("line")));
        EXPECT_EQ(order, c.expectedLines);
    }
}

TEST(SimpleDataSetTest, AStoppedLoadLeavesTheDataSetAsItWas)
{
    TSimpleDataSet dataSet(tlAlarm);
    QDateTime resume;
    dataSet.FastLoad(Lines(), resume);
    std::vector<std::string> many(2000, Lines().front());
    int calls = 0;
    // The callback returns true to stop, here at its second call, so 2000 lines have to be enough
    // for two calls. The result is -1, and the three rows loaded before are still there, not a
    // part of the new ones.
    EXPECT_EQ(dataSet.FastLoad(many, resume, [&](int64_t, int64_t) { return ++calls == 2; }), -1);
    EXPECT_EQ(dataSet.RowCount(), 3);
}

TEST(SimpleDataSetTest, DatabaseRowsKeepTheirFieldValues)
{
    TSimpleDataSet dataSet(tlAlarm);
    // Values from the database are taken as they are: the blank in the address splits nothing and
    // the line number is not counted anew. Index -1 is what an unknown field name gives, and a
    // value under it is dropped.
    dataSet.AddRow({{LogFieldIndex("line"), "41"}, {LogFieldIndex("src"), "10.0.0.1 x"}, {-1, "dropped"}});
    EXPECT_EQ(dataSet.ValueText(0, LogFieldIndex("line")), "41");
    EXPECT_EQ(dataSet.ValueText(0, LogFieldIndex("src")), "10.0.0.1 x");
    EXPECT_EQ(dataSet.ValueText(0, LogFieldIndex("dst")), "");
}

// The model keeps the cells it rendered; each change of what they come from
// shows at the next read, also one made without telling the model.
TEST(LogTableModelTest, KeptCellsFollowTheDataSetAndTheView)
{
    TSimpleDataSet dataSet(tlAlarm);
    QDateTime resume;
    dataSet.FastLoad(Lines(), resume);
    TLogTableModel model;
    model.SetDataSet(&dataSet);
    const int line = LogFieldIndex("line"), time = LogFieldIndex("time"), user = LogFieldIndex("user");
    auto shown = [&](int row, int column) { return model.index(row, column).data().toString().toStdString(); };
    ASSERT_EQ(shown(0, line), "1");
    ASSERT_EQ(shown(0, user), "bob");
    ASSERT_EQ(shown(0, time), "10:00:02");

    dataSet.Sort(line, false);
    EXPECT_EQ(shown(0, line), "3") << "sorted in place";
    EXPECT_EQ(shown(0, user), "");

    TLogTableModel::TView gmt;
    gmt.Type = tlAlarm;
    gmt.TimeMode = tdGmt;
    model.SetView(gmt);
    EXPECT_EQ(shown(2, time), "09:00:02") << "row 1 in GMT";

    // The one line loaded now is the text that row 0 already showed. Only its line number, 1
    // instead of 3, tells a fresh cell from a kept one.
    dataSet.Clear();
    dataSet.FastLoad({Lines().back()}, resume);
    EXPECT_EQ(shown(0, line), "1") << "loaded again in place";
    EXPECT_EQ(model.index(0, user).data(TLogTableModel::RawValueRole).toString().toStdString(),
              dataSet.ValueText(0, user));
}

// A view reads a cell's roles in one call (as an item's style is read): each
// role gives what it gives read alone, whichever cells the model kept and
// in whatever order the cells are read, its text the one rendered for it;
// an index of no row gives nothing.
TEST(LogTableModelTest, RolesReadTogetherGiveWhatEachGivesAlone)
{
    TSimpleDataSet dataSet(tlAlarm);
    QDateTime resume;
    std::vector<std::string> lines = Lines();
    lines.push_back("id=firewall time=\"2026-12-01 10:00:04\" fw=\"SN1\" pri=10 action=block src=10.0.0.9 alarmid=7");
    lines.push_back("id=firewall time=\"2026-12-01 10:00:05\" fw=\"SN1\" pri=1 action=pass src=10.0.0.10 user=\"bob\"");
    // More rows than the model keeps cells of.
    for (int i = 0; i < 40; ++i)
        lines.push_back("id=firewall time=\"2026-12-01 11:00:00\" src=10.0.1." + std::to_string(i));
    dataSet.FastLoad(lines, resume);
    // Two models read the same data set, so that the cells kept by one cannot hide an error of the
    // other.
    TLogTableModel together, alone;
    together.SetDataSet(&dataSet);
    alone.SetDataSet(&dataSet);
    TLogTableModel::TView view;
    view.Type = tlAlarm;
    view.TimeMode = tdGmt;
    together.SetView(view);
    alone.SetView(view);
    const int roles[] = {Qt::DisplayRole,         Qt::ToolTipRole,         Qt::BackgroundRole,
                         Qt::TextAlignmentRole,   Qt::FontRole,            TLogTableModel::IconListRole,
                         TLogTableModel::IconRole, TLogTableModel::CentredRole, TLogTableModel::RawValueRole};
    // The model read alone goes the other way through the cells, a role at a time.
    const int rows = dataSet.RowCount(), columns = together.columnCount();
    // What each role gives when read alone, by row, column and role. It is filled from the last
    // cell to the first, while the other model is read forwards, so both keep different cells at
    // different moments.
    std::map<std::tuple<int, int, int>, QVariant> expected;
    for (int row = rows - 1; row >= 0; --row)
        for (int column = columns - 1; column >= 0; --column)
            for (int role : roles)
                expected[{row, column, role}] = alone.index(row, column).data(role);
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column) {
            SCOPED_TRACE(std::to_string(row) + " " + LogFields()[size_t(column)].Name);
            std::vector<QModelRoleData> read(std::begin(roles), std::end(roles));
            // Fills in the data of each listed role in one call. The span names the roles, and its
            // order is kept.
            together.multiData(together.index(row, column), read);
            for (const QModelRoleData& roleData : read)
                EXPECT_EQ(roleData.data(), (expected[{row, column, roleData.role()}])) << roleData.role();
            // The text is the cell's as rendered alone, not one a kept cell showed.
            EXPECT_EQ(read[0].data().toString(), together.Look(row, column).ShownText());
        }
    // Row 3 is the first of the two lines added after the basic three. Its action is block and its
    // pri of 10 makes it a time reset, which colours even its address cell.
    EXPECT_EQ(together.index(3, LogFieldIndex("action")).data(TLogTableModel::IconRole).toInt(), 20) << "block";
    EXPECT_TRUE(together.index(3, LogFieldIndex("src")).data(Qt::BackgroundRole).isValid()) << "time reset";
    EXPECT_EQ(together.index(4, LogFieldIndex("src")).data().toString(), "10.0.0.10");
    EXPECT_FALSE(together.index(dataSet.RowCount(), 0).isValid());
    std::vector<QModelRoleData> none{QModelRoleData(Qt::DisplayRole)};
    // The entry is filled beforehand, so the check shows that a read without a row clears old data
    // and does not just leave it.
    none[0].setData(QString("left"));
    together.multiData(QModelIndex(), none);
    EXPECT_FALSE(none[0].data().isValid());
}

// Each column's cells are made by the rule of their field, chosen once for
// the column: a plain value trimmed (decoded when the appliance writes it in
// UTF-8, in the code page otherwise, cut when too long), a special field by
// its own rule; a time reset colours every cell of its row and gives it its
// hint. What the grid shows is what the cell's rendering gives.
TEST(LogTableModelTest, EachColumnShowsItsFieldsRule)
{
    // One line, the field looked at and what its cell has to show. The hint flag tells that the
    // tooltip differs from the shown text, as it does for an empty interface or a row with a time
    // reset.
    struct Case {
        const char* name;
        std::string line;
        const char* field;
        QString text;
        int icon;       // -1: none
        bool reset;     // the time reset's background
        bool hint;      // a hint of its own instead of the text
    };
    // The time with its zone is in each line, so the cells shown in GMT can be worked out:
    // 10:00:00 at +0100 is 09:00:00, on the same date.
    const std::string time = "id=firewall time=\"2026-12-01 10:00:00\" tz=+0100 ";
    // A pri of 10 marks a time reset. It affects each cell of the row, also those whose own field
    // has nothing to do with the time.
    const std::string reset = time + "pri=10 ";
    const Case cases[] = {
        {"plain, trimmed", time + "arg=\"  two words  \"", "arg", "two words", -1, false, false},
        {"plain, in the code page", time + "arg=caf\xE9\x80", "arg", QString::fromUtf8("caf\u00E9\u20AC"), -1, false,
         false},
        {"UTF-8 text, decoded", time + "msg=\"caf\xC3\xA9 \"", "msg", QString::fromUtf8("caf\u00E9"), -1, false, false},
        {"UTF-8 text, plain ASCII", time + "user=bob", "user", "bob", -1, false, false},
        {"UTF-8 text outside the code page", time + "user=\"Дмитрий\"", "user",
         QString::fromUtf8("Дмитрий"), -1, false, false},
        {"UTF-8 text beyond the first plane", time + "msg=\"emoji 😀 euro €\"", "msg",
         QString::fromUtf8("emoji 😀 euro €"), -1, false, false},
        {"UTF-8 name of a special field", time + "srcname=\"Дмитрий-pc\"",
         "srcname", QString::fromUtf8("Дмитрий-pc"), -1, false, false},
        {"URL-encoded UTF-8 callee", time + "callee=sip%3A%D0%94%F0%9F%98%80", "callee",
         QString::fromUtf8("sip:Д😀"), -1, false, false},
        {"too long, cut", time + "msg=" + std::string(2500, 'x'),
         "msg", QString(TLogTableModel::MaxShownLength, 'x') + "...", -1, false, false},
        {"too long in UTF-8, cut after as many characters", time + "msg=\"" + [] {
             // This character takes four bytes in UTF-8 and two units in a QString. A cut counted
             // in bytes or units would come too early or split a character in two.
             std::string text;
             for (int i = 0; i < 2500; ++i)
                 text += "😀";
             return text;
         }() + "\"",
         "msg", [] {
             // The expected text has MaxShownLength whole characters, so it is twice that many
             // units long, before the three dots.
             QString text;
             for (int i = 0; i < TLogTableModel::MaxShownLength; ++i)
                 text += QString::fromUtf8("😀");
             return text + "...";
         }(), -1, false, false},
        {"absent", time, "user", "", -1, false, false},
        {"date in GMT", time, "date", "2026-12-01", -1, false, false},
        {"clock in GMT", time, "time", "09:00:00", -1, false, false},
        {"priority major", time + "pri=1", "pri", "Major", 18, false, false},
        {"blocked", time + "action=block", "action", "block", 20, false, false},
        {"an empty name falls back on the address", time + "src=10.0.0.9", "srcname", "10.0.0.9", -1, false, false},
        {"help link of an alarm", time + "alarmid=85", "AlarmHelp", "", 35, false, false},
        {"an empty interface", time, "dstif", "", -1, false, true},
        {"time reset, a plain cell", reset + "src=10.0.0.9", "src", "10.0.0.9", -1, true, true},
        {"time reset, a UTF-8 cell", reset + "user=bob", "user", "bob", -1, true, true},
        {"time reset, its priority", reset, "pri", "Time reset", -1, true, true},
        {"time reset, blocked", reset + "action=block", "action", "block", 20, true, true},
    };
    // One row for each case in the same order, so the row number is also the index of its case
    // below.
    std::vector<std::string> lines;
    for (const Case& c : cases)
        lines.push_back(c.line);
    TSimpleDataSet dataSet(tlAlarm);
    QDateTime resume;
    dataSet.FastLoad(lines, resume);
    TLogTableModel model;
    model.SetDataSet(&dataSet);
    TLogTableModel::TView view;
    view.Type = tlAlarm;
    view.TimeMode = tdGmt;
    model.SetView(view);
    const QColor resetColour(0xFF, 0xFF, 0xA0);
    for (int row = 0; row < dataSet.RowCount(); ++row) {
        const Case& c = cases[row];
        SCOPED_TRACE(c.name);
        const QModelIndex index = model.index(row, LogFieldIndex(c.field));
        EXPECT_EQ(index.data().toString(), c.text);
        EXPECT_EQ(index.data(TLogTableModel::IconRole).toInt(), c.icon);
        // A cell without a background gives an invalid variant, which converts to the default
        // QColor. One comparison therefore serves rows with and without a reset.
        EXPECT_EQ(index.data(Qt::BackgroundRole).value<QColor>(), c.reset ? resetColour : QColor());
        EXPECT_EQ(index.data(Qt::ToolTipRole).toString() != index.data().toString(), c.hint);
        const TLogCellLook look = model.Look(row, LogFieldIndex(c.field));
        // Look gives the rendering before the cell is shortened, so the two texts are compared
        // only where no cut is possible.
        if (look.ShownText().size() <= TLogTableModel::MaxShownLength) {
            EXPECT_EQ(index.data().toString(), look.ShownText()) << "as the cell's rendering gives it";
        }
        EXPECT_EQ(look.Background, index.data(Qt::BackgroundRole).value<QColor>());
    }
}

TEST(LogTableModelTest, TheModelFollowsEachChangeOfItsDataSet)
{
    // The layer's data set of the family changes as the windows change it;
    // the model attached once shows each state without being told, also
    // through the sorting proxy of the grid, which keeps its own row map.
    TdmBddFwLogsPgSql layer;
    QDateTime resume;
    // The data set of the family is set up before the model is attached to it. No connection is
    // needed, since these calls work in memory.
    layer.InitSimpleDataSet(tlAlarm);
    TLogTableModel model;
    model.SetDataSet(layer.DataSource());
    QSortFilterProxyModel shown;
    shown.setSourceModel(&model);
    // Qt's tester watches the signals and answers of the model throughout and aborts the run at
    // the first contradiction, such as rows that change without being announced.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    const auto firstLine = [&] { return shown.data(shown.index(0, LogFieldIndex("line"))).toString().toStdString(); };
    // The cases form a sequence: each one starts from the rows and the order the one before left,
    // so they cannot be reordered or run alone.
    struct Case {
        const char* change;
        std::function<void()> apply;
        int rows;
        const char* firstLine;
    };
    const Case cases[] = {
        {"lines loaded", [&] { layer.FastLoadInSimpleDataSet(tlAlarm, Lines(), resume); }, 3, "1"},
        {"sorted", [&] { layer.SortMySimpleDataSet(LogFieldIndex("line"), false); }, 3, "3"},
        {"a stopped load", [&] {
             layer.FastLoadInSimpleDataSet(tlAlarm, std::vector<std::string>(2000, Lines().front()), resume,
                                           [](int64_t, int64_t) { return true; });
         }, 3, "3"},
        {"fewer lines loaded", [&] { layer.FastLoadInSimpleDataSet(tlAlarm, {Lines().front()}, resume, {}, 7); }, 1, "7"},
        {"emptied", [&] { layer.InitSimpleDataSet(tlAlarm); }, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        c.apply();
        // The proxy is asked right after the change and without any refresh. Its row map has to be
        // renewed by the signals of the model.
        EXPECT_EQ(shown.rowCount(), c.rows);
        // After the last change there is no row to read a line number from.
        if (c.rows > 0) {
            EXPECT_EQ(firstLine(), c.firstLine);
        }
    }
}

TEST(LogPageTest, APageMoveGoesOneStepTowardsTheWantedPage)
{
    TLogPage pages;
    // A family nobody has touched is on page 1 of 0.
    EXPECT_EQ(pages.CurrentPage(tlAlarm), 1);
    EXPECT_EQ(pages.PageCount(tlAlarm), 0);
    pages.SetPageCount(tlAlarm, 5);
    // Already on the wanted page: nothing moves and the answer is false.
    EXPECT_FALSE(pages.GotoPage(tlAlarm, 1));
    // Page 4 is wanted from page 1, but the book goes to 2 only. Pages are fetched one after the
    // other, each resuming from the end of the one before.
    EXPECT_TRUE(pages.GotoPage(tlAlarm, 4));
    EXPECT_EQ(pages.CurrentPage(tlAlarm), 2) << "one step only";
    EXPECT_TRUE(pages.MovingForward(tlAlarm));
    // While the forward mark is set, a new count is ignored and the 5 of the first count stays.
    pages.SetPageCount(tlAlarm, 9);
    EXPECT_EQ(pages.PageCount(tlAlarm), 5) << "ignored while moving forward";
    EXPECT_EQ(pages.Text(tlAlarm), "Page 2 / 5");
    // Ends the move but keeps the page and the count. The next move, from 2 to 1, then sets the
    // backward mark alone.
    pages.ClearMarks(tlAlarm);
    EXPECT_TRUE(pages.GotoPage(tlAlarm, 1));
    EXPECT_TRUE(pages.MovingBackward(tlAlarm));
    pages.ClearMarks(tlAlarm);
    // No mark is set any more, so the new count is taken.
    pages.SetPageCount(tlAlarm, 3);
    EXPECT_EQ(pages.Text(tlAlarm), "Page 1 / 3");
    EXPECT_EQ(pages.Text(tlSMTP), "Page 1 / 0") << "each family has its own slot";
}

} // namespace

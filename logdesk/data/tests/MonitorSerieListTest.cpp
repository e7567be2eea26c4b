// The series of the "monitor" lines: what each line gives each quantity,
// the interfaces and queues found, the points a long period keeps, the
// titles of the series and the texts of the axes.

#include "logdesk/data/MonitorSerieList.h"

#include "logdesk/data/LogLine.h"

#include <gtest/gtest.h>

namespace {

// Gives the series of one owner, or nullptr when there is none. The index is the position in
// Interfaces() or Queues(), and -1 for the monitor's own quantities. The list owns the series, so
// the pointer must not be kept across another parse.
const TMonitorSerie* Find(const TMonitorSerieList& list, TMonitorSerie::TOwner owner, int index, const std::string& key)
{
    for (const auto& serie : list.Series())
        if (serie->Owner == owner && serie->OwnerIndex == index && serie->Key == key)
            return serie.get();
    return nullptr;
}

// A missing series and a missing point both give -999, a number that no line of these tests holds.
// This tells "no point" apart from a point of value 0. The point number is the index of the line.
double Point(const TMonitorSerieList& list, TMonitorSerie::TOwner owner, int index, const std::string& key, int point)
{
    const TMonitorSerie* serie = Find(list, owner, index, key);
    if (!serie || !serie->Points.count(point))
        return -999;
    return serie->Points.at(point);
}

TEST(MonitorSerieListTest, EachLineGivesEveryQuantityItsPoint)
{
    const std::vector<std::string> lines = {
        "id=firewall time=\"2026-12-01 10:00:00\" tz=+0100 security=12 system=30 CPU=\"5,2,7\" "
        "Pvm=\"1,2,3,4,5,6,7,8,9,10,11\" Ethernet0=\"out,100,200,300,400\" Ethernet1=\"dmz,1,2,3,4\" "
        "Qid0=\"web,10,20,30,40\" Qid2=\"mail,1,1,1,1\"",
        "id=firewall time=\"2026-12-01 10:01:00\" security=abc system=-5 CPU=\"8\" "
        "Pvm=\"0\" Ethernet0=\"out,-5,2.5,3,4\"",
        "id=firewall time=\"2026-12-01 10:02:00\" tz=-0530 security=14 system=31 CPU=\"1,1,1\" Qid0=\"web,5,5,5,5\"",
    };
    TMonitorSerieList list;
    // The 120 is an offset in minutes for lines without a "tz". The first line, 10:00 at +0100, is
    // 09:00 GMT; the second, with no tz, becomes 08:01; the third, 10:02 at -0530, becomes 15:32.
    ASSERT_TRUE(ParseMonitorLines(lines, nullptr, list, 120));
    // Each point at its line's instant: its time on the clock of its "tz", else of the offset given.
    const auto gmt = [](const char* text) { return ParseLogTime(text).toMSecsSinceEpoch(); };
    EXPECT_EQ(list.PointCount(), 3);
    EXPECT_EQ(list.Instant(0), gmt("2026-12-01 09:00:00"));
    EXPECT_EQ(list.Instant(1), gmt("2026-12-01 08:01:00"));
    EXPECT_EQ(list.Instant(2), gmt("2026-12-01 15:32:00"));
    // Start and end are the instants of the first and last lines, not the smallest and largest:
    // the second line, at 08:01, lies before the start.
    EXPECT_EQ(list.Start(), ParseLogTime("2026-12-01 09:00:00"));
    EXPECT_EQ(list.End(), ParseLogTime("2026-12-01 15:32:00"));
    EXPECT_EQ(list.Offset(), 60) << "the clock of the first line";
    // With no interfaces passed in, those of the first line are taken, in the order of their
    // numbers.
    ASSERT_EQ(list.Interfaces().size(), 2u);
    EXPECT_EQ(list.Interfaces()[0].Name, "Ethernet0");
    EXPECT_EQ(list.Interfaces()[0].Alias, "out");
    EXPECT_EQ(list.Interfaces()[1].Alias, "dmz");
    ASSERT_EQ(list.Queues().size(), 1u) << "no Qid1: queue 2 is not read";
    EXPECT_EQ(list.Queues()[0].Name, "web");

    using S = TMonitorSerie;
    struct Case {
        S::TOwner owner;
        int index;
        const char* key;
        int point;
        double value;
    };
    // The numbers go to the quantities by position. CPU="5,2,7" is other, int and sys. After its
    // alias an interface gives in, maxin, out and maxout, so "out,100,200,300,400" has 100 for in
    // and 400 for maxout; a queue's numbers follow the same order. The eleven numbers of Pvm run
    // from nbvulnTotal to nbhostMonit.
    const Case cases[] = {
        {S::soMonitor, -1, "security", 0, 12},
        {S::soMonitor, -1, "security", 1, 0}, // not a number
        {S::soMonitor, -1, "system", 1, -5},  // a signed value
        {S::soMonitor, -1, "cpu_other", 0, 5},
        {S::soMonitor, -1, "cpu_int", 0, 2},
        {S::soMonitor, -1, "cpu_sys", 0, 7},
        {S::soMonitor, -1, "cpu_other", 1, 8},
        {S::soMonitor, -1, "cpu_int", 1, 0}, // fewer numbers than quantities
        {S::soMonitor, -1, "nbvulnTotal", 0, 1},
        {S::soMonitor, -1, "nbhostMonit", 0, 11},
        {S::soMonitor, -1, "nbhostMonit", 1, 0},
        {S::soInterface, 0, "in", 0, 100},
        {S::soInterface, 0, "maxout", 0, 400},
        {S::soInterface, 0, "in", 1, -5},
        {S::soInterface, 0, "maxin", 1, 2.5},
        {S::soInterface, 1, "out", 0, 3},
        {S::soInterface, 1, "in", 2, 0}, // the line has no field for it
        {S::soQos, 0, "out", 0, 30},
        {S::soQos, 0, "in", 2, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.index) + " point " + std::to_string(c.point));
        EXPECT_DOUBLE_EQ(Point(list, c.owner, c.index, c.key, c.point), c.value);
    }
    // Queues differ here from interfaces, which get a 0 when the line lacks their field. The
    // queue's next point keeps index 2, the index of its line, so the points of a series may have
    // gaps.
    EXPECT_EQ(Point(list, S::soQos, 0, "in", 1), -999) << "a line without Qid0 gives the queue no point";
}

TEST(MonitorSerieListTest, NoLinesLeaveNoSeries)
{
    TMonitorSerieList list;
    // The list is filled first, so that the second parse has something to take away: parsing
    // replaces the contents and does not add to them, and no lines at all still count as success.
    ASSERT_TRUE(ParseMonitorLines({"time=\"2026-12-01 10:00:00\" Qid0=\"web,1,1,1,1\""}, nullptr, list));
    ASSERT_FALSE(list.Series().empty());
    ASSERT_TRUE(ParseMonitorLines({}, nullptr, list));
    EXPECT_TRUE(list.Series().empty());
    EXPECT_TRUE(list.Queues().empty());
    EXPECT_EQ(list.PointCount(), 0);
    EXPECT_FALSE(list.Start().isValid());
}

TEST(MonitorSerieListTest, TheInterfacesOfTheApplianceReplaceThoseOfTheFirstLine)
{
    const std::vector<TInterfaceProp> interfaces = {{0, "Ethernet2", "in", 0xff0000}};
    TMonitorSerieList list;
    // The line also has Ethernet0, which is not in the list passed in and so is left out. Index 0
    // is then Ethernet2, and its first number is 5; a 1 would come from Ethernet0.
    ASSERT_TRUE(ParseMonitorLines({"time=\"2026-12-01 10:00:00\" Ethernet0=\"out,1,2,3,4\" Ethernet2=\"in,5,6,7,8\""},
                                  &interfaces, list));
    ASSERT_EQ(list.Interfaces().size(), 1u);
    EXPECT_EQ(list.Interfaces()[0].Colour, 0xff0000);
    EXPECT_DOUBLE_EQ(Point(list, TMonitorSerie::soInterface, 0, "in", 0), 5);
}

TEST(MonitorSerieListTest, AnInterfacesColourIsTheIntegerOfItsItem)
{
    const char* const colours = "Ethernet0=255 Ethernet1=65280x Ethernet10=16711680 Vlan0= Wifi0=-3 Ethernet2=12";
    struct Case {
        const char* name;
        int colour;
    };
    // -1 stands for no colour. It is the answer for a name that is absent, an item without a
    // number, a number with something after it (65280x) and a negative one. Names are compared
    // whole: Ethernet1 must not pick up the value of Ethernet10.
    const Case cases[] = {{"Ethernet0", 255}, {"Ethernet1", -1}, {"Ethernet10", 16711680}, {"Vlan0", -1},
                          {"Wifi0", -1},      {"Ethernet2", 12},  {"Ethernet3", -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(InterfaceColour(colours, c.name), c.colour);
    }
    EXPECT_EQ(InterfaceColour("", "Ethernet0"), -1);
}

TEST(MonitorSerieListTest, NumbersAreReadSigned)
{
    struct Case {
        const char* value;
        std::vector<std::string> numbers;
    };
    // A minus counts only directly before a number: the one in "a-b" is skipped, and of "--4" the
    // second belongs to the number. Any other character ends a number, so "3.5x-0.25" gives two.
    const Case cases[] = {
        {"5,2,7", {"5", "2", "7"}},
        {"-5", {"-5"}},
        {"a-b 3.5x-0.25", {"3.5", "-0.25"}},
        {"--4", {"-4"}},
        {"out,", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        std::vector<std::string> numbers;
        size_t position = 0;
        // NextNumber() moves the position past what it has read and returns an empty text when no
        // number is left. The loop relies on both to come to an end.
        for (std::string number = NextNumber(c.value, position); !number.empty(); number = NextNumber(c.value, position))
            numbers.push_back(number);
        EXPECT_EQ(numbers, c.numbers);
    }
}

TEST(MonitorSerieListTest, LongSeriesKeepAboutFiveHundredPoints)
{
    struct Case {
        int count;
        bool full;
        size_t kept;
        int second; // index of the second kept point
    };
    // Up to 500 points all stay. Of 501, index 1 is left out and 500 remain. Of 10000, every
    // twentieth stays: 0, 20, 40 and so on, 500 in all. With 10001, index 10000 falls on the same
    // step and makes 501, so 500 is an aim and not a strict limit. Full precision keeps
    // everything.
    const Case cases[] = {
        {500, false, 500, 1},   {501, false, 500, 2},  {999, false, 500, 2},    {1000, false, 500, 2},
        {10000, false, 500, 20}, {10001, false, 501, 20}, {10000, true, 10000, 1}, {1, false, 1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + (c.full ? " full precision" : ""));
        TMonitorSerieList list;
        list.FullPrecision = c.full;
        // No lines are parsed here: the choice depends on the count passed in and on
        // FullPrecision, and the result holds indexes.
        const std::vector<int> kept = list.KeptPoints(c.count);
        EXPECT_EQ(kept.size(), c.kept);
        EXPECT_EQ(kept.front(), 0);
        EXPECT_LT(kept.back(), c.count);
        // A single point has no second one, so -1 in the table skips the access to kept[1].
        if (c.second >= 0) {
            EXPECT_EQ(kept[1], c.second);
        }
        EXPECT_TRUE(std::is_sorted(kept.begin(), kept.end()));
    }
}

TEST(MonitorSerieListTest, TheBottomAxisFollowsThePeriodLength)
{
    struct Case {
        const char* end;
        const char* format;
        const char* title;
    };
    // The rows stand on both sides of each change, counted in whole days from 1 January: 0 days,
    // then 1 and 7, 8 and 31, 32 and 366, and 367. The period of 23 hours 59 minutes still counts
    // as no day.
    const Case cases[] = {
        {"2026-01-01 23:59:00", "hh'h'mm", "hours & minutes"},
        {"2026-01-02 00:00:00", "dd hh'h'", "Day & hours"},
        {"2026-01-08 00:00:00", "dd hh'h'", "Day & hours"},
        {"2026-01-09 00:00:00", "dd", "Day"},
        {"2026-02-01 00:00:00", "dd", "Day"},
        {"2026-02-02 00:00:00", "dd/MM", "Day & Month"},
        {"2027-01-02 00:00:00", "dd/MM", "Day & Month"},
        {"2027-01-03 00:00:00", "dd/MM/yy hh'h'", "Day & Month & Year & hours"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.end);
        const TTimeAxisFormat format = BottomAxisFormat(ParseLogTime("2026-01-01 00:00:00"), ParseLogTime(c.end));
        EXPECT_EQ(format.Format, c.format);
        EXPECT_EQ(format.Title, c.title);
    }
}

TEST(MonitorSerieListTest, TheTimeAxisIsLabelledOnTheChosenClock)
{
    // A day of lines of an appliance an hour ahead of GMT, 00:00 to 23:59 on its clock.
    const qint64 from = ParseLogTime("2026-11-30 23:00:00").toMSecsSinceEpoch();
    const qint64 to = ParseLogTime("2026-12-01 22:59:00").toMSecsSinceEpoch();
    struct Case {
        const char* name;
        // The range is in milliseconds of GMT and the offset in minutes; the offset changes the
        // labels and where they stand, not the range.
        qint64 from, to;
        int offset;
        std::vector<std::string> labels;
        const char* first; // where the first label stands, in GMT
    };
    // Labels fall on round times of the chosen clock, not at the start of the range. Fourteen
    // hours ahead, the range begins at 13:00; the next multiple of three hours is 15:00, which is
    // 01:00 GMT. For the week the clock begins at 01:00 on the 1st, so the first midnight is that
    // of the 2nd, 23:00 GMT the day before. A label exactly on either end is kept, as the hour
    // shows with 00h00 and 01h00.
    const Case cases[] = {
        {"the appliance's clock", from, to, 60,
         {"00h00", "03h00", "06h00", "09h00", "12h00", "15h00", "18h00", "21h00"}, "2026-11-30 23:00:00"},
        {"fourteen hours ahead", from, to, 840,
         {"15h00", "18h00", "21h00", "00h00", "03h00", "06h00", "09h00", "12h00"}, "2026-12-01 01:00:00"},
        {"GMT", from, to, 0, {"00h00", "03h00", "06h00", "09h00", "12h00", "15h00", "18h00", "21h00"},
         "2026-12-01 00:00:00"},
        {"an hour", from, from + 3600000, 60,
         {"00h00", "00h10", "00h20", "00h30", "00h40", "00h50", "01h00"}, "2026-11-30 23:00:00"},
        {"a week, by days", ParseLogTime("2026-12-01 00:00:00").toMSecsSinceEpoch(),
         ParseLogTime("2026-12-08 00:00:00").toMSecsSinceEpoch(), 60,
         {"02 00h", "03 00h", "04 00h", "05 00h", "06 00h", "07 00h", "08 00h"}, "2026-12-01 23:00:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<TTimeTick> ticks = TimeAxisTicks(c.from, c.to, c.offset);
        std::vector<std::string> labels;
        for (const TTimeTick& tick : ticks)
            labels.push_back(tick.Label);
        EXPECT_EQ(labels, c.labels);
        ASSERT_FALSE(ticks.empty());
        // The label is text on the chosen clock, while AtMs stays a GMT instant that can be
        // compared with the points.
        EXPECT_EQ(ticks.front().AtMs, ParseLogTime(c.first).toMSecsSinceEpoch());
    }
    EXPECT_TRUE(TimeAxisTicks(to, from, 0).empty()) << "an empty range has no label";
}

TEST(MonitorSerieListTest, TheThroughputAxisIsWrittenInItsUnit)
{
    struct Case {
        double largest;
        const char* title;
        double increment;
        double unit;
    };
    // A unit is left only when the largest value goes beyond 1024 of it: 1024 is still in bits,
    // 1025 in KBits. The increment is in bits and, from KBits on, is a quarter of the unit:
    // 1048576 / 4 = 262144.
    const Case cases[] = {
        {0, "Number of bits/s", 10, 1},
        {1024, "Number of bits/s", 10, 1},
        {1025, "Number of KBits/s", 256, 1024},
        {1048576, "Number of KBits/s", 256, 1024},
        {1048577, "Number of MBits/s", 262144, 1048576},
        {1073741824, "Number of MBits/s", 262144, 1048576},
        {1073741825, "Number of GBits/s", 268435456, 1073741824},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.largest);
        const TThroughputAxis axis = ThroughputAxis(c.largest);
        EXPECT_EQ(axis.Title, c.title);
        EXPECT_EQ(axis.Increment, c.increment);
        EXPECT_EQ(axis.Unit, c.unit);
    }
}

TEST(MonitorSerieListTest, TheChoiceMarksItsSeriesAndTitlesNameTheirOwner)
{
    TMonitorSerieList list;
    ASSERT_TRUE(ParseMonitorLines({"time=\"2026-12-01 10:00:00\" security=0 system=4 CPU=\"1,2,3\" "
                                   "Ethernet0=\"out,1,2,3,4\" Ethernet1=\",0,0,0,0\" Qid0=\"web,1,0,0,0\""},
                                  nullptr, list));
    TMonitorChoice choice;
    choice.Sensor = " [system] [cpu_int]";
    choice.Intf = " [Ethernet0]";
    choice.SensorIf = " [Iin] [Imaxout]";
    choice.Qos = "";
    choice.SensorQos = " [Qin]";
    list.MarkShown(choice);
    using S = TMonitorSerie;
    struct Case {
        S::TOwner owner;
        int index;
        const char* key;
        bool shown;
        const char* title;
    };
    // An interface or queue series is shown only if both its owner and its quantity are chosen:
    // [Qin] alone does not show web, as no queue is named. The title does not depend on that
    // choice. It uses the alias, else the interface's name, and ends in (null) for the series here
    // that have nothing but zeros.
    const Case cases[] = {
        {S::soMonitor, -1, "system", true, "system"},
        {S::soMonitor, -1, "security", false, "security (null)"},
        {S::soMonitor, -1, "cpu_int", true, "cpu interuptions"},
        {S::soInterface, 0, "in", true, "out (throughput in)"},
        {S::soInterface, 0, "out", false, "out (throughput out)"},
        {S::soInterface, 1, "in", false, "Ethernet1 (throughput in) (null)"}, // interface not chosen, no alias
        {S::soQos, 0, "in", false, "web (throughput in)"},                    // queue not chosen
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.index));
        const TMonitorSerie* serie = Find(list, c.owner, c.index, c.key);
        // Stops here if the series is missing, since the checks below dereference the pointer.
        ASSERT_TRUE(serie);
        EXPECT_EQ(serie->Shown, c.shown);
        EXPECT_EQ(list.SerieTitle(*serie), c.title);
    }
}

} // namespace

/*
 * Checks date-times held as a floating-point count of days, along with time zone offsets,
 * durations and the help tables. Expected values mostly come from At, so the encoding test, which
 * holds At against literal numbers, carries the others: if encoding breaks, the parsing and
 * formatting tests fail with it. The parsing test changes Qt's process-wide default locale and
 * puts the C locale back at its end. Tables of cases are walked in loops that name the failing
 * row.
 */
#include "commonlib/Format.h"
#include "commonlib/ZelDateTime.h"
#include "commonlib/ZelHelp.h"

#include <QLocale>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// An impossible date fails the calling test through EXPECT_TRUE but does not stop it, so the
// caller goes on with whatever v holds.
TDateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0)
{
    TDateTime v = 0;
    EXPECT_TRUE(TryEncodeDateTime({y, mo, d, h, mi, s, ms}, v));
    return v;
}

TEST(ZelDateTime, EncodesDaysSince18991230)
{
    EXPECT_DOUBLE_EQ(At(1899, 12, 30), 0.0);
    EXPECT_DOUBLE_EQ(At(1900, 1, 1, 12), 2.5);
    // Before day zero the whole part counts days backwards while the fraction still runs forward
    // from midnight: -1.25 is day -1, 29 December, plus 0.25 of a day, 06:00.
    EXPECT_DOUBLE_EQ(At(1899, 12, 29, 6), -1.25);
    EXPECT_DOUBLE_EQ(At(2014, 2, 12), 41682.0);

    TDateTime v = 0;
    EXPECT_FALSE(TryEncodeDate(2014, 2, 30, v));
    EXPECT_FALSE(TryEncodeDate(0, 1, 1, v));
    EXPECT_FALSE(TryEncodeTime(24, 0, 0, 0, v));

    struct Case {
        TDateTime value;
        TDateTimeParts parts;
    };
    // The third row lies 0.4 ms before midnight. Decoding rounds to the nearest millisecond, and
    // the carry must reach the date, giving 13 February 00:00 and not hour 24 of the 12th. The
    // last row is the latest moment that must still decode.
    const Case cases[] = {
        {At(2014, 2, 12, 7, 25, 32), {2014, 2, 12, 7, 25, 32, 0}},
        {-1.25, {1899, 12, 29, 6, 0, 0, 0}},
        {41682.0 + (86399999.6 / 86400000.0), {2014, 2, 13, 0, 0, 0, 0}},
        {At(9999, 12, 31, 23, 59, 59, 999), {9999, 12, 31, 23, 59, 59, 999}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        TDateTimeParts p;
        ASSERT_TRUE(TryDecodeDateTime(c.value, p));
        EXPECT_EQ(std::tie(p.year, p.month, p.day, p.hour, p.minute, p.second, p.msec),
                  std::tie(c.parts.year, c.parts.month, c.parts.day, c.parts.hour, c.parts.minute, c.parts.second,
                           c.parts.msec));
    }
    TDateTimeParts p;
    // Not a number, a day far past year 9999 and a day before year 1 are refused by the return
    // value, not by an exception.
    EXPECT_FALSE(TryDecodeDateTime(NAN, p));
    EXPECT_FALSE(TryDecodeDateTime(1e9, p));
    EXPECT_FALSE(TryDecodeDateTime(-700000, p));

    QDateTime q = DateTimeToQDateTime(At(2014, 2, 12, 7, 25, 32));
    EXPECT_EQ(q.toString("yyyy-MM-dd HH:mm:ss"), "2014-02-12 07:25:32");
    EXPECT_DOUBLE_EQ(QDateTimeToDateTime(q), At(2014, 2, 12, 7, 25, 32));
    // The clock is read twice, so the two values may differ; one second, 1/86400 of a day, is
    // allowed.
    EXPECT_NEAR(Now(), QDateTimeToDateTime(QDateTime::currentDateTime()), 1.0 / 86400);
}

TEST(ZelDateTime, TimeZoneOffsetStrSignsTheNegatedBias)
{
    // The bias is the minutes to add to local time to reach UTC, so its sign is the reverse of the
    // printed one: -330 gives +0530.
    EXPECT_EQ(TimeZoneOffsetStr(-60), "+0100");
    EXPECT_EQ(TimeZoneOffsetStr(300), "-0500");
    EXPECT_EQ(TimeZoneOffsetStr(0), "+0000");
    EXPECT_EQ(TimeZoneOffsetStr(-330), "+0530");
    EXPECT_EQ(TimeZoneOffsetStr(), TimeZoneOffsetStr(GetTimeZoneBias()));
    EXPECT_EQ(GetTimeZoneBias(), -QDateTime::currentDateTime().offsetFromUtc() / 60);
}

TEST(ZelDateTime, ParsesApplianceDateTimesWhateverTheLocale)
{
    // German writes dates with dots and day first; the parser must follow the format it is given
    // and not this default.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    struct Case {
        const char* dateFormat;
        const char* text;
        bool ok;
        TDateTime value;
    };
    // A date alone means midnight, and a time alone falls on day zero, 1899-12-30. Outer blanks,
    // single digits and missing seconds are accepted, but trailing text or another separator is
    // not.
    const Case cases[] = {
        {"YYYY-MM-DD", "2014-02-12 07:25:32", true, At(2014, 2, 12, 7, 25, 32)},
        {"YYYY-MM-DD", "2014-02-12", true, At(2014, 2, 12)},
        {"YYYY-MM-DD", " 2014-2-3 7:05 ", true, At(2014, 2, 3, 7, 5)},
        {"YYYY-MM-DD", "07:25:32", true, At(1899, 12, 30, 7, 25, 32)},
        {"YYYY-MM-DD", "2014-02-12 07:25:32.250", true, At(2014, 2, 12, 7, 25, 32, 250)},
        {"DD-MM-YYYY", "12-02-2014", true, At(2014, 2, 12)},
        {"MM-DD-YYYY", "02-12-2014", true, At(2014, 2, 12)},
        {"YYYY-MM-DD", "", false, 0},
        {"YYYY-MM-DD", "2014-13-12", false, 0},
        {"YYYY-MM-DD", "2014-02-12 25:00:00", false, 0},
        {"YYYY-MM-DD", "2014-02-12 x", false, 0},
        {"YYYY-MM-DD", "2014/02/12", false, 0},
        {"YYYY-MM-DD", "yesterday", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The odd start value shows that a failed parse leaves the output untouched.
        TDateTime v = -42;
        EXPECT_EQ(TryParseDateTimeFmt(c.dateFormat, "HH:NN:SS", c.text, v), c.ok);
        EXPECT_DOUBLE_EQ(v, c.ok ? c.value : -42);
    }
    TDateTime v = 0;
    ASSERT_TRUE(TryParseDateTimeFmt("YY-MM-DD", "HH:NN:SS", "14-02-12", v));
    EXPECT_DOUBLE_EQ(v, At(2014, 2, 12));
    QLocale::setDefault(QLocale::c());
}

TEST(ZelDateTime, FormatsInTheFixedForms)
{
    EXPECT_EQ(FormatDateTimeFmt("YYYY-MM-DD", "HH:NN:SS", At(2014, 2, 12, 7, 25, 32)), "2014-02-12 07:25:32");
    EXPECT_EQ(FormatDateTimeFmt("YYYY-MM-DD", "HH:NN:SS", At(2014, 2, 12)), "2014-02-12");
    // A slash in the date format still comes out as a dash, and MM in the time format means
    // minutes, not the month. At midnight, as in the line above, the time is left out altogether.
    EXPECT_EQ(FormatDateTimeFmt("DD/MM/YY", "H:MM", At(2014, 2, 3, 7, 5)), "03-02-14 7:05");
    EXPECT_EQ(FormatDateTimeFmt("YYYY-MM-DD", "HH:NN:SS", NAN), "");
    EXPECT_EQ(FormatDateTime("dddd d mmm yyyy, hh:nn:ss.zzz 'at' \"h\"", At(2014, 2, 12, 7, 25, 32, 5)),
              "Wednesday 12 Feb 2014, 07:25:32.005 at h");
    EXPECT_THROW(FormatDateTime("yyyy", 1e12), EConvertError);
    // Hours and minutes with two digits on the 24-hour clock, a time alone or with its date.
    EXPECT_EQ(TimeToHourMinute(At(2014, 2, 12, 7, 5, 59)), "07:05");
    EXPECT_EQ(TimeToHourMinute(23.5 / 24), "23:30");
}

// The forms the windows show in the user's language: a date of an appliance
// keeps its clock, with no zone of the station beside it.
TEST(ZelDateTime, ShowsTheLocalesFormsWithoutAZone)
{
    struct Case {
        QLocale locale;
        const char* shown;
        const char* longShown;
    };
    // The French literal is split after \xE9 because a hex escape takes every hex digit that
    // follows, and the c and e of the month's name are such digits.
    const Case cases[] = {
        {QLocale(QLocale::French, QLocale::France), "26/12/2026 04:00:00", "samedi 26 d\xE9" "cembre 2026 04:00:00"},
        {QLocale(QLocale::German, QLocale::Germany), "26.12.26 04:00:00", "Samstag, 26. Dezember 2026 04:00:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale.name().toStdString());
        EXPECT_EQ(DefaultDateTimeText(At(2026, 12, 26, 4, 0, 0), c.locale), c.shown);
        EXPECT_EQ(LongDateTimeText(At(2026, 12, 26, 4, 0, 0), c.locale), c.longShown);
    }
    EXPECT_EQ(DefaultDateTimeText(NAN), "");
}

TEST(ZelDateTime, DurationToSeconds)
{
    EXPECT_EQ(DurationToSeconds({1, 2, 3, 4}), 93784);
    // 30000 days are 2,592,000,000 seconds, more than a signed 32-bit integer holds, so the sum
    // must be made in 64 bits.
    EXPECT_EQ(DurationToSeconds({30000, 0, 0, 0}), int64_t(30000) * 86400);
}

TEST(ZelHelp, TablesNameTemplatesAndFieldLists)
{
    EXPECT_EQ(HelpKindPrefixes[1], "ALARMS_");
    EXPECT_EQ(HelpFileProps[0].templateFile, "ALARMS_System.html");
    EXPECT_EQ(HelpFileProps[1].keyPrefix, "protocol_");
    EXPECT_EQ(HelpFileProps[3].fieldList.substr(HelpFileProps[3].fieldList.size() - 14), "references,cve");
    for (size_t kind = 0; kind < HelpFileProps.size(); ++kind) {
        SCOPED_TRACE(kind);
        EXPECT_TRUE(HelpFileProps[kind].templateText.empty());
        const std::string& fields = HelpFileProps[kind].fieldList;
        // What follows each ":in:" must start with the prefix of the same kind; the 4 skips the
        // marker itself. Both tables share one index, so a kind added to one needs its entry at
        // the same place in the other.
        for (size_t at = fields.find(":in:"); at != std::string::npos; at = fields.find(":in:", at + 1))
            EXPECT_EQ(fields.compare(at + 4, HelpKindPrefixes[kind].size(), HelpKindPrefixes[kind]), 0);
    }
    EXPECT_EQ(Format(HelpTokenTags[0].htmlFormat, {"a.gif"}), "<img src=\"/a.gif\">");
}

TEST(ZelDateTime, TimeOffsetToMinutesReadsSignedHoursThenMinutes)
{
    // The first character is taken as the sign's place whatever it is, so "0100" reads as 10 hours
    // and 0 minutes, 600. The sign covers the minutes too: "-0030" is -30 although its hours are
    // zero. Parts that are no number count as zero, as the minutes of "+01xx" do.
    const std::pair<const char*, int32_t> cases[] = {
        {"+0100", 60}, {"-0130", -90}, {"-0030", -30}, {"+0545", 345}, {"0100", 600},
        {"GMT+0000", 0}, {"+01xx", 60}, {"", 0}, {"+1", 0}, {"ab", 0},
    };
    for (const auto& [text, minutes] : cases)
        EXPECT_EQ(TimeOffsetToMinutes(text), minutes) << text;
}

} // namespace

/*
 * Checks whole-number conversion between duration units, an editor that keeps a value in a unit
 * between a finest and a coarsest one, and the addition of hexadecimal texts. The editor's test is
 * one long sequence: unit, value and bounds carry over from step to step, so moving a step changes
 * what the later ones should see.
 */
#include "compo/ZELDuration.h"
#include "compo/ZELHexa.h"
#include "compo/tests/TestApp.h"

#include <QTest>
#include <gtest/gtest.h>

TEST(ZELDurationTest, ConvertDuration)
{
    struct Case {
        TZelDuration from, to;
        int64_t value, expected;
    };
    // Results are cut toward zero: 1439 minutes, one short of a day, give 0, and -1999 ms give -1
    // rather than -2.
    const Case cases[] = {
        { adMilliSecond, adMinute, 90000, 1 },
        { adHour, adMilliSecond, 2, 7200000 },
        { adMinute, adDay, 1439, 0 },
        { adSecond, adSecond, 42, 42 },
        { adMilliSecond, adSecond, -1999, -1 },
        { adDay, adSecond, 1, 86400 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(ConvertDuration(c.from, c.to, c.value), c.expected);
    }
}

TEST(ZELDurationTest, UnitNames)
{
    const TZelAllDuration names = { "ms", "s", "min", "h", "d" };
    EXPECT_EQ(UnitIndexOfName("MIN", names), adMinute);
    EXPECT_EQ(UnitIndexOfName("d", names), adDay);
    // An unknown name gives the same result as "d", so the index alone does not tell them apart.
    EXPECT_EQ(UnitIndexOfName("weeks", names), adDay);
}

TEST(ZELDurationTest, EditorConvertsAndBounds)
{
    TestApp();
    TZELDurationEdit editor;
    editor.SetMinDurationStyle(adSecond);
    editor.SetMaxDurationStyle(adHour);
    QStringList items;
    for (int i = 0; i < editor.UnitList()->count(); ++i)
        items << editor.UnitList()->itemText(i);
    EXPECT_EQ(items, QStringList({ "Second(s)", "Minute(s)", "Hour(s)" }));

    editor.SetDurationStyle(adSecond);
    editor.SetValue(90);
    // 90 seconds become 1 whole minute and the other 30 are lost, so going back to seconds gives
    // 60.
    editor.SetDurationStyle(adMinute);
    EXPECT_EQ(editor.Value(), 1);
    EXPECT_EQ(editor.UnitList()->currentText(), "Minute(s)");
    editor.SetDurationStyle(adSecond);
    EXPECT_EQ(editor.Value(), 60);
    EXPECT_EQ(editor.GetValueInMilliSecond(), 60000);

    editor.SetDurationStyle(adDay); // above the coarsest unit allowed
    EXPECT_EQ(editor.DurationStyle(), adHour);

    editor.SetDurationStyle(adMinute);
    editor.NumberEdit()->clear();
    // The x adds no digit, so the keys amount to 61, one past the limit.
    QTest::keyClicks(editor.NumberEdit(), "6x1");
    EXPECT_EQ(editor.Value(), 60); // the maximum of one hour, in minutes

    editor.SetMinValueInMilliSecond(120000);
    editor.SetValue(1);
    EXPECT_EQ(editor.Value(), 2);
    editor.SetMaxValueInMilliSecond(60000); // below the minimum: both follow
    EXPECT_EQ(editor.MinValueInMilliSecond(), 60000);
    EXPECT_EQ(editor.Value(), 1);

    editor.UnitList()->setCurrentIndex(0);
    // Qt does not emit activated when code sets the index, so the signal of a user's choice is
    // sent by hand.
    emit editor.UnitList()->activated(0);
    EXPECT_EQ(editor.DurationStyle(), adSecond);
    EXPECT_EQ(editor.Value(), 60);
}

TEST(ZELHexaTest, SumsOfHexadecimalTexts)
{
    struct Case {
        const char *a, *b, *sum;
    };
    // The sum is as wide as the wider operand and drops the carry, so $FF + $1 is $00. The $ is
    // optional on input, and an empty text adds nothing.
    const Case cases[] = {
        { "$FF", "$1", "$00" },
        { "$0F", "$01", "$10" },
        { "", "$A", "$A" },
        { "1F", "$0001", "$0020" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.a);
        EXPECT_EQ(HexAdd(c.a, c.b), c.sum);
    }
    // Lower-case digits are refused here, although HexDigitValue takes 'b' as 11.
    for (const char* bad : { "$ff", "$G1", "$" }) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(HexAdd(bad, "$1"), EHexaConvertError);
    }
    EXPECT_EQ(HexSum({ "$1", "$2", "$C" }), "$F");
    EXPECT_EQ(HexDigitValue('b'), 11);
    EXPECT_EQ(HexDigitValue('g'), -1);
    std::string text = "$$1";
    StripHexPrefix(text);
    EXPECT_EQ(text, "$1");
}

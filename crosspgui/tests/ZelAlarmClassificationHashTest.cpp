#include "crosspgui/data/ThreadDecoder.h"
#include "crosspgui/kinds/system/ZelAlarmClassificationHash.h"
#include "crosspgui/tests/DecodeInThread.h"

#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Decodes through the decoder thread, as the appliance container does.
class ZelAlarmClassificationHashTest : public ::testing::Test
{
protected:
    void TearDown() override { ThreadDecoder::destroyInstance(); }
    void decode(ZelAlarmClassificationHash& table, const QString& text)
    {
        ASSERT_TRUE(decodeInThread(table, text));
    }
};

} // namespace

TEST_F(ZelAlarmClassificationHashTest, DecodesNumbersAndNames)
{
    ZelAlarmClassificationHash table;
    decode(table, QStringLiteral("1=\"Application\"\n\n  2=\"Protection\"  \n7=\"Malware\"\n8=Plain\n"
                                 "9=\"Left\n10=Right\"\nnine=\"Zero\"\n11\n8=\"Replaced\"\n"));
    EXPECT_EQ(table.value(7), "Malware");
    EXPECT_EQ(table.value(2), "Protection");
    EXPECT_EQ(table.value(8), "Replaced");
    EXPECT_EQ(table.value(9), "Left");
    EXPECT_EQ(table.value(10), "Right");
    EXPECT_EQ(table.value(0), "Zero");      // a number that is not one reads 0
    EXPECT_FALSE(table.contains(11));       // no name
    EXPECT_EQ(table.size(), 7);

    // A new answer replaces the whole table.
    decode(table, QStringLiteral("3=\"Other\"\n"));
    EXPECT_EQ(table.size(), 1);
    EXPECT_FALSE(table.contains(7));
}

TEST_F(ZelAlarmClassificationHashTest, IconsOfTheClassificationNames)
{
    ZelAlarmClassificationHash table;
    decode(table, QStringLiteral("7=\"Malware\"\n2=\"PROTECTION\"\n5=\"Audit\"\n"));
    const QImage malware = table.icon(7).pixmap(16, 16).toImage();
    EXPECT_FALSE(malware.isNull());
    EXPECT_EQ(malware, QImage(QStringLiteral(":/Resources/16x16/alarm_malware.png")).convertToFormat(malware.format()));
    EXPECT_FALSE(table.icon(2).pixmap(16, 16).isNull());
    EXPECT_TRUE(table.icon(5).pixmap(16, 16).isNull());   // no picture for that name
    EXPECT_TRUE(table.icon(99).isNull());                  // not in the table
    EXPECT_EQ(table.icon(7).cacheKey(), table.icon(7).cacheKey());

    // Another appliance's table naming 7 otherwise gets its own name's icon.
    ZelAlarmClassificationHash other;
    decode(other, QStringLiteral("7=\"Application\"\n"));
    EXPECT_NE(other.icon(7).cacheKey(), table.icon(7).cacheKey());
}

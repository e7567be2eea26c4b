/*
 * Checks how numbered sections become slots, each decode running through the helper of the thread
 * fixture. A decode replaces the whole list, keyed by slot number, and looking up a missing number
 * gives an empty item. The items themselves are checked to be independent values.
 */
#include "crosspgui/kinds/system/SlotList.h"

#include "crosspgui/tests/DecodeInThread.h"

#include <gtest/gtest.h>

using SlotListTest = DecoderThreadTest;

TEST_F(SlotListTest, DecodesOneSlotPerNumberedSection)
{
    SlotList list;
    ASSERT_TRUE(decodeInThread(list, "[1]\nname=Office\nlastmod=2024-05-01 10:20:30\n"
                                      "[02]\nNAME=Guests\n"
                                      "[3]\nlastmod=not a date\n"
                                      "[extra]\nname=Not a number\n"
                                      "[0]\nname=Zero\n"));
    // Five sections give four slots, because "extra" has no number and shares key 0 with the last
    // one. "02" reads as 2.
    EXPECT_EQ(list.size(), 4);
    EXPECT_EQ(list.item(1).name(), "Office");
    EXPECT_EQ(list.item(1).number(), 1);
    EXPECT_EQ(list.item(1).lastModified(), QDateTime(QDate(2024, 5, 1), QTime(10, 20, 30)));
    EXPECT_EQ(list.item(2).name(), "Guests");   // keys without regard to case
    EXPECT_TRUE(list.item(2).lastModified().isNull());
    EXPECT_TRUE(list.item(3).name().isEmpty());
    EXPECT_TRUE(list.item(3).lastModified().isNull());
    // Both sections read as 0: the later one stays.
    EXPECT_EQ(list.item(0).name(), "Zero");
    // A slot the appliance does not list has no name.
    EXPECT_TRUE(list.item(9).name().isEmpty());

    // A second answer replaces the first.
    ASSERT_TRUE(decodeInThread(list, "[5]\nname=Lab\n"));
    EXPECT_EQ(list.keys(), QList<int>({5}));
    ASSERT_TRUE(decodeInThread(list, ""));
    EXPECT_TRUE(list.isEmpty());
}

TEST_F(SlotListTest, ItemsAndCopiesKeepRecordsOfTheirOwn)
{
    SlotItem item(4, "Web", QDateTime(QDate(2024, 1, 2), QTime(3, 4)));
    SlotItem copy(item);
    SlotItem assigned;
    assigned = item;
    item = SlotItem(7, "Changed", QDateTime());
    // Assigning an item to itself must leave its record intact.
    item = item;
    EXPECT_EQ(item.name(), "Changed");
    // Copied before the change: a shared record would read "Changed" here.
    EXPECT_EQ(copy.name(), "Web");
    EXPECT_EQ(assigned.number(), 4);
    EXPECT_EQ(assigned.lastModified(), QDateTime(QDate(2024, 1, 2), QTime(3, 4)));
}

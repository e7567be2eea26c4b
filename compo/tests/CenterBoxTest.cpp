#include "compo/CenterBox.h"

#include <gtest/gtest.h>

TEST(CenterBox, StartsHalfTheRemainderInTruncatingTowardZero)
{
    struct Case {
        int start, end, length, expected;
    };
    const Case cases[] = {
        {0, 10, 4, 3},
        {0, 10, 5, 2},  // an odd remainder loses its half pixel
        {5, 21, 16, 5}, // exactly the room
        {0, 4, 7, -1},  // longer than the room: -3 / 2 is -1, not -2
        {-10, 0, 3, -7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << ".." << c.end << " length " << c.length);
        EXPECT_EQ(CenteredStart(c.start, c.end, c.length), c.expected);
    }
    int x = 0, y = 0;
    CenterBox(10, 20, 110, 40, 50, 16, x, y);
    EXPECT_EQ(x, 35);
    EXPECT_EQ(y, 22);
}

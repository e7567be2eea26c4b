#include "firewall/modules/Comm/src/DefResultCode.h"

#include <gtest/gtest.h>

TEST(DefResultCode, StatusLinesAndCategories)
{
    struct Case {
        const char* line;
        bool status;
        TResponseCategory category;
    };
    const Case cases[] = {
        { "100 code=00a00100 msg=\"Ok\"", true, 1 },
        { "101 code=0 msg=\"Begin\"", true, 2 },
        { "206 CODE=1 MSG=\"x\"", true, 15 },
        { "word code=1 msg=\"x\"", true, 0 }, // no number: -1, which the table holds
        { "300 code=1 msg=\"x\"", false, 0 }, // a number the table lacks
        { "100 code=1", false, 1 },
        { "1000 code=1 msg=x", false, 0 },
        { "Read timeout x", false, 17 },
        { "100", false, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(IsStatusLine(c.line), c.status);
        EXPECT_EQ(CategoryOfLine(c.line), c.category);
    }
    EXPECT_TRUE(SurvivesLostConnection(5));
    EXPECT_TRUE(SurvivesLostConnection(12));
    EXPECT_TRUE(SurvivesLostConnection(17));
    EXPECT_FALSE(SurvivesLostConnection(16));
    EXPECT_EQ(ResponseNumberOf(3), -4);
    EXPECT_EQ(ResponseNumberOf(19), -1);
}

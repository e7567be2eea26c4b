/*
 * Runs a table of reply lines through the two line classifiers, then checks single answers of the
 * category helpers. Status and category are judged apart, so a line can have a known category
 * without being a status line.
 */
#include "firewall/modules/Comm/src/DefResultCode.h"

#include <gtest/gtest.h>

TEST(DefResultCode, StatusLinesAndCategories)
{
    struct Case {
        const char* line;
        bool status;
        TResponseCategory category;
    };
    // Number 100 shows the split: with code and msg it is a status line of category Ok, with code
    // alone it stays Ok but is no status line, and bare it is Unknown.
    const Case cases[] = {
        { "100 code=00a00100 msg=\"Ok\"", true, Category::Ok },
        { "101 code=0 msg=\"Begin\"", true, Category::Download },
        { "206 CODE=1 MSG=\"x\"", true, Category::Restricted },
        { "word code=1 msg=\"x\"", true, Category::Unknown }, // no number: -1, which the table holds
        { "300 code=1 msg=\"x\"", false, Category::Unknown }, // a number the table lacks
        { "100 code=1", false, Category::Ok },
        { "1000 code=1 msg=x", false, Category::Unknown },
        { "Read timeout x", false, Category::ReadTimeout },
        { "100", false, Category::Unknown },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(IsStatusLine(c.line), c.status);
        EXPECT_EQ(CategoryOfLine(c.line), c.category);
    }
    EXPECT_TRUE(SurvivesLostConnection(Category::Bye));
    EXPECT_TRUE(SurvivesLostConnection(Category::NoLonger));
    EXPECT_TRUE(SurvivesLostConnection(Category::ReadTimeout));
    EXPECT_FALSE(SurvivesLostConnection(Category::ConnectionDropped));
    EXPECT_EQ(ResponseNumberOf(Category::DownloadCrcError), -4);
    // The count is one past the last zero-based index; such an index ends up at -1, the number of
    // Unknown.
    EXPECT_EQ(ResponseNumberOf(CategoryAt(ResponseCategoryCount)), -1);
}

/*
 * Checks the conversion between right names and bits, and which rights each generation of
 * appliance version knows.
 */
#include "crosspgui/connection/Authentication_n.h"

#include <gtest/gtest.h>

using namespace Authentication_n;

TEST(Authentication_n, RightsNamesAndBits)
{
    EXPECT_EQ(rightFromName("modify"), 0x1u);
    EXPECT_EQ(rightFromName("mon_write"), 0x2u);
    EXPECT_EQ(rightFromName("report_read"), 0x4000000u);
    EXPECT_EQ(rightFromName("Modify"), 0u);
    // The empty name between the commas adds nothing: modify is 0x1 and base 0x4, together 0x5.
    EXPECT_EQ(rightsFromNames(QString("modify,,base").split(',')), 0x5u);
    EXPECT_EQ(namesFromRights(0x4000005), (QStringList{"modify", "base", "report_read"}));
    EXPECT_EQ(rightsFromNames(namesFromRights(knownRights(0))), 0x7FFFFFFu);
}

TEST(Authentication_n, Generations)
{
    struct Case {
        const char* version;
        int generation;
        quint32 known;
    };
    // An empty or unreadable version counts as generation 1. Generation 3 adds 0x6000000 to
    // generation 2, which includes report_read (0x4000000).
    const Case cases[] = {
        {"5", 1, 0x1FFFFF}, {"", 1, 0x1FFFFF}, {"x", 1, 0x1FFFFF}, {"8", 2, 0x1FBFF77}, {"9", 3, 0x7FBFF77},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        EXPECT_EQ(rightsGeneration(c.version), c.generation);
        EXPECT_EQ(knownRights(rightsGeneration(c.version)), c.known);
    }
    EXPECT_EQ(knownRights(4), 0u);
    EXPECT_TRUE(isFailedState(MultipleConnection));
    EXPECT_FALSE(isFailedState(ClosingOnRequest));
}

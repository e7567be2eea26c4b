#include "commonlib/DottedAddress.h"

#include <gtest/gtest.h>

namespace {

TEST(DottedAddress, ReadsFourDecimalOctetsAndNothingElse)
{
    struct Case {
        const char* text;
        bool valid;
        uint32_t value;
    };
    const Case cases[] = {
        {"10.1.2.3", true, 0x0A010203},
        {"0.0.0.0", true, 0},
        {"255.255.255.255", true, 0xFFFFFFFF},
        {"010.001.000.9", true, 0x0A010009},   // three digits at most, read as decimal
        {"0x0A.1.1.1", false, 0},
        {"+10.1.1.1", false, 0},
        {" 10.1.1.1", false, 0},
        {"10.1.1.1 ", false, 0},
        {"10.1 .1.1", false, 0},
        {"-1.1.1.1", false, 0},
        {"256.1.1.1", false, 0},
        {"300.1.1.1", false, 0},
        {"0010.1.1.1", false, 0},
        {"1.2.3", false, 0},
        {"1.2.3.4.5", false, 0},
        {"1..3.4", false, 0},
        {"1.2.3.", false, 0},
        {".1.2.3", false, 0},
        {"", false, 0},
        {"a.b.c.d", false, 0},
        {"1e1.1.1.1", false, 0},
        {"localhost", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        uint32_t value = 7;
        std::array<int, 4> parts{9, 9, 9, 9};
        EXPECT_EQ(ParseIPv4(c.text, value), c.valid);
        EXPECT_EQ(ParseIPv4(c.text, parts), c.valid);
        if (c.valid) {
            EXPECT_EQ(value, c.value);
            EXPECT_EQ(parts, (std::array<int, 4>{int(c.value >> 24), int(c.value >> 16 & 255), int(c.value >> 8 & 255),
                                                 int(c.value & 255)}));
        } else {
            EXPECT_EQ(value, 7u);   // untouched
            EXPECT_EQ(parts, (std::array<int, 4>{9, 9, 9, 9}));
        }
    }
    EXPECT_EQ(FormatIPv4(0x0A010009), "10.1.0.9");
}

TEST(DottedAddress, ReadsOneOctet)
{
    struct Case {
        const char* text;
        int value;   // -1: refused
    };
    const Case cases[] = {{"0", 0}, {"255", 255}, {"07", 7}, {"256", -1}, {"999", -1}, {"1234", -1},
                          {"", -1},  {"+1", -1},   {" 1", -1}, {"0x1", -1}, {"1.", -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        int value = -1;
        EXPECT_EQ(ParseIPv4Octet(c.text, value), c.value >= 0);
        EXPECT_EQ(value, c.value);
    }
}

} // namespace

/*
 * Checks the orderings used for names and addresses. Natural comparison treats digit runs as
 * numbers and must give the same result on prepared keys as on plain texts. Addresses are first
 * tested for validity, then compared by numeric value, with a separate result for 0.0.0.0.
 */
#include "crosspgui/common/Comparisons.h"

#include <gtest/gtest.h>

TEST(NaturalCompare, Order)
{
    struct Case {
        const char* a;
        const char* b;
        bool caseSensitive;
        int expected;
    };
    // Without a leading zero, runs compare by value: 2 is below 10. Blanks do not count, so "  "
    // equals the empty text, and a digit sorts before a letter. If one text is the beginning of
    // the other, the shorter comes first.
    const Case cases[] = {
        {"file2", "file10", false, -1},
        {"file10", "file2", false, 1},
        {"file02", "file1", false, -1}, // a run with a leading zero compares digit by digit
        {"file1", "file02", false, 1},
        {"file010", "file01", false, 1},
        {"file01", "file01", false, 0},
        {"x 1", "x1", false, 0},
        {"ABC", "abc", false, 0},
        {"ABC", "abc", true, -1},
        {"12a", "13", false, -1},
        {"a12b3", "a12b10", false, -1},
        {"", "a", false, -1},
        {"a", "", false, 1},
        {"", "", false, 0},
        {"  ", "", false, 0},
        {"img12", "img12x", false, -1},
        {"10.0.0.9", "10.0.0.10", false, -1},
        {"b", "a10", false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " <> " + c.b);
        EXPECT_EQ(naturalCompare(c.a, c.b, c.caseSensitive), c.expected);
        // Keys carry no case option, so they are compared only where case is ignored.
        if (!c.caseSensitive) {
            EXPECT_EQ(naturalCompare(NaturalKey(c.a), NaturalKey(c.b)), c.expected);
        }
    }
}

TEST(NaturalCompare, KeysCompareAsTheirTexts)
{
    // Letters, digits of other scripts, numerals that are letters in upper
    // case (U+2170 and U+2161), blanks after a digit run, sharp s.
    const QString texts[] = {
        QStringLiteral("file 2"), QStringLiteral("FILE2"), QStringLiteral("file10 b"), QStringLiteral("file10b"),
        QStringLiteral("file007"), QStringLiteral("\u00e9t\u00e9 3"), QStringLiteral("\u00c9T\u00c9 3"),
        QStringLiteral("\u0663\u0661"), QStringLiteral("31"), QStringLiteral("x\u2170"), QStringLiteral("x\u2161"),
        QStringLiteral("xI"), QStringLiteral("stra\u00dfe"), QStringLiteral("STRASSE"), QStringLiteral(""),
        QStringLiteral(" "), QStringLiteral("a1 2"), QStringLiteral("a12"),
    };
    // Runs through all 18 x 18 = 324 ordered pairs, so each pair is compared in both directions
    // and each text with itself. The comparison of the plain texts is the reference.
    for (const QString& a : texts)
        for (const QString& b : texts) {
            SCOPED_TRACE((a + QStringLiteral(" <> ") + b).toStdString());
            EXPECT_EQ(naturalCompare(NaturalKey(a), NaturalKey(b)), naturalCompare(a, b, false));
        }
}

TEST(Addresses, Validity)
{
    struct Case {
        const char* text;
        bool removeBlanks;
        bool valid;
        const char* normalised;
    };
    // One to four parts of at most 255 are accepted in these cases, and leading zeros are kept. An
    // empty part is invalid, but with removeBlanks a part made only of blanks becomes 0: "1. .3"
    // gives "1.0.3".
    const Case cases[] = {
        {"192.168.1.1", false, true, "192.168.1.1"},
        {"10.1", false, true, "10.1"},
        {"010.1", false, true, "010.1"},
        {"1.2.3.4.5", false, false, ""},
        {"1.2.3.256", false, false, ""},
        {"1.2.x.4", false, false, ""},
        {"1..3", false, false, ""},
        {"1. .3", true, true, "1.0.3"},
        {" 1 . 2 ", true, true, "1.2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        QString normalised;
        EXPECT_EQ(isValidAddress(c.text, c.removeBlanks, &normalised), c.valid);
        if (c.valid) {
            EXPECT_EQ(normalised, c.normalised);
        }
    }
    EXPECT_TRUE(isValidAddress("1.2.3.4", false));
}

TEST(Addresses, NumericOrder)
{
    struct Case {
        const char* a;
        const char* b;
        int expected;
    };
    const Case cases[] = {
        {"10.0.0.1", "192.168.0.1", -1},
        {"192.168.0.1", "10.0.0.1", 1},
        {"10.0.0.2", "10.0.0.10", -1},
        {"10.1", "10.0.0.2", -1}, // a short form of 10.0.0.1
        {"0x0a.0.0.1", "10.0.0.1", 0},
        {"not an address", "10.0.0.1", 1},
        {"0.0.0.0", "10.0.0.1", -2},
        {"10.0.0.1", "0.0.0.0", -2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " <> " + c.b);
        EXPECT_EQ(compareAddresses(c.a, c.b), c.expected);
    }
}

#include "tests/appliance/ApplianceEmulator.h"
#include "tests/appliance/Fixtures.h"

#include <gtest/gtest.h>

using namespace appliance;

TEST(FixturesTest, PatternsMatchWithPlaceholders)
{
    struct Case {
        const char* pattern;
        const char* line;
        bool matches;
        std::map<std::string, std::string> values;
    };
    const Case cases[] = {
        {"SYSTEM PROPERTY", "system property", true, {}},
        {"SYSTEM PROPERTY", "SYSTEM PROPERTY x", false, {}},
        {"MODIFY *", "MODIFY monitor on force", true, {}},
        {"MODIFY *", "MODIFY", false, {}},
        {"CONFIG FILE UPLOAD {name}", "CONFIG FILE UPLOAD global.ini", true, {{"name", "global.ini"}}},
        {"CONFIG FILE UPLOAD {name}", "CONFIG FILE UPLOAD a b", false, {}},
        {"CONFIG FILE UPLOAD {name}", "CONFIG FILE UPLOAD ", false, {}},
        {"OBJECT {kind} SHOW *", "OBJECT host SHOW name=a", true, {{"kind", "host"}}},
        {"USER SET {user} password={pw}", "USER SET bob password=x1", true, {{"user", "bob"}, {"pw", "x1"}}},
        {"A{", "a{", true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.pattern) + " / " + c.line);
        auto values = matchPattern(c.pattern, c.line);
        ASSERT_EQ(values.has_value(), c.matches);
        if (values) {
            EXPECT_EQ(*values, c.values);
        }
    }
}

TEST(FixturesTest, PlaceholdersExpandOnlyWhenKnown)
{
    EXPECT_EQ(expandPlaceholders("SerialNumber={serial} {other}", {{"serial", "S1"}}), "SerialNumber=S1 {other}");
}

TEST(FixturesTest, ParseReadsHeadersAndAnswer)
{
    std::string error;
    auto fixture = FixtureTree::parse("f.txt",
                                      "# a comment\ncommand: USER SET {u} {pw}\nsecret: {pw}\n"
                                      "101 code=00000000 msg=\"a: b\"\r\nbody: line\n.\n100 code=0 msg=\"Ok\"\n\n",
                                      &error);
    ASSERT_TRUE(fixture) << error;
    EXPECT_EQ(fixture->pattern, "USER SET {u} {pw}");
    EXPECT_EQ(fixture->secrets, std::vector<std::string>{"pw"});
    // Once the answer began, lines that look like headers belong to it.
    EXPECT_EQ(fixture->answer, (std::vector<std::string>{"101 code=00000000 msg=\"a: b\"", "body: line", ".",
                                                         "100 code=0 msg=\"Ok\""}));

    struct Bad {
        const char* text;
        const char* why;
    };
    const Bad bad[] = {
        {"100 code=0 msg=\"x\"\n", "no \"command:\" header"},
        {"command: X\n", "no answer"},
        {"command: X\ncolour: red\n100 x\n", "unknown header \"colour\""},
        {"command: X\nupload: a\ndownload: b\n", "both an upload and a download"},
    };
    for (const auto& b : bad) {
        SCOPED_TRACE(b.why);
        EXPECT_FALSE(FixtureTree::parse("bad.txt", b.text, &error));
        EXPECT_EQ(error, std::string("bad.txt: ") + b.why);
    }
}

TEST(FixturesTest, TheMostLiteralPatternWins)
{
    FixtureTree tree;
    tree.add({"any", "*", "", "", {}, {"200 any"}});
    tree.add({"modify", "MODIFY *", "", "", {}, {"100 modify"}});
    tree.add({"monitor", "MODIFY monitor *", "", "", {}, {"100 monitor"}});
    tree.add({"download", "CONFIG {area} DOWNLOAD {name}", "", "", {}, {"100 download"}});
    tree.add({"check", "CONFIG * CHECK", "", "", {}, {"100 check"}});
    tree.add({"check again", "config * check", "", "", {}, {"100 check"}});
    EXPECT_EQ(tree.find("MODIFY monitor on").fixture->file, "monitor");
    EXPECT_EQ(tree.find("MODIFY on").fixture->file, "modify");
    EXPECT_EQ(tree.find("NOP").fixture->file, "any");
    EXPECT_EQ(tree.find("config object host check").fixture->file, "check") << "of two as literal, the first";
    EXPECT_EQ(tree.find("CONFIG OBJECT HOST CHECKS").fixture->file, "any");
    // The values are those of the winning pattern.
    FixtureMatch download = tree.find("config file download a.ini");
    ASSERT_NE(download.fixture, nullptr);
    EXPECT_EQ(download.fixture->file, "download");
    EXPECT_EQ(download.values, (std::map<std::string, std::string>{{"area", "file"}, {"name", "a.ini"}}));
    FixtureTree empty;
    EXPECT_EQ(empty.find("NOP").fixture, nullptr);
}

TEST(FixturesTest, ShippedFixturesLoad)
{
    FixtureTree tree;
    std::string error;
    ASSERT_TRUE(tree.load(ApplianceEmulator::defaultFixtures(), &error)) << error;
    for (const char* command : {"NOP", "MODIFY monitor on force", "MONITOR STAT", "SYSTEM PROPERTY",
                                "CONFIG FILE UPLOAD a.ini", "CONFIG FILE DOWNLOAD a.ini"}) {
        SCOPED_TRACE(command);
        EXPECT_NE(tree.find(command).fixture, nullptr);
    }
    EXPECT_FALSE(tree.load("/nonexistent-fixtures", &error));
}

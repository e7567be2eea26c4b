/*
 * Checks the search for switches on the command line and the reading of the value that follows
 * one.
 */
#include "crosspgui/common/CommandLine.h"

#include <gtest/gtest.h>

TEST(CommandLine, HasOptionMatchesWholeArgumentsAfterTheProgram)
{
    struct Case {
        QStringList arguments;
        bool expected;
    };
    // The first argument is the program and is never matched, so {"-v"} alone gives false. The
    // dash is required, and "-vv" is a different option.
    const Case cases[] = {
        {{"x.exe", "-V"}, true},   {{"x.exe", "a", "-v"}, true}, {{"x.exe", "-vv"}, false},
        {{"x.exe"}, false},        {{"-v"}, false},              {{"x.exe", "v"}, false},
        {{"x.exe", "-v*"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        EXPECT_EQ(hasOption(c.arguments, "v"), c.expected);
    }
    EXPECT_FALSE(hasOption({"x.exe", "-vX"}, "v*")); // the name is taken literally
    EXPECT_TRUE(hasOption({"x.exe", "-ALARM"}, "alarm"));
}

TEST(CommandLine, OptionValueIsTheNextArgument)
{
    QString value = "untouched";
    EXPECT_FALSE(hasCommandLineOption({"x.exe"}, "a", value));
    EXPECT_EQ(value, "untouched");
    EXPECT_TRUE(hasCommandLineOption({"x.exe", "-a", "10.0.0.1"}, "a", value));
    EXPECT_EQ(value, "10.0.0.1");
    // A switch at the very end counts as present and empties the value, whereas a missing switch
    // leaves it alone.
    EXPECT_TRUE(hasCommandLineOption({"x.exe", "-a"}, "a", value));
    EXPECT_EQ(value, "");
}

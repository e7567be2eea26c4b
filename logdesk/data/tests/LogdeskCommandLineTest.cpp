/*
 * Checks how command-line arguments, standard input and two environment variables become one set
 * of connection data. Parse takes the arguments and an input stream, so the tests feed it a string
 * stream in place of the terminal. Logins and secrets arrive as UTF-8 and are kept as Windows-1252
 * bytes; a value that does not fit is left empty and reported in Refusal. The environment belongs
 * to the whole process, so the fixture clears both variables around each test.
 */
#include "logdesk/data/LogdeskCommandLine.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

namespace {

class LogdeskCommandLineTest : public ::testing::Test {
protected:
    // A variable left over from the shell or another test would fill Password where a case expects
    // it empty, and could so turn ConnectionGiven true.
    void SetUp() override { ClearEnvironment(); }
    void TearDown() override { ClearEnvironment(); }
    static void ClearEnvironment()
    {
        ::unsetenv(TLogdeskCommandLine::PasswordVariable);
        ::unsetenv(TLogdeskCommandLine::BookPasswordVariable);
    }
    static TLogdeskCommandLine Parse(const std::vector<std::string>& arguments, const std::string& input = "")
    {
        std::istringstream stream(input);
        return TLogdeskCommandLine::Parse(arguments, stream);
    }
};

} // namespace

TEST_F(LogdeskCommandLineTest, SwitchesAndWhenAConnectionCountsAsGiven)
{
    struct Case {
        std::vector<std::string> arguments;
        std::string address, login, password, database, passPhrase;
        std::vector<std::string> appliances;
        bool q, connection;
    };
    // A connection needs address, login and password together, or a database name. The cases also
    // show switches in upper case and with / or -- in front, and that -lang is not mistaken for
    // -l.
    const Case cases[] = {
        {{}, "", "", "", "", "", {}, false, false},
        {{"-a", "10.0.0.1", "-l", "admin", "-p", "s3cret"}, "10.0.0.1", "admin", "s3cret", "", "", {}, false, true},
        {{"/A", "10.0.0.1", "--L", "admin"}, "10.0.0.1", "admin", "", "", "", {}, false, false}, // no password
        {{"-a", "10.0.0.1", "-p", "s3cret"}, "10.0.0.1", "", "s3cret", "", "", {}, false, false},
        {{"-d", "Local Database"}, "", "", "", "Local Database", "", {}, false, true},
        {{"-d", "db", "-F", "fw1", "-F", "fw 2", "-q"}, "", "", "", "db", "", {"fw1", "fw 2"}, true, true},
        {{"-m", "\"book phrase\""}, "", "", "", "", "book phrase", {}, false, false},
        {{"-lang", "FRA", "-a", "fw"}, "fw", "", "", "", "", {}, false, false},
        {{"-l", "-p"}, "", "-p", "", "", "", {}, false, false}, // a value is taken as it stands
        {{"-a"}, "", "", "", "", "", {}, false, false},         // a switch without value
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.arguments));
        const TLogdeskCommandLine line = Parse(c.arguments);
        EXPECT_EQ(line.Address, c.address);
        EXPECT_EQ(line.Login, c.login);
        EXPECT_EQ(line.Password, c.password);
        EXPECT_EQ(line.Database, c.database);
        EXPECT_EQ(line.PassPhrase, c.passPhrase);
        EXPECT_EQ(line.Appliances, c.appliances);
        EXPECT_EQ(line.AppliancesGiven(), !c.appliances.empty());
        EXPECT_EQ(line.QGiven, c.q);
        EXPECT_EQ(line.ConnectionGiven(), c.connection);
    }
}

TEST_F(LogdeskCommandLineTest, SecretsComeFromStandardInputOrTheEnvironment)
{
    // "-": one line each, that of the pass phrase first.
    TLogdeskCommandLine line = Parse({"-a", "fw", "-l", "admin", "-p", "-", "-m", "-"}, "phrase\r\npass word\n");
    // The order of the input lines does not follow the switches: -p stands first here, yet the
    // first line is the phrase. The carriage return is dropped, the space within the password
    // kept.
    EXPECT_EQ(line.PassPhrase, "phrase");
    EXPECT_EQ(line.Password, "pass word");
    EXPECT_TRUE(line.ConnectionGiven());

    ::setenv(TLogdeskCommandLine::PasswordVariable, "from env", 1);
    ::setenv(TLogdeskCommandLine::BookPasswordVariable, "book env", 1);
    // Neither -p nor -m is given, so the variables fill in.
    line = Parse({"-a", "fw", "-l", "admin"});
    EXPECT_EQ(line.Password, "from env");
    EXPECT_EQ(line.PassPhrase, "book env");
    EXPECT_TRUE(line.ConnectionGiven());
    // Read once: started programs do not inherit them.
    EXPECT_EQ(std::getenv(TLogdeskCommandLine::PasswordVariable), nullptr);
    EXPECT_EQ(std::getenv(TLogdeskCommandLine::BookPasswordVariable), nullptr);

    ::setenv(TLogdeskCommandLine::PasswordVariable, "from env", 1);
    EXPECT_EQ(Parse({"-p", "given"}).Password, "given"); // the switch wins

    // Both come as the system's UTF-8 (a terminal, a program that starts this
    // one) and are kept in 8-bit form, as a typed or an argument's secret.
    ::setenv(TLogdeskCommandLine::PasswordVariable, "cl\xc3\xa9 \xe2\x82\xac", 1);
    line = Parse({"-a", "fw", "-l", "admin", "-m", "-"}, "phr\xc3\xa4se\n");
    // The two UTF-8 bytes C3 A9 become the one byte E9, and the three of the euro sign, E2 82 AC,
    // become 80.
    EXPECT_EQ(line.Password, "cl\xe9 \x80");
    EXPECT_EQ(line.PassPhrase, "phr\xe4se");
}

TEST_F(LogdeskCommandLineTest, MaskedArgumentsHideThePasswordAndThePassPhrase)
{
    // The stars match the argument's length as given: the quoted phrase has 6 letters and 2
    // quotes, hence 8. Switch names stay readable.
    EXPECT_EQ(TLogdeskCommandLine::MaskedArguments({"-a", "fw", "-p", "s3cret", "/M", "\"phrase\"", "-l", "admin"}),
              (std::vector<std::string>{"-a", "fw", "-p", "******", "/M", "********", "-l", "admin"}));
    // A switch at the end has no value to mask, and the masking must not reach past the list.
    EXPECT_EQ(TLogdeskCommandLine::MaskedArguments({"-p"}), (std::vector<std::string>{"-p"}));
    EXPECT_EQ(MaskSecret("abc"), "***");
}

TEST_F(LogdeskCommandLineTest, HelpNamesTheWaysToGiveSecretsWithoutTheCommandLine)
{
    const std::string help = TLogdeskCommandLine::HelpText();
    // The names are spelt out instead of taken from the class constants, which holds the help to
    // the very words a user reads.
    for (const char* part : {"-p PASSWORD", "-m PASSWORD", "standard input", "TAVRIK_PASSWORD", "TAVRIK_BOOK_PASSWORD"})
        EXPECT_NE(help.find(part), std::string::npos) << part;
}

// The login and the secrets come as the system's text and go on as the
// page's bytes; one with a letter the page lacks is not taken, and the
// refusal is the one every program of the suite gives.
TEST_F(LogdeskCommandLineTest, ALoginOrASecretThePageLacksIsRefused)
{
    const std::string tail = " holds letters that the appliances and the suite's files cannot take (Windows-1252 only)";
    struct Case {
        std::vector<std::string> arguments;
        std::string login, password, phrase, refusal;
    };
    // The login's refusal lists the letters by code point, while those for the secrets leave them
    // out, so that no part of a secret is printed. A refused value stays empty but does not stop
    // the rest: the second case still takes its password.
    const Case cases[] = {
        {{"-a", "fw", "-l", "caf\xc3\xa9", "-p", "caf\xc3\xa9", "-m", "Ch\xc3\xa2teau \xe2\x82\xac"},
         "caf\xe9", "caf\xe9", "Ch\xe2teau \x80", ""},
        {{"-a", "fw", "-l", "\xd0\x94\xd0\xbc", "-p", "caf\xc3\xa9"}, "", "caf\xe9", "",
         "Login" + tail + ": U+0414, U+043C. Type it without them."},
        {{"-a", "fw", "-l", "admin", "-p", "\xd0\x94\xd0\xbc"}, "admin", "", "", "Password" + tail + ". Type it without them."},
        {{"-l", "admin", "-m", "\xd0\xbf\xd0\xb0\xd1\x80\xd0\xbe\xd0\xbb\xd1\x8c"}, "admin", "", "",
         "Pass phrase" + tail + ". Type it without them."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.refusal);
        const TLogdeskCommandLine line = Parse(c.arguments);
        EXPECT_EQ(line.Login, c.login);
        EXPECT_EQ(line.Password, c.password);
        EXPECT_EQ(line.PassPhrase, c.phrase);
        EXPECT_EQ(line.Refusal, c.refusal);
    }
}

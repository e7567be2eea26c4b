/*
 * Checks where the address book and connection passwords are taken from: a switch, standard input
 * when the switch's value is "-", or an environment variable.
 */
#include "crosspgui/common/CommandLineSecrets.h"

#include <QByteArray>
#include <QTextStream>

#include <gtest/gtest.h>

TEST(CommandLineSecretsTest, SecretsComeFromTheSwitchStandardInputOrTheEnvironment)
{
    struct Case {
        const char* what;
        QStringList arguments;
        const char* input;
        const char* bookVariable;
        const char* connectionVariable;
        const char* book;
        const char* connection;
    };
    // With both switches set to "-", the first input line is the address book password even though
    // -p comes first on the command line. A source is chosen for each secret separately, so one
    // can come from input and the other from the environment. Switches match in either case, as -P
    // shows.
    const Case cases[] = {
        { "switches, kept for compatibility", { "monitor", "-a", "h", "-l", "u", "-p", "pw", "-m", "bk" }, "", nullptr,
            nullptr, "bk", "pw" },
        { "standard input, -m first", { "monitor", "-p", "-", "-m", "-" }, "book line\nconn line\n", nullptr, nullptr,
            "book line", "conn line" },
        { "standard input for one of them", { "monitor", "-p", "-" }, "conn line\n", "from env", nullptr, "from env",
            "conn line" },
        { "environment", { "monitor", "-a", "h" }, "", "env book", "env conn", "env book", "env conn" },
        { "the switch wins over the environment", { "monitor", "-P", "typed" }, "", nullptr, "env conn", "", "typed" },
        { "nothing given", { "monitor" }, "", nullptr, nullptr, "", "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A null pointer stands for a variable that is not set, which differs from one set to an
        // empty text.
        if (c.bookVariable)
            qputenv(CommandLineSecrets::AddressBookVariable, c.bookVariable);
        if (c.connectionVariable)
            qputenv(CommandLineSecrets::ConnectionVariable, c.connectionVariable);
        QByteArray bytes(c.input);
        QTextStream input(&bytes);
        const CommandLineSecrets secrets = CommandLineSecrets::read(c.arguments, input);
        EXPECT_EQ(secrets.addressBookPassword, c.book);
        EXPECT_EQ(secrets.connectionPassword, c.connection);
        // Read once: the programs the monitor starts never see them.
        EXPECT_FALSE(qEnvironmentVariableIsSet(CommandLineSecrets::AddressBookVariable));
        // This must hold even where the switch won and the variable went unused. It also keeps the
        // cases apart: a leftover value would turn up in "nothing given".
        EXPECT_FALSE(qEnvironmentVariableIsSet(CommandLineSecrets::ConnectionVariable));
    }
}

/*
 * Collects the two start passwords from the switches, standard input or the environment, and keeps
 * one set for the run. read() only returns what it found; startup() shows it once setStartup() has
 * stored it.
 */
#include "crosspgui/common/CommandLineSecrets.h"

#include "crosspgui/common/CommandLine.h"

#include <QCoreApplication>
#include <QTextStream>

namespace {

CommandLineSecrets startupSecrets;

// The switch wins over the environment variable, even when its value is empty. "-" takes one line
// from the input, and any other value is used as given.
QString secretOf(const QStringList& arguments, const QString& option, const char* variable, QTextStream& input)
{
    // Read once, and kept from the programs this one starts.
    const QString fromEnvironment = qEnvironmentVariable(variable);
    // Done before the switch is looked at, so the variable is removed even when the switch
    // supplies the password.
    qunsetenv(variable);
    QString value;
    if (hasCommandLineOption(arguments, option, value))
        return value == QLatin1String("-") ? input.readLine() : value;
    return fromEnvironment;
}

} // namespace

CommandLineSecrets CommandLineSecrets::read(const QStringList& arguments, QTextStream& input)
{
    CommandLineSecrets secrets;
    // The order of these two calls sets the order of the input lines: with "-m - -p -" the first
    // line is the address book's password and the second the connection's. Swapping them would
    // exchange the passwords and contradict helpText().
    secrets.addressBookPassword = secretOf(arguments, QStringLiteral("m"), AddressBookVariable, input);
    secrets.connectionPassword = secretOf(arguments, QStringLiteral("p"), ConnectionVariable, input);
    return secrets;
}

// Refers to the shared object itself, so a later setStartup() changes what a kept reference shows.
// There is no lock here.
const CommandLineSecrets& CommandLineSecrets::startup()
{
    return startupSecrets;
}

void CommandLineSecrets::setStartup(const CommandLineSecrets& secrets)
{
    startupSecrets = secrets;
}

QString CommandLineSecrets::helpText()
{
    return QCoreApplication::translate("CommandLine",
        "  -v                 print the version and exit\n"
        "  -a ADDRESS         connect to this appliance at start (with -l and -p)\n"
        "  -l LOGIN           login of that connection\n"
        "  -p PASSWORD        password of that connection\n"
        "  -m PASSWORD        password of the address book\n"
        "  -alarm NUMBER      first alarm to show of the appliance of -a\n"
        "  --help             print this help and exit\n"
        "\n"
        "A password on the command line can be read by every user of this computer.\n"
        "Give \"-\" instead to read it from standard input (one line each, that of -m\n"
        "first), or leave the switch out and set %1 (for -p)\n"
        "or %2 (for -m) in the environment.\n")
        .arg(QLatin1String(ConnectionVariable), QLatin1String(AddressBookVariable));
}

#pragma once

#include <QString>
#include <QStringList>

class QTextStream;

// The secrets the monitor can be given at start: the address-book password
// ("-m") and the password of the connection of "-a" and "-l" ("-p"). A value
// on the command line is readable by every local user, so each may instead be
// given as "-", which reads it from standard input (one line each, that of
// "-m" first), or, when its switch is absent, in an environment variable,
// which is removed from the environment once read.
struct CommandLineSecrets {
    static constexpr const char* AddressBookVariable = "TAVRIK_MONITOR_BOOK_PASSWORD";
    static constexpr const char* ConnectionVariable = "TAVRIK_MONITOR_PASSWORD";

    static CommandLineSecrets read(const QStringList& arguments, QTextStream& input);

    // The secrets this run was started with (empty until setStartup).
    static const CommandLineSecrets& startup();
    static void setStartup(const CommandLineSecrets& secrets);

    // The lines of "--help" about the switches that take a secret.
    static QString helpText();

    QString addressBookPassword;
    QString connectionPassword;
};

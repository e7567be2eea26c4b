#pragma once

// Starting another program of the suite, or an administrator's tool, without
// waiting. A program gets its arguments as a list, one element each, and is
// started without a shell: a value never becomes a further argument or a
// command. Secrets (passwords, pass phrases) never stand in an argument list,
// which every user of this computer can read: they travel in the started
// program's environment, in the variables that program reads. The secrets of
// the suite's programs that this program inherited are never passed on.

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

class QProcess;

struct TCompanionLaunch {
    QStringList Arguments;
    // The variables set in the program's environment (secrets among them),
    // over the inherited ones of the same name.
    QProcessEnvironment Environment;
};

// The variables in which the suite's programs read their secrets.
const QStringList& SuiteSecretVariables();

// Starts the program (a path, or a bare name looked for on the search path)
// in its own folder without waiting, with this program's environment less
// the suite's secret variables, plus the launch's variables. False with the
// reason in error when it is not an executable file or could not start.
bool StartCompanionProgram(const QString& program, const TCompanionLaunch& launch, QString& error);

// The same, started as a child whose end the caller reads (QProcess::finished
// with its exit status); the process belongs to the application and is freed
// once it ended. None, with the reason in error, when it could not start.
QProcess* StartWatchedCompanionProgram(const QString& program, const TCompanionLaunch& launch, QString& error);

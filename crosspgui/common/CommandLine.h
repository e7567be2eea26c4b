#pragma once

#include <QString>
#include <QStringList>

// Options are an argument "-<name>" after the program path, compared whole
// and ignoring letter case.

QStringList copyArguments(const QStringList& arguments);
bool hasOption(const QStringList& arguments, const QString& name);
// The same test; when found, value receives the next argument ("" when the
// option is the last one); when not found value is left as it is.
bool hasCommandLineOption(const QStringList& arguments, const QString& name, QString& value);

// Suspends the calling thread.
void sleepMilliseconds(int milliseconds);

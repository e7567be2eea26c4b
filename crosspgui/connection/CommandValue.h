#pragma once

#include <QString>

// Values and lines put into appliance commands: a carriage return, a line
// feed or a NUL would end the command and start another one.
bool isSafeCommandValue(const QString& value);

// A value between double quotes: safe, and without a double quote that
// would end the quoted text early.
bool isSafeQuotedCommandValue(const QString& value);

// A command line: safe, allowing only one line feed at its end.
bool isSafeCommandLine(const QString& line);

#pragma once

#include "commonlib/FileSystemName.h"

#include <string>

class TLogdeskConfiguration;

// The log analyser's trace file: the user data folder, "log/", the program's
// name and ".tra". Each line is appended on its own (open, write, close), so a
// line survives whatever follows; the file is the user's alone (mode 0600).

TPath TraceFilePath();
// False when the file cannot be opened (the line is lost).
bool AppendTraceLine(const std::string& text);
// Removes the trace file; true when none is left.
bool EmptyTraceFile();

// "dd/mm/yyyy hh:mm:ss" of now: the stamp of the start and event lines.
std::string TraceDateTime();
// "dd/mm/yyyy hh:mm:ss.zzz " of now: the stamp of the windows' trace lines.
std::string TraceStamp();

// The windows' trace: TraceStamp() + text, while "TraceActived" is on.
void TraceWhenActive(const TLogdeskConfiguration& configuration, const std::string& text);

#pragma once

#include <string>
#include <string_view>
#include <vector>

// The program's command-line parameters, walked with one process-wide cursor.
// Parameter 0 is the program; ParamStr gives 8-bit texts (Windows-1252), ParamPath file names.

// The number of parameters after the program.
int ParamCount();
// Parameter index, 0 being the program; empty beyond the last.
std::string ParamStr(int index);
// Parameter index as a file or folder name: the file system's name, as typed.
std::string ParamPath(int index);
// Text the system hands over (arguments, the environment, a line of standard
// input) is UTF-8: the same text in 8-bit form.
std::string SystemTextToAnsi(std::string_view text);
// Replaces the parameters read from the process's command line (index 1 onwards),
// given as the system hands them over.
void SetCommandLineParams(const std::vector<std::string>& params);

// Parameter index (upper-cased when asked) without one leading "--", then "/", then "-".
std::string GetParam(int index, bool upperCase);
bool GetFirstParam(std::string& param, bool upperCase);
bool GetNextParam(std::string& param, bool upperCase);
void ResetParams();

#pragma once

#include <string>
#include <vector>

// The program's command-line parameters, walked with one process-wide cursor.
// Parameter 0 is the program; parameters are 8-bit texts (Windows-1252).

// The number of parameters after the program.
int ParamCount();
// Parameter index, 0 being the program; empty beyond the last.
std::string ParamStr(int index);
// Replaces the parameters read from the process's command line (index 1 onwards).
void SetCommandLineParams(const std::vector<std::string>& params);

// Parameter index (upper-cased when asked) without one leading "--", then "/", then "-".
std::string GetParam(int index, bool upperCase);
bool GetFirstParam(std::string& param, bool upperCase);
bool GetNextParam(std::string& param, bool upperCase);
void ResetParams();

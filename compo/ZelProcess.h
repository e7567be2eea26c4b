#pragma once

#include <cstdint>
#include <string>
#include <vector>

class QWidget;

// Results of ShellExecuteAndWait.
constexpr uint8_t kExecuteNotAwaited = 0; // started (or opened), not waited for
constexpr uint8_t kExecuteLaunchFailed = 2;
constexpr uint8_t kExecuteEnded = 3;
constexpr uint8_t kExecuteStillRunning = 4;
// A wait limit without end.
constexpr uint16_t kExecuteWaitForever = 65535;

// Starts a program (an executable file, with the parameters split as a shell
// would, in the file's folder) or opens another file or link with the desktop's
// application for it, then waits up to waitSeconds for a started program to end.
// The user interface takes no input meanwhile. The parent window has no role on
// this platform; both names stay for their callers.
uint8_t ShellExecuteAndWait(
    QWidget* parent, const std::string& file, const std::string& parameters, uint16_t waitSeconds);
uint8_t ExecuteFile(const std::string& file, const std::string& parameters, uint16_t waitSeconds);
// The same with the program's arguments as they stand, each one argument, as the
// system takes them (file names as the file system has them).
uint8_t ExecuteFile(const std::string& file, const std::vector<std::string>& arguments, uint16_t waitSeconds);

// Named mutexes of the user's session (names compared without regard to case):
// the address-book window marks an open book with one.
using TMutexHandle = intptr_t;
// A new mutex held by the caller; 0 when it exists already or cannot be made.
TMutexHandle CreateNamedMutex(const std::string& name);
bool IsNamedMutexInUse(const std::string& name);
void ReleaseNamedMutex(TMutexHandle handle);

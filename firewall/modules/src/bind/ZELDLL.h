#pragma once

// Loading a module library and looking up its exports. A library that cannot
// be loaded, or an export that is missing, is traced and, as asked, shown in
// a message box (through the session layer's user interface) and ends the
// program: exit code 10 for a library, 20 for an export.

#include "commonlib/FileSystemName.h"

#include <string>

constexpr int kExitModuleNotLoaded = 10;
constexpr int kExitProcedureNotMapped = 20;

// Loads the library at the full path fileName (never through the search path);
// its handle, or none when it cannot be loaded and haltOnError is false.
void* SafeLoadModule(const TPath& fileName, bool showError, bool haltOnError);

// The address of the export procName of module, or none when it is missing and
// haltOnError is false. moduleName serves only the texts.
void* MapModuleProc(void* module, const std::string& moduleName, const std::string& procName, bool traceError,
    bool showError, bool haltOnError);

// The folder, with its trailing '/', of the file that holds the code at instance;
// none: the folder of the program's module libraries (the running program's).
TPath GetModuleFolder(const void* instance);
// Another folder, with its trailing '/', for the program's module libraries;
// empty: the running program's folder again. Tests use it to load from a
// folder that lacks a library.
void SetProgramModuleFolder(const TPath& folder);

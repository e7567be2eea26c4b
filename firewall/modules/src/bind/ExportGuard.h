#pragma once

// The boundary of a module library's export: nothing raised inside crosses
// it; a failure is logged under the library's name and reported as false.

#include "commonlib/IDebug.h"

#include <exception>
#include <string>

template <class Run>
bool GuardedExport(const char* library, const char* name, Run run)
{
    try {
        return run();
    } catch (const std::exception& e) {
        DebugWriteLog(library, std::string(name) + ": " + e.what(), 0);
    } catch (...) {
        DebugWriteLog(library, std::string(name) + ": unknown error", 0);
    }
    return false;
}

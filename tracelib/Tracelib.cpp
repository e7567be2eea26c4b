// The exports of the debug log library, bound by name by the family's programs and libraries.
#include "tracelib/DefDebug.h"
#include "tracelib/LibDebug.h"
#include "tracelib/LibLog.h"

#include <cstdio>

namespace {

TLibLog& Log()
{
    static TLibLog log(InitLogPaths());
    return log;
}

TProcessNames& ProcessNames()
{
    static TProcessNames names;
    return names;
}

// Paths and folders are settled when the library is loaded.
[[maybe_unused]] const bool kLoaded = (Log(), true);

} // namespace

extern "C" {

void WriteLog(const char* id, const char* text, int32_t type)
{
    Log().WriteLog(id, text, type);
}

bool DBGFlagFileExists()
{
    return Log().FlagFileExists();
}

// The entry of the debug-string channel, which this system keeps switched off.
void ZELODS(const char*, const char*, const char*, uint8_t, uint8_t) {}

void ZELNameProcessAdd(const char* name, const char* value)
{
    try {
        ProcessNames().Add(name ? name : "", value ? value : "");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "ZELNameProcessAdd exception: %s\n", e.what());
    }
}

void ZELNameProcessRemove(const char* name)
{
    try {
        ProcessNames().Remove(name ? name : "");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "ZELNameProcessRemove exception: %s\n", e.what());
    }
}

} // extern "C"

// The exports of the debug log library, bound by name by the family's programs and libraries.
#include "commonlib/IGlossa.h"
#include "commonlib/DefDebug.h"
#include "tracelib/LibDebug.h"
#include "tracelib/LibLog.h"

#include <cstdio>

namespace {

// The library binds the translation library like every library of the family;
// without it the library stays inert, as one that failed to load.
struct TGlossaBinding {
    TGlossaBinding()
    {
        try {
            LoadGlossaLibrary();
        } catch (const EGlossaError& e) {
            std::fprintf(stderr, "tracelib: %s\n", e.what());
            Failed = true;
        }
    }
    ~TGlossaBinding()
    {
        if (const auto cleanup = GlossaExports().MemoryCleanup)
            cleanup();
    }
    bool Failed = false;
};

TGlossaBinding& Glossa()
{
    static TGlossaBinding binding;
    return binding;
}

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
[[maybe_unused]] const bool kLoaded = (Glossa(), Log(), true);

} // namespace

extern "C" {

void WriteLog(const char* id, const char* text, int32_t type)
{
    if (!Glossa().Failed)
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

/*
 * Keeps one process-wide handle to glossa and the table of its entry points. Loading checks the
 * library's version before binding the rest, and unloading empties the table again, so the table
 * is filled only while the handle is set.
 */
#include "commonlib/IGlossa.h"

#include "commonlib/AnsiText.h"
#include "commonlib/SystemErrorText.h"

#include "commonlib/Format.h"
#include "platform/ModulePath.h"

#include <cerrno>
#include <cstring>
#include <dlfcn.h>

namespace {

void* glossaHandle = nullptr;
TGlossaExports glossaExports;

template <typename Proc>
void bind(Proc& proc, const char* name)
{
    proc = reinterpret_cast<Proc>(dlsym(glossaHandle, name));
}

} // namespace

bool LoadGlossaLibrary()
{
    if (glossaHandle)
        return false;
    const TPath path = platform::modulePath(reinterpret_cast<const void*>(&LoadGlossaLibrary)).Folder() / "glossa.so";
    // Cleared first so that an error number left by an earlier call does not end up in the
    // message.
    errno = 0;
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        // Saved at once, since the calls that follow may change errno.
        const int code = errno;
        const char* reason = dlerror();
        throw EGlossaError(Format("Error %d loading GLOSSA.DLL : %s", {code, reason ? reason : SystemErrorText(code)}));
    }
    glossaHandle = handle;
    glossaExports = {};
    bind(glossaExports.VersionID, "VersionID");
    // A library without VersionID counts as too old. Handle and table are then reset, so a later
    // call can try again.
    if (!glossaExports.VersionID || glossaExports.VersionID() < kGlossaMinimumVersionID) {
        dlclose(glossaHandle);
        glossaHandle = nullptr;
        glossaExports = {};
        throw EGlossaError("GLOSSA.DLL module is deprecated. You must get an up-to-date one to execute this program.");
    }
    // These lookups are not checked; an export that is absent leaves its entry null.
    bind(glossaExports.MemoryCleanup, "MemoryCleanup");
    bind(glossaExports.LoadTranslationsFromFile, "LoadTranslationsFromFile");
    bind(glossaExports.MergeTranslationsFromFile, "MergeTranslationsFromFile");
    bind(glossaExports.SaveTranslationsToFile, "SaveTranslationsToFile");
    bind(glossaExports.DeCompressTranslationFile, "DeCompressTranslationFile");
    bind(glossaExports.CompressTranslationFile, "CompressTranslationFile");
    return true;
}

bool UnloadGlossaLibrary()
{
    if (!glossaHandle)
        return false;
    // Must run before dlclose, while the library's code is still mapped.
    if (glossaExports.MemoryCleanup)
        glossaExports.MemoryCleanup();
    glossaExports = {};
    dlclose(glossaHandle);
    glossaHandle = nullptr;
    return true;
}

const TGlossaExports& GlossaExports()
{
    // The reference follows later loads and unloads, but an entry point copied out of it is dead
    // after unloading.
    return glossaExports;
}

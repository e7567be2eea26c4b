#pragma once

#include "commonlib/TranslationFileInfo.h"

#include <stdexcept>

// The binding of the translation library glossa, loaded from the folder of
// the common library (the program's own folder) by absolute path.

// Raised when glossa cannot be loaded or is too old: the message is the one
// to show before the program ends (a module library fails to load instead).
class EGlossaError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Loads and binds glossa once: true when it loaded it now, false when it was
// loaded already. Raises EGlossaError when it cannot be loaded or is too old.
bool LoadGlossaLibrary();
// Calls MemoryCleanup, forgets the entry points and unloads glossa; false when it was not loaded.
bool UnloadGlossaLibrary();
// The entry points bound now (all empty while glossa is not loaded).
const TGlossaExports& GlossaExports();

// The exports of the translation library, bound by name by the translation repository.
#include "commonlib/TranslationFileInfo.h"
#include "glossa/TranslationFiles.h"

#include <cstdio>
#include <deque>

namespace {

// One object serves all callers, so the comment lines kept by the last load are written by the
// next save.
TTranslationFiles files;
// Texts handed out, valid until MemoryCleanup.
std::deque<std::string> buffers;

const char* handOut(std::optional<std::string> text)
{
    if (!text)
        return nullptr;
    // Adding at the end of a deque does not move its other elements, so pointers handed out
    // earlier stay valid.
    buffers.push_back(std::move(*text));
    return buffers.back().c_str();
}

// Runs one export: no exception leaves the library.
template <typename Result, typename Body>
Result guarded(const char* entry, Result fallback, Body body)
{
    try {
        // A C caller cannot catch an exception, so it gets the fallback, null or false, and the
        // reason goes to stderr.
        return body();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s exception: %s\n", entry, e.what());
        return fallback;
    }
}

} // namespace

extern "C" {

int32_t VersionID()
{
    return kGlossaVersionID;
}

const char* LoadTranslationsFromFile(const char* fileName, TTranslationFileInfo* info)
{
    if (!fileName || !info)
        return nullptr;
    return guarded<const char*>("LoadTranslationsFromFile", nullptr, [&] {
        try {
            return handOut(files.LoadTranslationsFromFile(fileName, *info));
        } catch (...) {
            // The flag has to be set before the exception is turned into null: a later save with
            // the same info is then refused.
            info->Flags |= tfLoadFailed;
            throw;
        }
    });
}

bool SaveTranslationsToFile(const char* fileName, const TTranslationFileInfo* info, const char* pairText)
{
    // A null pairText is passed on as no text, which the save refuses. An empty string is a text
    // and is saved.
    return fileName && info && guarded("SaveTranslationsToFile", false, [&] {
        return files.SaveTranslationsToFile(fileName, *info,
                                            pairText ? std::optional<std::string>(pairText) : std::nullopt);
    });
}

const char* MergeTranslationsFromFile(const char* fileName, const char* pairText)
{
    if (!fileName)
        return nullptr;
    return guarded<const char*>("MergeTranslationsFromFile", nullptr, [&] {
        // Here a null pairText counts as empty, so the result is made of the file's pairs alone.
        return handOut(files.MergeTranslationsFromFile(fileName, pairText ? pairText : ""));
    });
}

bool CompressTranslationFile(const char* source, const char* dest)
{
    return source && dest && guarded("CompressTranslationFile", false, [&] {
        return TTranslationFiles::CompressTranslationFile(source, dest);
    });
}

// The destination comes first, the other way round than in CompressTranslationFile.
bool DeCompressTranslationFile(const char* dest, const char* source)
{
    return source && dest && guarded("DeCompressTranslationFile", false, [&] {
        return TTranslationFiles::DeCompressTranslationFile(dest, source);
    });
}

void MemoryCleanup()
{
    // Ends the life of all texts handed out so far, so the caller must have copied what it still
    // needs.
    buffers.clear();
}

} // extern "C"

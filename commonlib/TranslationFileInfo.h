#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

// A length byte followed by up to 255 8-bit characters.
struct TShortString {
    uint8_t Length;
    char Text[255];

    std::string Value() const { return std::string(Text, Length); }
    void Assign(std::string_view value)
    {
        Length = static_cast<uint8_t>(value.size() < 255 ? value.size() : 255);
        std::memcpy(Text, value.data(), Length);
    }
};

// The header of a translation file, exchanged between the translation library
// and its caller (1320 bytes, the layout stored files and callers rely on).
struct TTranslationFileInfo {
    int32_t Reserved;
    int32_t FileVersion;      // "#FILEVERSION="
    TShortString FileHash;    // SHA-1 of the file last loaded, 40 upper-case hex digits
    TShortString Translators; // "#TRANSLATORS="
    TShortString Note;        // "#NOTE="
    double Created;           // "#CREATED=", days since 1899-12-30
    double Updated;           // "#UPDATED="
    TShortString UpdatedBy;   // "#UPDATEDBY="
    int32_t MsgCount;         // "#MSGCOUNT="
    uint8_t FontCharset;      // 1 (the default set) after a reset
    uint8_t Padding1[3];
    uint8_t Compression;      // 0 not yet read, 1 zlib-compressed, 2 plain
    uint8_t Flags;            // TTranslationFileFlags
    TShortString ConflictFile; // the conflict file written by the last load
    uint8_t Padding2[6];
};

enum TTranslationFileFlags : uint8_t {
    tfLoadFailed = 0x01,       // a file whose load failed is never overwritten with this record
    tfConflictsFound = 0x02,   // version-control conflict markers were found
};

enum TTranslationCompression : uint8_t {
    tcUnknown = 0,
    tcCompressed = 1,
    tcPlain = 2,
};

static_assert(sizeof(TTranslationFileInfo) == 1320);
static_assert(offsetof(TTranslationFileInfo, FileHash) == 8);
static_assert(offsetof(TTranslationFileInfo, Created) == 776);
static_assert(offsetof(TTranslationFileInfo, UpdatedBy) == 792);
static_assert(offsetof(TTranslationFileInfo, MsgCount) == 1048);
static_assert(offsetof(TTranslationFileInfo, Compression) == 1056);
static_assert(offsetof(TTranslationFileInfo, ConflictFile) == 1058);

// The record as a load starts it: all zero and empty, font character set 1.
inline void ResetTranslationFileInfo(TTranslationFileInfo& info)
{
    std::memset(&info, 0, sizeof info);
    info.FontCharset = 1;
}

// The library's own version; callers refuse one below the minimum.
constexpr int32_t kGlossaVersionID = 20060616;
constexpr int32_t kGlossaMinimumVersionID = 20020418;

// The exports of the translation library, bound by these names. Returned texts
// belong to the library until MemoryCleanup.
extern "C" {
using TVersionIDProc = int32_t (*)();
using TLoadTranslationsFromFileProc = const char* (*)(const char* fileName, TTranslationFileInfo* info);
using TSaveTranslationsToFileProc = bool (*)(const char* fileName, const TTranslationFileInfo* info,
                                             const char* pairText);
using TMergeTranslationsFromFileProc = const char* (*)(const char* fileName, const char* pairText);
using TCompressTranslationFileProc = bool (*)(const char* source, const char* dest);
using TDeCompressTranslationFileProc = bool (*)(const char* dest, const char* source);
using TMemoryCleanupProc = void (*)();
}

// Entry points of the loaded library; each stays empty when it lacks the export.
struct TGlossaExports {
    TVersionIDProc VersionID = nullptr;
    TMemoryCleanupProc MemoryCleanup = nullptr;
    TLoadTranslationsFromFileProc LoadTranslationsFromFile = nullptr;
    TMergeTranslationsFromFileProc MergeTranslationsFromFile = nullptr;
    TSaveTranslationsToFileProc SaveTranslationsToFile = nullptr;
    TDeCompressTranslationFileProc DeCompressTranslationFile = nullptr;
    TCompressTranslationFileProc CompressTranslationFile = nullptr;
};

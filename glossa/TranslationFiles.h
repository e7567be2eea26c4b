#pragma once

#include "commonlib/FileSystemName.h"
#include "commonlib/StringList.h"
#include "commonlib/TranslationFileInfo.h"

#include <optional>
#include <string>
#include <string_view>

// Whether a line is one of the header lines of a translation file.
bool IsHeaderLine(std::string_view line);

// Reads and writes translation files: header lines, comment lines, then the
// pair lines, stored plain or as a zlib stream behind an 8-digit length line.
// The comment lines of the last file read are kept and written by each save.
class TTranslationFiles {
public:
    // The pair text of the file (each line ended by CR LF), or nothing when the
    // file is missing, damaged (Flags bit 0) or holds no pair line.
    std::optional<std::string> LoadTranslationsFromFile(const TPath& fileName, TTranslationFileInfo& info);
    // False when pairText is missing, the record comes from a failed load, or the file cannot be written.
    bool SaveTranslationsToFile(const TPath& fileName, const TTranslationFileInfo& info,
                                const std::optional<std::string>& pairText);
    // pairText with the file's translations for common keys and the file's other pairs appended;
    // nothing when the file yields nothing or holds conflicts.
    std::optional<std::string> MergeTranslationsFromFile(const TPath& fileName, const std::string& pairText);

    static bool CompressTranslationFile(const TPath& source, const TPath& dest);
    static bool DeCompressTranslationFile(const TPath& dest, const TPath& source);

private:
    void ParseHeaderLines(TStringList& lines, TTranslationFileInfo& info);
    void ResolveConflictMarkers(const TPath& fileName, TStringList& lines,
                                TTranslationFileInfo& info);

    TStringList comments_;
};

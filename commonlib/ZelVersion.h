#pragma once

#include "commonlib/FileSystemName.h"

#include <cstdint>
#include <string>

class QIODevice;
class QImage;

// The version record of a program, library or plug-in of the suite.
struct TVersionInfo {
    int32_t Major = 0;
    int32_t Minor = 0;
    int32_t Release = 0;
    int32_t Build = 0;
    std::string CompanyName;
    std::string FileDescription;
    std::string FileVersion;
    std::string InternalName;
    std::string LegalCopyright;
    std::string LegalTrademarks;
    std::string OriginalFileName;
    std::string ProductName;
    std::string ProductVersion;
    std::string Comments;
};

// Reads the version record of one of our files; false when the file does not exist
// or carries no record.
bool ReadFileVersionInfo(const TPath& fileName, TVersionInfo& info);
// The numbers whose bits are set in partMask (1 major, 2 minor, 4 release, 8 build) joined by separator.
std::string FormatVersionParts(const TVersionInfo& info, int partMask, char separator);
std::string GetFileVersionStr(const TPath& fileName, int partMask, char separator);
std::string GetFileVersionFull(const TPath& fileName);
// major.minor.release[.build] [product version], trimmed.
std::string ProgramVersionTextOf(const TVersionInfo& info);
// ProgramVersionTextOf the running program; empty when it carries no record.
std::string GetProgramVersionText();

// Pictures kept in a length-tagged compressed archive of "name=size" entries.
bool LoadArchivedPicture(const TPath& archiveFile, const std::string& entryName, QImage* picture);
bool LoadArchivedPictureEx(const TPath& archiveFile, const std::string& entryName, QImage* picture,
                           int& height, int& width);
// Reads "name=size" up to a NUL byte or the end; false when the text is empty or holds no "=".
bool ReadArchiveEntryHeader(QIODevice& file, std::string& name, int64_t& size);

#pragma once

#include <cstdint>
#include "commonlib/FileSystemName.h"
#include "commonlib/ZelConfig.h"
#include "commonlib/ZelString.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>


// File and folder routines of the console family. Paths are the file system's
// names (commonlib/FileSystemName.h), folders separated by "/"; the texts of
// their errors are 8-bit text.

// The path of the running program.
TPath GetProgramFileName();
// The path of the program or module library whose code holds address (pass
// one of the caller's own functions); empty when it cannot be told.
TPath GetModuleFileName(const void* address);

bool SafeFileExists(const TPath& fileName);
// The file's path made absolute (from the working folder), for telling two names of one file apart.
TPath AbsoluteFilePath(const TPath& fileName);
// Copies source over dest (written in full or not at all); true when every byte of source arrived.
// The copy is made beside a file: a symbolic link at dest is replaced by the
// copy, never followed, and a folder there refuses it.
bool CopyFileChecked(const TPath& source, const TPath& dest);
// The same; reason: the system's reason when it fails ("Is a directory").
bool CopyFileChecked(const TPath& source, const TPath& dest, std::string& reason);
// The file the name leads to once its symbolic links are followed (a link's
// relative target read from the link's folder); the name itself when it is no link.
TPath FinalFilePath(const TPath& fileName);
// An existing file the user made read-only (its owner's write right is off)
// or that this user cannot write: a save refuses it also where rights stop
// nobody (the superuser).
bool IsReadOnlyFile(const TPath& fileName);
// For a file IsReadOnlyFile refuses, the message that says so (1881) with the
// system's reason ("Read-only file system", "Permission denied"); empty for
// any other file.
std::string ReadOnlyFileRefusal(const TPath& fileName);
// True when the file does not exist, or nobody holds a lock on it (TFileLock).
bool IsFileNotLocked(const TPath& fileName);
// Why the suite cannot use the folder: its name is no UTF-8 (IsUtf8Path);
// empty when it can.
std::string UnusableFolderReason(const TPath& folder);
// The same for a file.
std::string UnusableFileReason(const TPath& file);
// The folders the user's environment names for the settings and data (HOME
// and the XDG folders): the reason for the first one the suite cannot use,
// naming it; empty when it can use them all.
std::string UnusableUserFoldersReason();
// What a program says when it refuses its start on UnusableUserFoldersReason:
// that reason and what the user does about it, program being the name the
// text gives the program ("the console"); empty when it can use them all.
std::string UserFoldersStartRefusal(const std::string& program);
// What a program says when it refuses its start on a file named on its
// command line that UnusableFileReason refuses, program as above; empty when
// it can use it.
std::string CommandLineFileStartRefusal(const TPath& file, const std::string& program);
// The folder and its missing parents made; false for a name that is no UTF-8
// (IsUtf8Path), never making another folder in its place.
bool EnsureDirectory(const TPath& folder);
// The same; reason names the folder and the system's reason when it fails.
bool EnsureDirectory(const TPath& folder, std::string& reason);
// Makes a file the user's alone: a missing file is created empty with read and
// write rights for its owner only, an existing one loses every right of group
// and others. False when it can be neither created nor changed.
bool MakeOwnerOnly(const TPath& fileName);
// EnsureDirectory, the folder then open to its owner only.
bool EnsureOwnerOnlyDirectory(const TPath& folder);

std::string NormalizeExtension(const std::string& ext);
// Creates a new, empty file folder/prefix + 8 random hexadecimal digits + ext that only
// the user may read and write, and returns its name: the name is never handed out
// before the file exists. Throws std::runtime_error when no file can be created.
TPath MakeUniqueFileName(const TPath& folder, const std::string& prefix, const std::string& ext);
// MakeUniqueFileName in GetTempDirectory.
TPath GetUniqueTempFileName(const std::string& prefix, const std::string& ext);

// The temporary folder with a trailing "/"; throws std::runtime_error when none can be had.
TPath GetTempDirectory();

enum class TSpecialFolder { UserAppData, CommonAppData };
// The "<major>.<minor>" that names the data folders of a program; throws
// std::runtime_error when the program file carries no version record.
std::string DataFolderVersion(const TPath& programFile);
// special folder + "/Tavrik/Helm/<major.minor>/<name>/", created on first use and recorded
// in the settings (AppPathTrace, not from a module library); name defaults to the running
// program's name. Throws std::runtime_error, with the reason, when it or the
// special folder is unknown or cannot be created (never an empty folder, which would
// put its files into the working folder), when the name holds "/", "\" or ".."
// (the folder stays inside the suite's own), or when the program carries no version record.
TPath GetDataFolder(TSpecialFolder specialFolder, const TPath& name, bool inLibrary = IsLibrary());
TPath GetUserAppDataPath(const TPath& name, bool inLibrary = IsLibrary());
TPath GetCommonAppDataPath(const TPath& name, bool inLibrary = IsLibrary());

bool DeleteFileForced(const TPath& fileName);
bool DeleteToRecycleBin(const TPath& path);
void DeleteFilesInDir(const std::string& mask, const TPath& folder, bool recurse);

// isFile true: a file with its size; false: a sub-folder (size 0).
using TFileFoundCallback =
    std::function<void(bool isFile, const TPath& path, int64_t size, void* userData)>;
// Throws std::invalid_argument when mask (not a wildcard) is no valid expression.
void FindFilesMatching(const TFileFoundCallback& callback, const TPath& folder, void* userData,
                       const std::string& mask, bool recurse, bool maskIsWildcard);

// The 8-bit text that shows the path (PathToAnsi), its folders cut at their
// "/" ("/.../B/file") until textWidth gives that text at most maxWidth.
std::string MinimizePathText(const TPath& path, const TTextWidthFunc& textWidth, int maxWidth);
// In the text a file name is made of (8-bit text from outside, such as an
// appliance's host), replaces each character that is not allowed in a file
// name ('"', '*', '\', ':', '<', '>', '?', '|') by replacement ('_' when
// replacement is NUL); true when anything was replaced.
bool SanitizeFilePath(std::string& text, char replacement);

// The first 1024 bytes of the file up to the first NUL; empty when the file is shorter.
// Throws std::runtime_error when the file cannot be read.
std::string ReadBackupHeader(const TPath& fileName);

// Inflates a zlib stream followed by 8 bytes of decimal length into dest. False when source
// does not exist or has no positive length; throws std::runtime_error when the stream is damaged
// or dest cannot be written.
bool ExtractLengthTaggedFile(const TPath& source, const TPath& dest);

// The lock a save of a shared file (the address book, a project) holds from
// reading the file's current content to the rename of the new one, so that
// two programs saving at once merge in turn: an exclusive lock on the file
// "<file>.lock" beside it (beside the file a symbolic link of that name leads
// to, FinalFilePath), which the holder removes when it lets go. Waits a
// moment for another holder; IsLocked is false when the lock could not be
// taken in that time (Error then says why, naming the lock file it tried). A thread that holds the lock
// already takes it again at once (a save that rewrites parts of the file).
class TFileSaveLock {
public:
    static constexpr int kWaitMs = 5000;
    explicit TFileSaveLock(const TPath& fileName, int waitMs = kWaitMs);
    ~TFileSaveLock();
    TFileSaveLock(const TFileSaveLock&) = delete;
    TFileSaveLock& operator=(const TFileSaveLock&) = delete;

    bool IsLocked() const { return locked_; }
    const std::string& Error() const { return error_; }
    static TPath LockFileName(const TPath& fileName) { return fileName.WithSuffix(".lock"); }

private:
    TPath lockName_;
    std::string error_;
    int descriptor_ = -1;   // of the outermost hold
    bool locked_ = false;
};

class EFLFileNotExists : public std::runtime_error {
public:
    explicit EFLFileNotExists(const std::string& shownName) : std::runtime_error(shownName) {}
};

// Keeps other lockers out of a file while it is worked on; reading it stays possible.
class TFileLock {
public:
    // Throws EFLFileNotExists when the file does not exist.
    TFileLock(const TPath& fileName, bool lockNow);
    ~TFileLock();
    TFileLock(const TFileLock&) = delete;
    TFileLock& operator=(const TFileLock&) = delete;

    bool Lock();
    void Unlock();
    bool IsLocked() const { return descriptor_ >= 0; }
    bool LockFailed() const { return lockFailed_; }
    bool CheckExists();
    void SetFileName(const TPath& name);
    const TPath& FileName() const { return fileName_; }

private:
    TPath fileName_;
    int descriptor_ = -1;   // holds the lock
    bool lockFailed_ = false;
};

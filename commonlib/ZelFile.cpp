/*
 * Holds the file-system helpers: path lookup, copying, permissions, temporary and data folders,
 * searching, reading tagged files and two kinds of file lock. Most functions turn a TPath into a
 * QString through Q and let Qt do the work, turning error text back for messages. Several come as
 * pairs, in which an inner function yields a reason text and an outer one reduces it to a bool or
 * extends it to a full message; an empty reason means success. Folder creation runs through
 * EnsureDirectory, so names that are not UTF-8 are refused there before anything is made. The
 * state kept here between calls is the per-thread count of save locks, which TFileSaveLock's
 * constructor raises and its destructor lowers.
 */
#include "commonlib/ZelFile.h"

#include "commonlib/AnsiText.h"
#include "commonlib/SystemErrorText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/MessageTable.h"
#include "commonlib/ZelVersion.h"
#include "platform/FileLock.h"
#include "platform/ModulePath.h"
#include "platform/SecureRandom.h"
#include "platform/UnnamedFile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <cstring>
#include <vector>
#include <zlib.h>

namespace {

QString Q(const TPath& path)
{
    return PathToQString(path);
}

// An empty folder becomes "/", and a folder that already ends in "/" is returned unchanged.
std::string WithTrailingSlash(std::string folder)
{
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    return folder;
}

[[noreturn]] void ThrowSystemError(const std::string& what)
{
    throw std::runtime_error(what + ": " + SystemErrorText(errno));
}

} // namespace

// Linux keeps /proc/self/exe as a link to the running executable; the canonical path follows it,
// whatever name or relative path the program was started with.
TPath GetProgramFileName()
{
    return QStringToPath(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath());
}

TPath GetModuleFileName(const void* address)
{
    return platform::modulePath(address);
}

// Symbolic links are followed, and a folder gives false even though it exists.
bool SafeFileExists(const TPath& fileName)
{
    return !fileName.empty() && QFileInfo(Q(fileName)).isFile();
}

// A relative name is completed from the current directory. Links in it are not resolved and the
// file need not exist, so a destination still to be created can be passed.
TPath AbsoluteFilePath(const TPath& fileName)
{
    return QStringToPath(QFileInfo(Q(fileName)).absoluteFilePath());
}

bool CopyFileChecked(const TPath& source, const TPath& dest)
{
    std::string reason;
    return CopyFileChecked(source, dest, reason);
}

// The source is opened before the new file is set up, so a source that cannot be read leaves dest
// untouched. On every false return reason holds a text; on success it is not changed. The whole
// source is held in memory during the copy.
bool CopyFileChecked(const TPath& source, const TPath& dest, std::string& reason)
{
    QFile in(Q(source));
    if (!in.open(QIODevice::ReadOnly)) {
        reason = QStringToAnsi(in.errorString());
        return false;
    }
    // The copy has no name until it is whole: a program killed while copying
    // leaves nothing beside dest. It takes the place of a link of its name.
    platform::UnnamedFile out(AbsoluteFilePath(dest),
                              platform::LinkAtTarget::Replaced);
    // The size is taken before reading, so a read that ends early, or a source whose length
    // changes meanwhile, shows up as a mismatch instead of passing as a whole copy.
    const qint64 size = in.size();
    // When the output could not be opened nothing is read, and the size check below is skipped, so
    // that the output's own error is reported and not a false "0 bytes could be read".
    const QByteArray bytes = out.isOpen() ? in.readAll() : QByteArray();
    if (out.isOpen() && bytes.size() != size) {
        reason = "only " + std::to_string(bytes.size()) + " of its " + std::to_string(size) + " bytes could be read";
        return false;
    }
    // The order matters: replace() puts the new file under the name dest only after the write has
    // succeeded. An error number of 0 means there is no system text to show, hence the fixed
    // wording.
    if (!out.isOpen() || !out.write(std::string_view(bytes.constData(), size_t(bytes.size()))) || !out.replace()) {
        reason = out.error() != 0 ? SystemErrorText(out.error()) : "no new file can be named beside it";
        return false;
    }
    return true;
}

TPath FinalFilePath(const TPath& fileName)
{
    return platform::finalPath(fileName);
}

namespace {

// Why an existing file cannot be written (the system's text); empty when it can.
std::string ReadOnlyReason(const TPath& fileName)
{
    const QFileInfo info(Q(fileName));
    // A file that does not exist yet is not read-only, so a caller may go on to create it.
    if (!info.exists())
        return {};
    // errno is read straight after access(), before another call can overwrite it.
    if (::access(fileName.c_str(), W_OK) != 0)
        return SystemErrorText(errno);
    // For a user such as root access() succeeds whatever the mode, so the owner's write bit is
    // tested as well. A file with mode 0444 therefore counts as read-only for root too.
    if (!info.permission(QFileDevice::WriteOwner))   // refused also where rights stop nobody
        return SystemErrorText(EACCES);
    return {};
}

} // namespace

bool IsReadOnlyFile(const TPath& fileName)
{
    return !ReadOnlyReason(fileName).empty();
}

std::string ReadOnlyFileRefusal(const TPath& fileName)
{
    const std::string reason = ReadOnlyReason(fileName);
    return reason.empty() ? reason
                          : GlobalTranslationContainer().GetMessageFmt(1881, {PathToAnsi(fileName)}) + ": " + reason;
}

// A missing file counts as not locked, while one that exists but cannot be read gives false, the
// same answer as for a locked one.
bool IsFileNotLocked(const TPath& fileName)
{
    const QFileInfo file(Q(fileName));
    if (!file.exists())
        return true;
    return file.isReadable() && !platform::fileLocked(QFile::encodeName(file.filePath()).constData());
}

namespace {

// Why the suite cannot use the file or folder (what: "file", "folder"): its name is no UTF-8.
std::string UnusableNameReason(const char* what, const TPath& name)
{
    return IsUtf8Path(name) ? std::string()
                            : std::string("The ") + what + " " + PathToAnsi(name) + " cannot be used: its name is not valid UTF-8";
}

} // namespace

std::string UnusableFolderReason(const TPath& folder)
{
    return UnusableNameReason("folder", folder);
}

std::string UnusableFileReason(const TPath& file)
{
    return UnusableNameReason("file", file);
}

// Stops at the first variable whose folder name is not valid UTF-8 and appends the variable's
// name, such as "(HOME)", so the user knows which setting to change. Variables that are not set
// are skipped.
std::string UnusableUserFoldersReason()
{
    for (const char* variable : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        if (const char* folder = std::getenv(variable))
            if (std::string reason = UnusableFolderReason(folder); !reason.empty())
                return reason + " (" + variable + ")";
    return {};
}

// An empty result means the program may start; otherwise the text is complete and ready to show.
std::string CommandLineFileStartRefusal(const TPath& file, const std::string& program)
{
    const std::string reason = UnusableFileReason(file);
    return reason.empty() ? reason : reason + "\n\nRename that file in UTF-8, then start " + program + " again.";
}

std::string UserFoldersStartRefusal(const std::string& program)
{
    const std::string reason = UnusableUserFoldersReason();
    return reason.empty() ? reason
                          : reason + "\n\nRename that folder in UTF-8, or point HOME and the XDG folders at folders "
                                     "named in UTF-8, then start " + program + " again.";
}

bool EnsureDirectory(const TPath& folder)
{
    std::string reason;
    return EnsureDirectory(folder, reason);
}

// Creates missing parent folders too, and a folder that already exists is a success. On failure
// reason says why.
bool EnsureDirectory(const TPath& folder, std::string& reason)
{
    if (folder.empty()) {
        reason = "No folder was named";
        return false;
    }
    // The assignment also clears whatever text the caller passed in, so reason is empty after a
    // success.
    if (reason = UnusableFolderReason(folder); !reason.empty())
        return false;
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(folder.Bytes()), error);
    // Catches a path that exists but is something other than a folder. The last "!error" keeps an
    // error from is_directory itself from being replaced by the less exact not_a_directory.
    if (!error && !std::filesystem::is_directory(std::filesystem::path(folder.Bytes()), error) && !error)
        error = std::make_error_code(std::errc::not_a_directory);
    if (error)
        reason = "The folder " + PathToAnsi(folder) + " cannot be created: " + SystemErrorText(error.value());
    return !error;
}

// A missing file is created empty, with read and write for the owner only, so it is at no moment
// open to others. NewOnly makes this fail if another program creates the file in between. An
// existing file keeps its content and its owner rights.
bool MakeOwnerOnly(const TPath& fileName)
{
    QFile file(Q(fileName));
    if (!file.exists())
        return file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                                            QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    const QFileDevice::Permissions permissions = file.permissions();
    // Only the group and other bits are taken away: 0644 becomes 0600 and 0750 becomes 0700. A
    // file that grants others nothing is left alone and counts as success.
    return !(permissions & others) || file.setPermissions(permissions & ~others);
}

// Sets mode 0700 on a folder that existed before as well, replacing whatever rights it had.
bool EnsureOwnerOnlyDirectory(const TPath& folder)
{
    return EnsureDirectory(folder) &&
           QFile::setPermissions(Q(folder), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// "txt" becomes ".txt"; ".txt" and an empty extension stay as they are.
std::string NormalizeExtension(const std::string& ext)
{
    if (!ext.empty() && ext[0] != '.')
        return "." + ext;
    return ext;
}

// The returned file already exists, empty and readable only by its owner, which is what reserves
// the name; the caller has to remove it when done. Throws when no file can be made.
TPath MakeUniqueFileName(const TPath& folder, const std::string& prefix, const std::string& ext)
{
    const std::string base = WithTrailingSlash(folder.Bytes()) + prefix;
    for (int attempt = 0; attempt < 100; ++attempt) {
        uint32_t number = 0;
        if (!platform::secureRandomBytes(&number, sizeof number))
            throw std::runtime_error("No random source for a temporary file name");
        // The remainder is at most 7FFFFFFE, so it fills exactly eight hexadecimal digits, and
        // digits has room for them and the closing zero.
        number %= 0x7FFFFFFFu;
        char digits[9];
        std::snprintf(digits, sizeof digits, "%08X", number);
        const TPath name(base + digits + NormalizeExtension(ext));
        QFile file(Q(name));
        // NewOnly creates the file or fails when it exists: nobody else gets this name.
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
            return name;
        // Only a name already taken is worth another number. Any other failure, such as a folder
        // without write permission, would repeat on each attempt, so it is reported at once.
        if (file.exists())
            continue;
        throw std::runtime_error("Cannot create " + PathToAnsi(name) + ": " + QStringToAnsi(file.errorString()));
    }
    throw std::runtime_error("Cannot create a unique file in " + PathToAnsi(folder));
}

TPath GetUniqueTempFileName(const std::string& prefix, const std::string& ext)
{
    return MakeUniqueFileName(GetTempDirectory(), prefix, ext);
}

// Takes the first candidate that exists or can be created, beginning with the folder Qt reports,
// which follows TMPDIR.
TPath GetTempDirectory()
{
    const TPath candidates[] = {QStringToPath(QDir::tempPath()), "/tmp", "/var/tmp"};
    for (const TPath& candidate : candidates) {
        if (EnsureDirectory(candidate))
            return candidate / "";
    }
    ThrowSystemError("No temporary folder");
}

namespace {

// Throws std::runtime_error, with the reason, when the user's data folder is unknown or cannot be made.
TPath SpecialFolderPath(TSpecialFolder specialFolder)
{
    // The shared folder is used only if it is already there and writable; it is not created here.
    // Otherwise the common data goes to the user's own folder, so callers must not assume that
    // other users see it.
    if (specialFolder == TSpecialFolder::CommonAppData) {
        const QFileInfo common(QStringLiteral("/var/lib/tavrik"));
        if (common.isDir() && common.isWritable())
            return QStringToPath(common.filePath());
    }
    const TPath user = QStringToPath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    if (user.empty())
        throw std::runtime_error("No folder for the user's data is known");
    if (std::string reason; !EnsureDirectory(user, reason))
        throw std::runtime_error(reason);
    return user;
}

} // namespace

std::string DataFolderVersion(const TPath& programFile)
{
    const std::string version = GetFileVersionStr(programFile, 3, '.');
    if (version.empty())
        throw std::runtime_error("No version record in " + PathToAnsi(programFile) + ": its data folder cannot be named");
    return version;
}

// Builds and creates <special>/Tavrik/Helm/<version>/<name>, so each program version has its own
// folder. An empty name stands for the program's file name without its last extension. Throws when
// the name is refused, the version is unknown or the folder cannot be made.
TPath GetDataFolder(TSpecialFolder specialFolder, const TPath& name, bool inLibrary)
{
    // The name has to stay a single folder below the version folder. The test for ".." looks
    // anywhere in the name, so "a..b" is refused as well.
    if (name.Bytes().find_first_of("/\\") != std::string::npos || name.Bytes().find("..") != std::string::npos)
        throw std::runtime_error("The data folder name \"" + PathToAnsi(name) + "\" may not hold \"/\", \"\\\" or \"..\"");
    const TPath special = SpecialFolderPath(specialFolder);
    const TPath program = GetProgramFileName();
    const TPath folderName = name.empty() ? QStringToPath(QFileInfo(Q(program)).completeBaseName()) : name;
    const TPath folder = special / "Tavrik/Helm" / DataFolderVersion(program) / folderName / "";
    if (std::string reason; !EnsureDirectory(folder, reason))
        throw std::runtime_error(reason);
    // Recorded only once the folder exists, so the configuration is not given a path that could
    // not be made.
    TTavrikConfiguration().SetAppPathTrace(PathToAnsi(folderName), folder, inLibrary);
    return folder;
}

TPath GetUserAppDataPath(const TPath& name, bool inLibrary)
{
    return GetDataFolder(TSpecialFolder::UserAppData, name, inLibrary);
}

TPath GetCommonAppDataPath(const TPath& name, bool inLibrary)
{
    return GetDataFolder(TSpecialFolder::CommonAppData, name, inLibrary);
}

bool DeleteFileForced(const TPath& fileName)
{
    // Removing a file needs no write right on the file itself here: read-only files go as well.
    return QFile::remove(Q(fileName));
}

bool DeleteToRecycleBin(const TPath& path)
{
    return QFile::moveToTrash(Q(path));
}

// The mask is a Qt wildcard such as "*.tmp", not the expression that FindFilesMatching builds.
// Hidden files are included and folders stay, even when emptied. A file that cannot be removed is
// passed over without notice.
void DeleteFilesInDir(const std::string& mask, const TPath& folder, bool recurse)
{
    QDirIterator it(Q(folder), QStringList{Q(mask)}, QDir::Files | QDir::Hidden | QDir::System,
                    recurse ? QDirIterator::Subdirectories : QDirIterator::NoIteratorFlags);
    while (it.hasNext())
        DeleteFileForced(QStringToPath(it.next()));
}

namespace {

// The mask as the expression the names are searched with.
QString MaskExpression(std::string mask, bool maskIsWildcard)
{
    // Without maskIsWildcard the caller's mask is already a regular expression and is used
    // unchanged.
    if (!maskIsWildcard)
        return Q(mask);
    std::string escaped;
    for (char c : mask) {
        // Only the dot is escaped; other characters keep their meaning in a regular expression. In
        // "*.log", which becomes "(?i)\w*\.log$", the star repeats the "\w" put before it, so
        // "App.LOG" matches.
        if (c == '.')
            escaped += '\\';
        escaped += c;
    }
    if (escaped.empty())
        return QStringLiteral("^\\w");
    // A mask that anchors itself at the start gets no "\w" in front, since nothing could match
    // before the "^".
    if (escaped[0] == '^')
        return "(?i)" + Q(escaped) + "$";
    return "(?i)\\w" + Q(escaped) + "$";
}

// Reports the files of a folder in name order, then each subfolder followed by its own content.
// The callback's first argument is true for a file and false for a folder, whose size is given as
// 0. The expression is tested against the bare file name and does not filter folders. The starting
// folder itself is not reported.
void ScanFolder(const TFileFoundCallback& callback, const QString& folder, const QRegularExpression* expression,
                bool recurse, void* userData)
{
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                   QDir::Name);
    // Subfolders are collected first, so that all files of this level are reported before the scan
    // goes deeper.
    std::vector<QString> subFolders;
    for (const QFileInfo& entry : entries) {
        if (entry.isDir()) {
            if (recurse && !entry.isSymLink())   // a linked folder could lead back up
                subFolders.push_back(entry.filePath());
            continue;
        }
        if (!expression || expression->match(entry.fileName()).hasMatch())
            callback(true, QStringToPath(entry.filePath()), entry.size(), userData);
    }
    for (const QString& sub : subFolders) {
        callback(false, QStringToPath(sub), 0, userData);
        ScanFolder(callback, sub, expression, recurse, userData);
    }
}

} // namespace

// An empty callback or a folder that does not exist ends the call quietly, before the mask is
// looked at; an invalid mask throws only after that.
void FindFilesMatching(const TFileFoundCallback& callback, const TPath& folder, void* userData,
                       const std::string& mask, bool recurse, bool maskIsWildcard)
{
    if (!callback || !QFileInfo(Q(folder)).isDir())
        return;
    const QString pattern = MaskExpression(mask, maskIsWildcard);
    // Only a mask passed with maskIsWildcard false can still read "*.*" here. As an expression it
    // would be invalid, because its leading star has nothing to repeat.
    if (pattern == QLatin1String("*.*")) {   // every file, without an expression
        ScanFolder(callback, Q(folder), nullptr, recurse, userData);
        return;
    }
    const QRegularExpression expression(pattern);
    if (!expression.isValid())
        throw std::invalid_argument("Invalid file mask " + mask + ": " + QStringToAnsi(expression.errorString()));
    ScanFolder(callback, Q(folder), &expression, recurse, userData);
}

namespace {

// One step of shortening a folder part: "/A/B/" becomes "/.../B/".
std::string ShortenPathStep(std::string folder)
{
    if (folder == "/")
        return std::string();
    const bool leadingSlash = !folder.empty() && folder[0] == '/';
    if (leadingSlash)
        folder.erase(0, 1);
    // Drops the mark of an earlier step, so the next real folder is the one removed: "/.../B/C/"
    // becomes "/.../C/" and not "/.../B/C/" again.
    if (folder.rfind(".../", 0) == 0)
        folder.erase(0, 4);
    const size_t slash = folder.find('/');
    folder = slash == std::string::npos ? std::string() : ".../" + folder.substr(slash + 1);
    return leadingSlash ? "/" + folder : folder;
}

} // namespace

// Shortens from the root side and keeps the file name whole. "/A/B/x.txt" is tried as
// "/.../B/x.txt", "/.../x.txt", ".../x.txt" and last "x.txt", until textWidth gives no more than
// maxWidth. The bare file name is returned even if it is still too wide.
std::string MinimizePathText(const TPath& path, const TTextWidthFunc& textWidth, int maxWidth)
{
    // A "/" is never part of a letter's bytes: the path is cut on its own bytes.
    const std::string& bytes = path.Bytes();
    const size_t lastSlash = bytes.rfind('/');
    std::string folder = lastSlash == std::string::npos ? std::string() : bytes.substr(0, lastSlash + 1);
    const std::string fileName = lastSlash == std::string::npos ? bytes : bytes.substr(lastSlash + 1);
    std::string shown = PathToAnsi(path);
    while (!folder.empty() && textWidth(shown) > maxWidth) {
        // ShortenPathStep would turn "/.../" into "/", and the result would look like a file in
        // the root folder.
        if (folder == "/.../")
            folder = ".../";
        else
            folder = ShortenPathStep(folder);
        shown = PathToAnsi(TPath(folder + fileName));
    }
    return shown;
}

// Replaces in place and returns whether anything changed: "a:b*c" becomes "a_b_c". "/" is not in
// the list, so the folder parts of a path survive, while a backslash is replaced.
bool SanitizeFilePath(std::string& text, char replacement)
{
    static const char invalid[] = "\"*\\:<>?|";
    if (replacement == '\0')
        replacement = '_';
    bool changed = false;
    for (char& c : text) {
        // strchr also finds the zero that ends the list, so a zero character in the text has to be
        // excluded first.
        if (c != '\0' && std::strchr(invalid, c)) {
            c = replacement;
            changed = true;
        }
    }
    return changed;
}

// A file shorter than 1024 bytes has no full header and gives an empty text, while one that cannot
// be opened throws.
std::string ReadBackupHeader(const TPath& fileName)
{
    QFile file(Q(fileName));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("Cannot open " + PathToAnsi(fileName) + ": " + QStringToAnsi(file.errorString()));
    const QByteArray head = file.read(1024);
    if (head.size() < 1024)
        return std::string();
    // The text ends at the first zero byte; without one all 1024 bytes are returned.
    const qsizetype end = head.indexOf('\0');
    return std::string(head.constData(), size_t(end < 0 ? head.size() : end));
}

namespace {

// The decompressed length in the last 8 bytes, or 0 when they are no positive number.
int64_t LengthTag(QFile& file)
{
    if (file.size() < 8 || !file.seek(file.size() - 8))
        return 0;
    // Blanks around the number are padding: "   12345" gives 12345. With at most eight digits the
    // value cannot pass 99999999, so the sum below does not overflow.
    const QByteArray tag = file.read(8).trimmed();
    if (tag.isEmpty())
        return 0;
    int64_t value = 0;
    for (char c : tag) {
        if (c < '0' || c > '9')
            return 0;
        value = value * 10 + (c - '0');
    }
    return value;
}

} // namespace

// False means that source is missing, cannot be opened or carries no length, and dest is then
// untouched. Once a length is found, failures throw instead. The data is a zlib stream from the
// start of the file.
bool ExtractLengthTaggedFile(const TPath& source, const TPath& dest)
{
    QFile in(Q(source));
    if (!in.exists() || !in.open(QIODevice::ReadOnly))
        return false;
    const int64_t length = LengthTag(in);
    if (length <= 0)
        return false;
    // The old dest goes before decompression starts. After an exception there is no dest at all,
    // since QSaveFile discards what was not committed.
    QFile::remove(Q(dest));
    QSaveFile out(Q(dest));
    if (!out.open(QIODevice::WriteOnly))
        throw std::runtime_error("Cannot create " + PathToAnsi(dest) + ": " + QStringToAnsi(out.errorString()));
    // LengthTag left the position at the end of the file.
    in.seek(0);

    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        throw std::runtime_error("Cannot start decompression");
    // Releases zlib's memory on every way out, including the exceptions thrown below.
    std::unique_ptr<z_stream, int (*)(z_stream*)> guard(&stream, inflateEnd);
    std::vector<unsigned char> input(65536), output(65536);
    int64_t remaining = length;
    int status = Z_OK;
    while (remaining > 0) {
        if (stream.avail_in == 0) {
            const qint64 n = in.read(reinterpret_cast<char*>(input.data()), qint64(input.size()));
            if (n <= 0)
                break;
            stream.next_in = input.data();
            stream.avail_in = uInt(n);
        }
        stream.next_out = output.data();
        // The output is capped at what is still expected, so no more than the stated length is
        // written. With a length of 100000 and full buffers, the calls yield 65536 and then 34464
        // bytes.
        stream.avail_out = uInt(std::min<int64_t>(remaining, int64_t(output.size())));
        status = inflate(&stream, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END)
            break;
        const size_t produced = size_t(stream.next_out - output.data());
        if (out.write(reinterpret_cast<const char*>(output.data()), qint64(produced)) != qint64(produced))
            throw std::runtime_error("Cannot write " + PathToAnsi(dest) + ": " + QStringToAnsi(out.errorString()));
        remaining -= int64_t(produced);
        if (status == Z_STREAM_END)
            break;
    }
    // Reached with bytes missing when the input ran out, inflate reported an error or the stream
    // ended early. Throwing before commit() keeps the partial output from becoming dest.
    if (remaining > 0)
        throw std::runtime_error("Damaged compressed file " + PathToAnsi(source));
    if (!out.commit())
        throw std::runtime_error("Cannot write " + PathToAnsi(dest) + ": " + QStringToAnsi(out.errorString()));
    return true;
}

// A missing file throws, but a lock that is refused does not: with lockNow the caller has to check
// afterwards whether the lock is held. The message uses the parameter because CheckExists has
// cleared fileName_ by then.
TFileLock::TFileLock(const TPath& fileName, bool lockNow) : fileName_(fileName)
{
    if (!CheckExists())
        throw EFLFileNotExists(PathToAnsi(fileName));
    if (lockNow)
        Lock();
}

TFileLock::~TFileLock()
{
    Unlock();
}

bool TFileLock::Lock()
{
    if (IsLocked())
        return true;
    // Advisory: other lockers are kept out, plain readers are not.
    const platform::FileLockResult lock
        = platform::lockFile(QFile::encodeName(Q(fileName_)).constData(), platform::LockOpen::ExistingOnly);
    // A refused attempt is remembered, so it can be told apart from a lock that was never tried.
    lockFailed_ = !lock.locked();
    descriptor_ = lock.descriptor;
    return lock.locked();
}

void TFileLock::Unlock()
{
    platform::unlockFile(descriptor_);
    // Forgetting the descriptor matters because the system reuses its number: a second Unlock,
    // such as the destructor's, must not release some other file.
    descriptor_ = -1;
}

// Has a side effect: if the file is gone the stored name is cleared, and the answer stays false
// until SetFileName gives a new one.
bool TFileLock::CheckExists()
{
    if (!SafeFileExists(fileName_))
        fileName_ = TPath();
    return !fileName_.empty();
}

// A held lock moves to the new file. The old one is released first, so for a moment neither is
// locked, and the new lock may be refused.
void TFileLock::SetFileName(const TPath& name)
{
    if (!IsLocked()) {
        fileName_ = name;
        return;
    }
    Unlock();
    fileName_ = name;
    Lock();
}

namespace {

// The save locks this thread holds, by lock file, and how often.
thread_local std::map<TPath, int> heldSaveLocks;

} // namespace

// Does not throw when the lock cannot be had: locked_ then stays unset and error_ holds the text
// to show.
TFileSaveLock::TFileSaveLock(const TPath& fileName, int waitMs)
    // Beside the file a symbolic link leads to, where the save writes.
    : lockName_(LockFileName(platform::finalPath(AbsoluteFilePath(fileName))))
{
    // A nested lock only raises the count and opens nothing. The descriptor belongs to the
    // outermost object, so nested ones must end before it, as scopes do.
    if (const auto held = heldSaveLocks.find(lockName_); held != heldSaveLocks.end()) {
        ++held->second;
        locked_ = true;
        return;
    }
    // The steady clock keeps the wait right when the system time is changed.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    for (;;) {
        const platform::FileLockResult lock = platform::lockFile(lockName_.c_str());
        // The messages name the lock file tried, beside the file a link leads to.
        const std::string shown = PathToAnsi(lockName_);
        if (lock.outcome == platform::FileLockResult::CannotOpen) {
            error_ = "Cannot open the lock file " + shown + ": " + SystemErrorText(lock.error);
            return;
        }
        if (lock.outcome == platform::FileLockResult::CannotLock) {
            error_ = "Cannot lock " + shown + ": " + SystemErrorText(lock.error);
            return;
        }
        if (lock.locked()) {
            // The holder before removes the file when it lets go: a lock on a file that no longer has
            // this name keeps nobody out, so the lock is taken again on the file of that name.
            struct stat held {}, named {};
            if (::fstat(lock.descriptor, &held) == 0 && ::stat(lockName_.c_str(), &named) == 0
                && held.st_dev == named.st_dev && held.st_ino == named.st_ino) {
                descriptor_ = lock.descriptor;
                locked_ = true;
                heldSaveLocks[lockName_] = 1;
                return;
            }
            platform::unlockFile(lock.descriptor);
            continue;
        }
        // Checked only after an attempt, so even a waitMs of 0 tries the lock once.
        if (std::chrono::steady_clock::now() >= deadline) {
            error_ = "Another program is saving " + PathToAnsi(fileName) + " (" + shown
                     + " stays locked); nothing was written. Try again in a moment.";
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// With two nested locks the count goes from 2 to 1 and the file stays locked; the second
// destructor brings it to 0 and releases it. An object that never got the lock changes nothing.
TFileSaveLock::~TFileSaveLock()
{
    if (!locked_)
        return;
    const auto held = heldSaveLocks.find(lockName_);
    if (held != heldSaveLocks.end() && --held->second > 0)
        return;
    heldSaveLocks.erase(lockName_);
    ::unlink(lockName_.c_str());   // while held: a waiter then takes the lock on a new file
    platform::unlockFile(descriptor_);
}

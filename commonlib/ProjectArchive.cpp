/*
 * Holds a zip project in memory as a list of named byte blocks, which callers look up, replace or
 * drop before the whole list is written out as a new zip. Nothing is changed inside an existing
 * file. The XML document passes through a file on disk both ways: its entry is extracted into a
 * folder for the XML filler to load, and a save has the filler write that file, whose bytes then
 * go back into the list. The filler therefore needs its file name before its bytes can be asked
 * for.
 */
#include "commonlib/ProjectArchive.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/ReadFileBytes.h"
#include "commonlib/SystemErrorText.h"
#include "commonlib/ZelString.h"
#include "commonlib/ZelXML.h"
#include "platform/UnnamedFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <minizip/unzip.h>
#include <minizip/zip.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <stdexcept>

namespace {

// A project entry larger than this is refused rather than read into memory.
constexpr uLong kMaxEntrySize = 512u * 1024u * 1024u;
// The general purpose flag of an entry whose name (and comment) is UTF-8.
constexpr uLong kUtf8NameFlag = 1u << 11;

// Lets a unique_ptr close the zip on every return path; unzClose also closes an entry still open
// for reading.
struct UnzCloser {
    void operator()(void* zip) const { unzClose(zip); }
};

// The entry's path with "/" between its folders, or none when it would lead
// out of a folder it is unpacked into (absolute, a drive, a ".." step).
QString SafeEntryPath(const std::string& name)
{
    // No slash is required after the colon, so a drive-relative name such as "C:book.xml" is
    // refused too.
    static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:"));
    const QString path = QString::fromStdString(name).replace(QLatin1Char('\\'), QLatin1Char('/')).trimmed();
    if (path.isEmpty() || path.startsWith(QLatin1Char('/')) || drive.match(path).hasMatch())
        return QString();
    // Only a whole ".." step is refused: "a/../b" fails, while "a..b/c" passes.
    const QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (parts.isEmpty() || parts.contains(QStringLiteral("..")))
        return QString();
    return QDir::cleanPath(parts.join(QLatin1Char('/')));
}

bool EndsWithText(const std::string& name, const std::string& extension)
{
    // The length test must come first: with a name shorter than the extension the unsigned
    // subtraction would wrap and substr would throw.
    return name.size() >= extension.size()
           && SameText(std::string_view(name).substr(name.size() - extension.size()), extension);
}

} // namespace

// The old entries go first and the new ones are collected apart, so a failed read leaves the list
// empty, never half filled.
bool TProjectArchive::Read(const TPath& fileName)
{
    Entries.clear();
    std::unique_ptr<void, UnzCloser> zip(unzOpen64(fileName.c_str()));
    if (!zip)
        return false;
    std::vector<TArchiveEntry> read;
    for (int result = unzGoToFirstFile(zip.get()); result == UNZ_OK; result = unzGoToNextFile(zip.get())) {
        unz_file_info64 info{};
        char name[1024] = {};
        // The size passed is one less than the buffer, so the last zero byte ends even a name that
        // fills it; a longer name is cut at 1023 bytes.
        if (unzGetCurrentFileInfo64(zip.get(), &info, name, sizeof name - 1, nullptr, 0, nullptr, 0) != UNZ_OK
            || info.uncompressed_size > kMaxEntrySize || unzOpenCurrentFile(zip.get()) != UNZ_OK)
            return false;
        // Names are kept as UTF-8 in the list: a flagged name is taken as it is, any other is
        // converted from the ANSI code page.
        TArchiveEntry entry{(info.flag & kUtf8NameFlag) != 0 ? std::string(name) : AnsiToQString(name).toStdString(),
                            QByteArray()};
        entry.Data.resize(static_cast<qsizetype>(info.uncompressed_size));
        const int got = entry.Data.isEmpty()
                            ? 0
                            : unzReadCurrentFile(zip.get(), entry.Data.data(), static_cast<unsigned>(entry.Data.size()));
        const int closed = unzCloseCurrentFile(zip.get());   // checks the CRC
        // A read error gives a negative count, which differs from the size as a short read does.
        if (got != entry.Data.size() || closed != UNZ_OK)
            return false;
        read.push_back(std::move(entry));
    }
    Entries = std::move(read);
    return true;
}

// Names are compared after normalising, so "a\b.xml" and "a/./b.xml" count as duplicates:
// unpacked, the second would overwrite the first.
bool TProjectArchive::NamesAreSafe() const
{
    QSet<QString> paths;
    for (const TArchiveEntry& entry : Entries) {
        const QString path = SafeEntryPath(entry.Name);
        if (path.isEmpty() || paths.contains(path))
            return false;
        paths.insert(path);
    }
    return true;
}

// The first match in archive order wins. The pointer leads into Entries, so adding, removing or
// reading entries can invalidate it.
TArchiveEntry* TProjectArchive::FindByExtension(const std::string& extension)
{
    for (TArchiveEntry& entry : Entries)
        if (EndsWithText(entry.Name, extension))
            return &entry;
    return nullptr;
}

void TProjectArchive::Put(const std::string& name, const QByteArray& data)
{
    for (TArchiveEntry& entry : Entries)
        if (SameText(entry.Name, name)) {
            // The entry keeps its place in the archive but takes the name as now given.
            entry = {name, data};
            return;
        }
    Entries.push_back({name, data});
}

void TProjectArchive::RemoveByExtension(const std::string& extension)
{
    std::erase_if(Entries, [&extension](const TArchiveEntry& entry) { return EndsWithText(entry.Name, extension); });
}

bool TProjectArchive::WriteEntry(void* zip, const TArchiveEntry& entry)
{
    zip_fileinfo info{};
    const QDateTime now = QDateTime::currentDateTime();
    // The zip library counts months from 0 and Qt from 1, so March goes in as 2.
    info.tmz_date = {static_cast<uInt>(now.time().second()), static_cast<uInt>(now.time().minute()),
                     static_cast<uInt>(now.time().hour()),   static_cast<uInt>(now.date().day()),
                     static_cast<uInt>(now.date().month() - 1), static_cast<uInt>(now.date().year())};
    // Plain ASCII reads the same in either encoding, so only other names need the flag by which
    // Read picks the decoding.
    const bool ascii = std::all_of(entry.Name.begin(), entry.Name.end(), [](char c) { return (c & 0x80) == 0; });
    if (zipOpenNewFileInZip4_64(zip, entry.Name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                Z_BEST_COMPRESSION, 0, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0, 0,
                                ascii ? 0 : kUtf8NameFlag, 0)
        != ZIP_OK)
        return false;
    const bool written = entry.Data.isEmpty()
                         || zipWriteInFileInZip(zip, entry.Data.constData(), static_cast<unsigned>(entry.Data.size()))
                                == ZIP_OK;
    // The close stands first so that the entry is closed even when writing its data failed.
    return zipCloseFileInZip(zip) == ZIP_OK && written;
}

void TProjectArchive::Write(const TPath& fileName, const TEntryWriter& writer) const
{
    // The archive takes the file's place only once it is whole, the user's
    // alone whatever the former file's rights were (a project and a book hold
    // passwords): a program killed while writing leaves the former file.
    const QString target = PathToQString(fileName);
    platform::UnnamedFile partial(QStringToPath(QFileInfo(target).absoluteFilePath()));
    errno = 0;
    zipFile zip = partial.isOpen() ? zipOpen64(partial.path().c_str(), APPEND_STATUS_CREATE) : nullptr;
    if (!zip)
        throw std::runtime_error("Cannot create the new content of " + PathToAnsi(fileName) + ": "
                                 + SystemErrorText(partial.isOpen() ? errno : partial.error()));
    // The system's reason of the first write that failed (the disk full, the
    // file too large), told with the failure; 0 while none did.
    int failure = 0;
    // Clearing errno after each step ties a reason to the step that set it. A failure that sets no
    // errno leaves the message without a reason.
    const auto wrote = [&failure](bool written) {
        if (!written && failure == 0)
            failure = errno;
        errno = 0;
        return written;
    };
    bool ok = true;
    for (const TArchiveEntry& entry : Entries)
        if (!(ok = wrote(writer(zip, entry))))
            break;
    // zipClose writes the central directory, so it must precede the replacement; it stands left of
    // "&& ok" so that it also runs, and frees the handle, after a failed entry.
    ok = wrote(zipClose(zip, nullptr) == ZIP_OK) && ok;
    if (ok && !partial.replace()) {
        ok = false;
        failure = partial.error();
    }
    if (!ok)
        throw std::runtime_error("Cannot write " + PathToAnsi(fileName) + (failure != 0 ? ": " + SystemErrorText(failure) : std::string()));
}

// Opening only locates and reads the zip's directory, so true says nothing about whether the
// entries' data can be read.
bool IsProjectArchive(const TPath& fileName)
{
    std::unique_ptr<void, UnzCloser> zip(unzOpen64(fileName.c_str()));
    return zip != nullptr;
}

void ExtractEntryTo(const TArchiveEntry& entry, const TPath& path)
{
    QFile file(PathToQString(path));
    if (!file.open(QIODevice::WriteOnly) || file.write(entry.Data) != entry.Data.size())
        throw std::runtime_error("Cannot write " + PathToAnsi(path) + ": " + QStringToAnsi(file.errorString()));
}

int32_t ReadProjectDocument(const TArchiveEntry& entry, const std::string& password, TZelXmlFiller& xml,
                            const TPath& folder)
{
    // Only the last part of the entry's name is used, so the document lands directly in the folder
    // whatever path the archive gives it.
    const TPath path
        = QStringToPath(QDir(PathToQString(folder)).filePath(QFileInfo(QString::fromStdString(entry.Name)).fileName()));
    ExtractEntryTo(entry, path);
    xml.SetFilename(path);
    // Without a password, a document that fails to load but starts with the encryption mark is
    // reported as a bad password, not as corrupted.
    if (password.empty())
        return xml.Reload() ? psLoaded : entry.Data.startsWith("!ENCRYPT=") ? psBadPassword : psCorrupted;
    const int result = xml.LoadEncrypted(password);
    // Any result other than 0, -2 and -3 counts as a bad password.
    return result == 0 ? psLoaded : result == -3 ? psCorrupted : result == -2 ? psNotLoaded : psBadPassword;
}

// Saving overwrites the filler's own file, and an empty password means a plain document.
QByteArray XmlDocumentBytes(const TZelXmlFiller& xml, const std::string& password)
{
    if (password.empty())
        xml.Save();
    else
        xml.SaveEncrypted(password);
    std::string bytes, error;
    if (!ReadFileBytes(xml.Filename(), bytes, &error))
        throw std::runtime_error(error);
    return QByteArray::fromStdString(bytes);
}

/*
 * Reads and writes ZIP archives through minizip. Reading starts with openRead, which yields the
 * handle and the entry count; the callers then step from entry to entry and end with closeRead,
 * which keeps the first error met. Entry names become paths on disk through safeEntryPath, in
 * extraction as in creation. Creation fills an unnamed file and puts it in the archive's place as
 * its last step. File times travel as packed DOS values in local time, converted by one pair of
 * functions.
 */
#include "crosspgui/addressbook/ZipArchive.h"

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

#include <memory>

namespace {

constexpr int BufferSize = 16384;
constexpr int NameSize = 256;

// Closes the archive if a handle is dropped without closeRead; an emptied handle does not call it.
struct UnzipCloser {
    void operator()(void* archive) const { unzClose(archive); }
};
using UnzipHandle = std::unique_ptr<void, UnzipCloser>;

// Closes the archive and tells whether that worked; the handle is empty after.
int closeRead(UnzipHandle& archive, int error)
{
    // The release keeps the handle from closing the archive a second time. An earlier error wins
    // over a failed close: 11 stays 11, while 0 becomes ZipCannotCloseRead.
    const int closed = unzClose(archive.release());
    return error == 0 && closed != UNZ_OK ? ZipCannotCloseRead : error;
}

int currentEntryName(void* archive, QString& name, unz_file_info* info)
{
    // Zeroed, and offered to the reader one byte short, so the text ends in a zero even when the
    // name fills it: 255 bytes fit, 256 are refused.
    char buffer[NameSize] = {};
    // A longer name would be cut, and saved again under the cut name.
    if (unzGetCurrentFileInfo(archive, info, buffer, sizeof buffer - 1, nullptr, 0, nullptr, 0) != UNZ_OK
        || info->size_filename >= sizeof buffer)
        return ZipNoEntryInfo;
    name = QString::fromLatin1(buffer);
    return 0;
}

// Opens the archive and reads its global information.
int openRead(const QString& path, UnzipHandle& archive, unz_global_info& info)
{
    if (path.isEmpty())
        return ZipEmptyPath;
    archive.reset(unzOpen(QFile::encodeName(path).constData()));
    if (!archive)
        return ZipCannotOpen;
    // The archive is closed here already, so callers may return the error at once with an empty
    // handle.
    if (unzGetGlobalInfo(archive.get(), &info) != UNZ_OK)
        return closeRead(archive, ZipNoGlobalInfo);
    return 0;
}

bool isFolderEntry(const QString& name)
{
    return name.endsWith(QLatin1Char('/')) || name.endsWith(QLatin1Char('\\'));
}

// Extracts the entry the reader stands on and leaves the reader there; moving on is the caller's
// part. The callers pass on ZipUnsafeName and turn other failures into ZipCannotExtract.
int extractCurrentZipEntry(void* archive, const QString& folder)
{
    unz_file_info info;
    QString name;
    if (int error = currentEntryName(archive, name, &info))
        return error;
    const QString relative = safeEntryPath(name);
    if (relative.isEmpty())
        return ZipUnsafeName;
    const QString target = QDir(folder).filePath(relative);
    if (isFolderEntry(name))
        return QDir().mkpath(target) ? 0 : -1;
    // An archive need not list a file's folder before the file, or at all, so the parents are made
    // for each file.
    if (!QDir().mkpath(QFileInfo(target).absolutePath()))
        return -1;
    int result = unzOpenCurrentFile(archive);
    if (result != UNZ_OK)
        return result;
    // Removing first replaces a link that stands at the target instead of writing through it.
    QFile::remove(target);
    QFile file(target);
    if (!file.open(QIODevice::WriteOnly)) {
        unzCloseCurrentFile(archive);
        return -1;
    }
    QByteArray buffer(BufferSize, Qt::Uninitialized);
    int read = 0;
    while ((read = unzReadCurrentFile(archive, buffer.data(), BufferSize)) > 0) {
        if (file.write(buffer.constData(), read) != read) {
            // A short write takes the same way out as a negative code from the reader.
            read = -1;
            break;
        }
    }
    file.close();
    if (read < 0) {
        unzCloseCurrentFile(archive);
        return read;
    }
    // Set after the close, as a later write would renew the time. The result is ignored: a file
    // with the wrong time still counts as extracted.
    setFileDosTime(target, quint32(info.dosDate));
    // The reader compares the checksum when a fully read entry is closed, so damaged data shows up
    // only in this result.
    return unzCloseCurrentFile(archive);
}

// Packs year since 1980, month and day above hour, minute and half seconds. 2024-03-05 14:30:20
// gives date 0x5865 and time 0x73CA, together 0x586573CA. An odd second is lost (21 comes back as
// 20), and a year before 1980 becomes the first moment of 1980.
quint32 toDosDateTime(const QDateTime& local)
{
    QDate date = local.date();
    QTime time = local.time();
    if (date.year() < 1980) {
        date = QDate(1980, 1, 1);
        time = QTime(0, 0);
    }
    const quint32 dosDate = quint32((date.year() - 1980) << 9 | date.month() << 5 | date.day());
    const quint32 dosTime = quint32(time.hour() << 11 | time.minute() << 5 | time.second() / 2);
    return dosDate << 16 | dosTime;
}

// Undoes the packing: 0x5865 >> 9 is 44, hence 2024. Month 0 or day 0, as in the value 0, gives an
// invalid date.
QDateTime fromDosDateTime(quint32 dosDateTime)
{
    const quint32 dosDate = dosDateTime >> 16;
    const quint32 dosTime = dosDateTime & 0xFFFF;
    const QDate date(int(dosDate >> 9) + 1980, int(dosDate >> 5 & 0x0F), int(dosDate & 0x1F));
    const QTime time(int(dosTime >> 11), int(dosTime >> 5 & 0x3F), int(dosTime & 0x1F) * 2);
    return QDateTime(date, time, Qt::LocalTime);
}

// Copies one source file into a new entry of the open archive.
int addEntry(void* archive, const QString& source, const QString& entryName, int level)
{
    zip_fileinfo info = {};
    quint32 dosDateTime = 0;
    fileDosTime(source, dosDateTime);
    info.dosDate = dosDateTime;
    // The negative window size asks for raw deflate data without a zlib header, as ZIP entries
    // need it. The name goes out as Latin-1, the way it was read, so its bytes come back
    // unchanged.
    if (zipOpenNewFileInZip3(archive, entryName.toLatin1().constData(), &info, nullptr, 0, nullptr, 0, nullptr,
            level != 0 ? Z_DEFLATED : 0, level, 0, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY, nullptr, 0)
        != ZIP_OK)
        return ZipCannotOpenEntry;
    if (isFolderEntry(entryName))
        return zipCloseFileInZip(archive) == ZIP_OK ? 0 : ZipCannotCloseEntry;
    QFile file(source);
    if (!file.open(QIODevice::ReadOnly)) {
        zipCloseFileInZip(archive);
        return ZipCannotOpenSource;
    }
    QByteArray buffer(BufferSize, Qt::Uninitialized);
    for (;;) {
        const qint64 read = file.read(buffer.data(), BufferSize);
        // A short piece is right only at the end of the file. 40000 bytes come as 16384, 16384 and
        // 7232, then 0 ends the loop; a short read before the end is an error.
        if (read < 0 || (read < BufferSize && !file.atEnd())) {
            zipCloseFileInZip(archive);
            return ZipCannotReadSource;
        }
        if (read == 0)
            break;
        if (zipWriteInFileInZip(archive, buffer.constData(), unsigned(read)) != ZIP_OK) {
            zipCloseFileInZip(archive);
            return ZipCannotWriteEntry;
        }
    }
    return zipCloseFileInZip(archive) == ZIP_OK ? 0 : ZipCannotCloseEntry;
}

} // namespace

QString safeEntryPath(const QString& name)
{
    static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:"));
    // Backslashes are turned before the tests, so that "\x" and "..\x" are refused like "/x" and
    // "../x". "sub\a.xml" becomes "sub/a.xml".
    const QString path = QString(name).replace(QLatin1Char('\\'), QLatin1Char('/')).trimmed();
    if (path.isEmpty() || path.startsWith(QLatin1Char('/')) || drive.match(path).hasMatch())
        return QString();
    const QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (parts.isEmpty() || parts.contains(QStringLiteral("..")))
        return QString();
    return QDir::cleanPath(parts.join(QLatin1Char('/')));
}

ZipListing listZip(const QString& archivePath)
{
    ZipListing listing;
    UnzipHandle archive;
    unz_global_info global;
    listing.error = openRead(archivePath, archive, global);
    for (uLong i = 0; listing.error == 0 && i < global.number_entry; ++i) {
        ZipEntryInfo entry;
        unz_file_info info;
        listing.error = currentEntryName(archive.get(), entry.name, &info);
        if (listing.error == 0)
            listing.entries.append(entry);
        // The reader stands on the first entry once opened. It is not moved past the last one, as
        // that step reports an error and would spoil a complete listing.
        if (listing.error == 0 && i + 1 < global.number_entry && unzGoToNextFile(archive.get()) != UNZ_OK)
            listing.error = ZipNoNextEntry;
    }
    if (archive)
        listing.error = closeRead(archive, listing.error);
    if (listing.error != 0)
        listing.entries.clear();
    return listing;
}

// Compares the paths, not the stored names: "a/b" and "a\b" differ in the archive, but the second
// would overwrite the first on disk. The first offending entry decides the result.
int checkEntryNames(const ZipListing& listing)
{
    QSet<QString> paths;
    for (const ZipEntryInfo& entry : listing.entries) {
        const QString path = safeEntryPath(entry.name);
        if (path.isEmpty())
            return ZipUnsafeName;
        if (paths.contains(path))
            return ZipDuplicateName;
        paths.insert(path);
    }
    return 0;
}

QStringList zipEntryNames(const ZipListing& listing)
{
    QStringList names;
    for (const ZipEntryInfo& entry : listing.entries)
        names << entry.name;
    return names;
}

int extractZipAll(const QString& archivePath, const QString& folder)
{
    UnzipHandle archive;
    unz_global_info global;
    int error = openRead(archivePath, archive, global);
    if (error != 0)
        return error;
    // Stops at the first failure; entries extracted before it stay in the folder.
    for (uLong i = 0; error == 0 && i < global.number_entry; ++i) {
        const int extracted = extractCurrentZipEntry(archive.get(), folder);
        if (extracted == ZipUnsafeName)
            error = ZipUnsafeName;
        else if (extracted != 0)
            error = ZipCannotExtract;
        else if (i + 1 < global.number_entry && unzGoToNextFile(archive.get()) != UNZ_OK)
            error = ZipNoNextEntry;
    }
    return closeRead(archive, error);
}

int extractZipEntry(const QString& archivePath, const ZipEntryInfo& entry, const QString& folder)
{
    UnzipHandle archive;
    unz_global_info global;
    int error = openRead(archivePath, archive, global);
    if (error != 0)
        return error;
    // Stands until the name is met, so an archive without entries, or one searched to its end,
    // reports this code.
    error = ZipNoSuchEntry;
    for (uLong i = 0; i < global.number_entry; ++i) {
        QString name;
        unz_file_info info;
        if (int failed = currentEntryName(archive.get(), name, &info)) {
            error = failed;
            break;
        }
        // The stored name must match exactly, and the first entry that bears it is taken.
        if (name == entry.name) {
            const int extracted = extractCurrentZipEntry(archive.get(), folder);
            error = extracted == 0 ? 0 : extracted == ZipUnsafeName ? ZipUnsafeName : ZipCannotExtract;
            break;
        }
        if (i + 1 < global.number_entry && unzGoToNextFile(archive.get()) != UNZ_OK) {
            error = ZipNoNextEntry;
            break;
        }
    }
    return closeRead(archive, error);
}

int createZip(const QString& folder, const QStringList& names, const QString& archivePath, int level)
{
    if (archivePath.isEmpty())
        return ZipEmptyPath;
    platform::UnnamedFile partial(QFile::encodeName(QFileInfo(archivePath).absolutePath()).toStdString());
    if (!partial.isOpen())
        return ZipCannotCreate;
    zipFile archive = zipOpen(partial.path().c_str(), APPEND_STATUS_CREATE);
    if (!archive)
        return ZipCannotCreate;
    for (const QString& name : names) {
        QString entryName = name;
        while (entryName.startsWith(QLatin1Char('/')))
            entryName.remove(0, 1);
        const QString source = QDir(folder).filePath(safeEntryPath(name));
        if (int error = addEntry(archive, source, entryName, level)) {
            // The writer has to be closed on this way out too; partial then ends without
            // replace().
            zipClose(archive, nullptr);
            return error;
        }
    }
    // Closing writes the archive's central directory, without which it cannot be read, so it must
    // succeed before the file takes its place.
    if (zipClose(archive, nullptr) != ZIP_OK)
        return ZipCannotCloseWritten;
    return partial.replace(QFile::encodeName(archivePath).toStdString()) ? 0 : ZipCannotRemove;
}

bool fileDosTime(const QString& path, quint32& dosDateTime)
{
    const QFileInfo info(path);
    if (!info.exists())
        return false;
    dosDateTime = toDosDateTime(info.lastModified().toLocalTime());
    return true;
}

bool setFileDosTime(const QString& path, quint32 dosDateTime)
{
    QFile file(path);
    // Setting a time needs an open file, and ReadWrite keeps the content that WriteOnly alone
    // would cut to nothing.
    return file.open(QIODevice::ReadWrite)
        && file.setFileTime(fromDosDateTime(dosDateTime), QFileDevice::FileModificationTime);
}

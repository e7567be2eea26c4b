#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The book archives: list, extract and create ZIP archives. Functions give
// 0 or one of the codes below (extraction also the ZIP reader's negative
// codes, and -1 when a target file cannot be written).
enum ZipError {
    ZipCannotRemove = 2,
    ZipCannotCreate = 3,
    ZipCannotOpenEntry = 4,
    ZipCannotOpenSource = 5,
    ZipCannotReadSource = 6,
    ZipCannotWriteEntry = 7,
    ZipCannotCloseEntry = 8,
    ZipCannotCloseWritten = 9,
    ZipNoGlobalInfo = 10,
    ZipNoEntryInfo = 11,
    ZipEmptyPath = 12,
    ZipCannotOpen = 13,
    ZipNoNextEntry = 14,
    ZipCannotExtract = 15,
    // An entry name that would leave the target folder: absolute, with a
    // drive or with a ".." component.
    ZipUnsafeName = 16,
    ZipNoSuchEntry = 17,
    ZipCannotCloseRead = 18,
    // Two entry names that stand for the same path below the folder.
    ZipDuplicateName = 19,
};

struct ZipEntryInfo {
    // As stored, read as Latin-1 so that every name is written back alike.
    QString name;
};

struct ZipListing {
    QList<ZipEntryInfo> entries; // empty after an error
    int error = 0;
};

ZipListing listZip(const QString& archivePath);
// 0 when every entry can be extracted and written back under its own name;
// else ZipUnsafeName or ZipDuplicateName.
int checkEntryNames(const ZipListing& listing);
QStringList zipEntryNames(const ZipListing& listing);

// Extraction into folder, keeping the entries' relative folders, replacing
// existing files and giving each file its entry's time.
int extractZipEntry(const QString& archivePath, const ZipEntryInfo& entry, const QString& folder);
int extractZipAll(const QString& archivePath, const QString& folder);

// Builds the archive from the named files of folder (deflate at level, or
// stored at level 0), each entry with its file's time; an entry is read
// from its name's safe path, and a name ending in "/" is a folder entry.
// The archive is written in an unnamed file of its folder (owner-only) and
// renamed over its path once complete, so a failure, or a program killed
// while writing, leaves the former archive as it was and nothing beside it.
int createZip(const QString& folder, const QStringList& names, const QString& archivePath, int level);

// A file's last-write time in local time as a DOS date (high 16 bits) and
// time (low 16 bits); false when the file is not found.
bool fileDosTime(const QString& path, quint32& dosDateTime);
bool setFileDosTime(const QString& path, quint32 dosDateTime);

// The entry name as a path below a folder; empty for a name that would
// leave it.
QString safeEntryPath(const QString& name);

#pragma once

// The ZIP archive of a project file, held in memory: its entries in archive
// order. Reading accepts a ZIP archive, also one behind a self-extracting
// program; writing makes a new archive beside the file (deflate at the best
// level) and renames it over the file once complete, so that a failed write
// leaves the former file as it was.

#include "commonlib/FileSystemName.h"

#include <QByteArray>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class TZelXmlFiller;

// The results of reading a project file (the project and its address-book form alike).
enum TProjectStatus : int32_t {
    psLoaded = 0,
    psBadPassword = -1,
    psNotLoaded = -2,
    psTooRecent = -3,
    psCorrupted = -4,
};

// The project document's format versions up to this one can be read.
inline constexpr int32_t kProjectFormatVersion = 2;

struct TArchiveEntry {
    // UTF-8, every letter kept: written flagged as UTF-8 (general purpose bit
    // 11) when it is not plain ASCII; a name read without the flag is the
    // 8-bit page's text (archives written before).
    std::string Name;
    QByteArray Data;
};

class TProjectArchive {
public:
    std::vector<TArchiveEntry> Entries;

    // False (and no entries) when the file is no readable ZIP archive or an
    // entry is damaged.
    bool Read(const TPath& fileName);
    // No entry's name leads out of the folder it would be unpacked into
    // (absolute, a drive, a ".." step) or unpacks where another one does
    // ("a\\b" and "a/b").
    bool NamesAreSafe() const;
    // The first entry whose name ends with the extension (without regard to case), or none.
    TArchiveEntry* FindByExtension(const std::string& extension);
    // Replaces the entry of that name (without regard to case) or appends it.
    void Put(const std::string& name, const QByteArray& data);
    void RemoveByExtension(const std::string& extension);

    // Writes one entry into the open archive; false when it could not be written.
    using TEntryWriter = std::function<bool(void* zip, const TArchiveEntry& entry)>;
    // Raises std::runtime_error with the reason when the archive cannot be written.
    void Write(const TPath& fileName, const TEntryWriter& writer = WriteEntry) const;
    static bool WriteEntry(void* zip, const TArchiveEntry& entry);
};

// The entry's bytes as the file path; raises std::runtime_error on failure.
void ExtractEntryTo(const TArchiveEntry& entry, const TPath& path);

// True when the file can be opened as a ZIP archive.
bool IsProjectArchive(const TPath& fileName);

// Reads the entry's document into xml through a file of that name in folder
// (xml keeps it as its file name): enciphered under the password when one is
// given, plain otherwise. psLoaded; psBadPassword when the password fails or
// an enciphered document is read without one; psCorrupted when the text is
// no well-formed document; psNotLoaded when it cannot be deciphered at all.
// Raises std::runtime_error when the file cannot be written.
int32_t ReadProjectDocument(const TArchiveEntry& entry, const std::string& password, TZelXmlFiller& xml,
                            const TPath& folder);
// The document's file form (enciphered under the password when one is given), written to its file name.
QByteArray XmlDocumentBytes(const TZelXmlFiller& xml, const std::string& password);

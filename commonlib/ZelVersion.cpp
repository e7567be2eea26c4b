#include "commonlib/ZelVersion.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/ScratchFolder.h"
#include "commonlib/ZelFile.h"
#include "commonlib/ZelString.h"

#include <QFile>
#include <QImage>

#include <cstring>
#include <elf.h>

namespace {

// The ELF section every binary of the suite keeps its version record in.
constexpr char kVersionSection[] = "tavrik_version";
constexpr qint64 kMaxRecordSize = 65536;
constexpr qint64 kMaxNamesSize = 1 << 20;

template <class T>
bool ReadAt(QFile& file, qint64 offset, T& value)
{
    return file.seek(offset) && file.read(reinterpret_cast<char*>(&value), sizeof value) == qint64(sizeof value);
}

bool ReadBytesAt(QFile& file, qint64 offset, qint64 size, QByteArray& bytes)
{
    if (size < 0 || offset < 0 || offset + size > file.size() || !file.seek(offset))
        return false;
    bytes = file.read(size);
    return bytes.size() == size;
}

// The raw record of an ELF file of this machine's class and byte order.
bool ReadVersionRecord(const TPath& fileName, QByteArray& record)
{
    QFile file(PathToQString(fileName));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    Elf64_Ehdr header;
    if (!ReadAt(file, 0, header) || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0
        || header.e_ident[EI_CLASS] != ELFCLASS64 || header.e_ident[EI_DATA] != ELFDATA2LSB
        || header.e_shentsize != sizeof(Elf64_Shdr) || header.e_shstrndx >= header.e_shnum)
        return false;
    auto section = [&](int index, Elf64_Shdr& out) {
        return ReadAt(file, qint64(header.e_shoff) + qint64(index) * qint64(sizeof(Elf64_Shdr)), out);
    };
    Elf64_Shdr names;
    QByteArray nameTable;
    if (!section(header.e_shstrndx, names) || qint64(names.sh_size) > kMaxNamesSize
        || !ReadBytesAt(file, qint64(names.sh_offset), qint64(names.sh_size), nameTable))
        return false;
    for (int i = 0; i < header.e_shnum; ++i) {
        Elf64_Shdr s;
        if (!section(i, s))
            return false;
        if (s.sh_name >= uint64_t(nameTable.size()) || std::strcmp(nameTable.constData() + s.sh_name, kVersionSection) != 0)
            continue;
        return s.sh_type != SHT_NOBITS && qint64(s.sh_size) <= kMaxRecordSize
            && ReadBytesAt(file, qint64(s.sh_offset), qint64(s.sh_size), record);
    }
    return false;
}

int32_t RecordNumber(const QByteArray& text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? value : 0;
}

} // namespace

bool ReadFileVersionInfo(const TPath& fileName, TVersionInfo& info)
{
    QByteArray record;
    if (!ReadVersionRecord(fileName, record))
        return false;
    info = TVersionInfo();
    struct Text {
        const char* name;
        std::string TVersionInfo::*field;
    };
    static const Text texts[] = {
        {"CompanyName", &TVersionInfo::CompanyName},         {"FileDescription", &TVersionInfo::FileDescription},
        {"FileVersion", &TVersionInfo::FileVersion},         {"InternalName", &TVersionInfo::InternalName},
        {"LegalCopyright", &TVersionInfo::LegalCopyright},   {"LegalTrademarks", &TVersionInfo::LegalTrademarks},
        {"OriginalFileName", &TVersionInfo::OriginalFileName}, {"ProductName", &TVersionInfo::ProductName},
        {"ProductVersion", &TVersionInfo::ProductVersion},   {"Comments", &TVersionInfo::Comments},
    };
    for (const QByteArray& entry : record.split('\0')) {
        const qsizetype eq = entry.indexOf('=');
        if (eq <= 0)
            continue;
        const QByteArray key = entry.left(eq), value = entry.mid(eq + 1);
        if (key == "Major")
            info.Major = RecordNumber(value);
        else if (key == "Minor")
            info.Minor = RecordNumber(value);
        else if (key == "Release")
            info.Release = RecordNumber(value);
        else if (key == "Build")
            info.Build = RecordNumber(value);
        for (const Text& t : texts) {
            if (key == t.name)
                info.*t.field = value.toStdString();
        }
    }
    return true;
}

std::string FormatVersionParts(const TVersionInfo& info, int partMask, char separator)
{
    const int32_t parts[] = {info.Major, info.Minor, info.Release, info.Build};
    std::string text;
    for (int i = 0; i < 4; ++i) {
        if (!(partMask & (1 << i)))
            continue;
        if (!text.empty())
            text += separator;
        text += std::to_string(parts[i]);
    }
    return text;
}

std::string GetFileVersionStr(const TPath& fileName, int partMask, char separator)
{
    TVersionInfo info;
    return ReadFileVersionInfo(fileName, info) ? FormatVersionParts(info, partMask, separator) : std::string();
}

std::string GetFileVersionFull(const TPath& fileName)
{
    return GetFileVersionStr(fileName, 15, '.');
}

std::string ProgramVersionTextOf(const TVersionInfo& info)
{
    std::string text = FormatVersionParts(info, info.Build != 0 ? 15 : 7, '.');
    if (!info.ProductVersion.empty())
        text += " " + info.ProductVersion;
    return Trim(text);
}

std::string GetProgramVersionText()
{
    TVersionInfo info;
    return ReadFileVersionInfo(GetProgramFileName(), info) ? ProgramVersionTextOf(info) : std::string();
}

bool LoadArchivedPicture(const TPath& archiveFile, const std::string& entryName, QImage* picture)
{
    int height = 0, width = 0;
    return LoadArchivedPictureEx(archiveFile, entryName, picture, height, width);
}

bool LoadArchivedPictureEx(const TPath& archiveFile, const std::string& entryName, QImage* picture,
                           int& height, int& width)
{
    if (!picture || !SafeFileExists(archiveFile))
        return false;
    // The archive is unpacked in a folder of our own that goes with it.
    const TScratchFolder folder;
    if (!folder.isValid())
        return false;
    const TPath unpacked = QStringToPath(folder.filePath(QStringLiteral("archive.tmp")));
    try {
        if (!ExtractLengthTaggedFile(archiveFile, unpacked))
            return false;
    } catch (const std::runtime_error&) {
        return false;   // a damaged archive holds no picture
    }
    QFile file(PathToQString(unpacked));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    std::string name;
    int64_t size = 0;
    while (ReadArchiveEntryHeader(file, name, size)) {
        const bool wanted = size > 0 && SameText(name, entryName);
        if (wanted && size <= file.size() - file.pos()) {
            QImage image;
            if (image.loadFromData(file.read(size))) {
                *picture = image;
                height = image.height();
                width = image.width();
                break;
            }
            continue;   // not a picture: the next entry of that name may be
        }
        if (!file.seek(file.pos() + size))
            break;
    }
    return true;
}

bool ReadArchiveEntryHeader(QIODevice& file, std::string& name, int64_t& size)
{
    std::string text;
    char c = 0;
    while (file.getChar(&c) && c != '\0')
        text += c;
    const size_t eq = text.find('=');
    if (text.empty() || eq == std::string::npos)
        return false;
    name = text.substr(0, eq);
    bool ok = false;
    size = QByteArray::fromStdString(text.substr(eq + 1)).toLongLong(&ok);
    if (!ok || size < 0)
        size = 0;   // no number, or a negative one: an empty entry
    return true;
}

/*
 * Checks reading of version records from ELF files and of pictures from an archive, on small files
 * built byte by byte in memory. ElfWithRecord wraps a record in just enough ELF for a reader to
 * find its section by name. Entry and Png build the archive's contents, which LengthTagged wraps
 * before they are written to a temporary folder. One test reads the running test program instead
 * of a made file.
 */
#include "commonlib/ZelFile.h"
#include "commonlib/ZelVersion.h"

#include "TavrikVersion.h"
#include "TestFiles.h"

#include <QBuffer>
#include <QImage>

#include <cstring>
#include <elf.h>
#include <gtest/gtest.h>

namespace {

// A minimal ELF file whose only contents are the section names and a version record.
QByteArray ElfWithRecord(const QByteArray& record, const char* sectionName = "tavrik_version")
{
    // The table must begin with an empty name. The first name then sits at offset 1 and takes 10
    // bytes with its null, so sectionName starts at 11, the sh_name used below.
    const QByteArray names = QByteArray("\0.shstrtab\0", 11) + sectionName + QByteArray(1, '\0');
    Elf64_Ehdr header{};
    std::memcpy(header.e_ident, ELFMAG, SELFMAG);
    header.e_ident[EI_CLASS] = ELFCLASS64;
    header.e_ident[EI_DATA] = ELFDATA2LSB;
    header.e_ident[EI_VERSION] = EV_CURRENT;
    header.e_type = ET_DYN;
    header.e_version = EV_CURRENT;
    header.e_ehsize = sizeof header;
    header.e_shentsize = sizeof(Elf64_Shdr);
    // ELF reserves entry 0, so the names are section 1 and the record is section 2.
    header.e_shnum = 3;
    header.e_shstrndx = 1;
    // The file is laid out as header, names, record and section table. With the default name the
    // names take 26 bytes, so the record starts at 64 + 26 = 90.
    const uint64_t namesAt = sizeof header, recordAt = namesAt + uint64_t(names.size());
    header.e_shoff = recordAt + uint64_t(record.size());
    Elf64_Shdr sections[3]{};
    sections[1].sh_name = 1;
    sections[1].sh_type = SHT_STRTAB;
    sections[1].sh_offset = namesAt;
    sections[1].sh_size = uint64_t(names.size());
    sections[2].sh_name = 11;
    sections[2].sh_type = SHT_PROGBITS;
    sections[2].sh_offset = recordAt;
    sections[2].sh_size = uint64_t(record.size());
    return QByteArray(reinterpret_cast<const char*>(&header), sizeof header) + names + record
        + QByteArray(reinterpret_cast<const char*>(sections), sizeof sections);
}

// Fields are name=value, each ended by a null. The length is given because the text holds nulls;
// it must be changed along with the text.
const QByteArray kRecord427("Major=4\0Minor=2\0Release=7\0Build=0\0ProductVersion=beta 2\0CompanyName=Tavrik\0", 75);

TEST(ZelVersion, ReadsTheRecordOfAFile)
{
    TempFolder dir;
    const TPath file = dir.Write("tool", ElfWithRecord(kRecord427));
    TVersionInfo info;
    ASSERT_TRUE(ReadFileVersionInfo(file, info));
    EXPECT_EQ(info.Major, 4);
    EXPECT_EQ(info.Release, 7);
    EXPECT_EQ(info.ProductVersion, "beta 2");
    EXPECT_EQ(info.CompanyName, "Tavrik");
    EXPECT_EQ(GetFileVersionFull(file), "4.2.7.0");
    // The number is a mask: 1 major, 2 minor, 4 release, 8 build. So 7 gives the first three
    // parts, and 10 is 2 + 8, minor and build.
    EXPECT_EQ(GetFileVersionStr(file, 7, '.'), "4.2.7");
    EXPECT_EQ(GetFileVersionStr(file, 10, '-'), "2-0");
    EXPECT_EQ(GetFileVersionStr(file, 0, '.'), "");
    // A build of 0 is left out, while a product version is added after a blank.
    EXPECT_EQ(ProgramVersionTextOf(info), "4.2.7 beta 2");
    info.Build = 3;
    info.ProductVersion.clear();
    EXPECT_EQ(ProgramVersionTextOf(info), "4.2.7.3");
}

TEST(ZelVersion, FilesWithoutARecord)
{
    TempFolder dir;
    // A good record under another section name does not count, nor does a text that looks like a
    // record outside an ELF file.
    const TPath cases[] = {
        dir.Path("missing"),
        dir.Write("other-section", ElfWithRecord(kRecord427, "other")),
        dir.Write("text", "Major=4\0Minor=2"),
        dir.Write("empty", ""),
    };
    for (const TPath& file : cases) {
        SCOPED_TRACE(file.Bytes());
        TVersionInfo info;
        EXPECT_FALSE(ReadFileVersionInfo(file, info));
        EXPECT_EQ(GetFileVersionFull(file), "");
    }
}

TEST(ZelVersion, EveryBinaryCarriesTheProjectVersion)
{
    const std::string expected = std::to_string(TAVRIK_VERSION_MAJOR) + "." + std::to_string(TAVRIK_VERSION_MINOR)
        + "." + std::to_string(TAVRIK_VERSION_PATCH);
    EXPECT_EQ(GetProgramVersionText(), expected);
    // The file read here is the test program itself, so it has to be built with a version record
    // of its own.
    EXPECT_EQ(GetFileVersionStr(GetProgramFileName(), 7, '.'), expected);
}

QByteArray Png(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, "PNG"));
    return bytes;
}

// Builds one archive entry: name, '=', the size in decimal, a null, then the data. The size lets
// the data hold nulls.
QByteArray Entry(const QByteArray& name, const QByteArray& data)
{
    return name + "=" + QByteArray::number(data.size()) + QByteArray(1, '\0') + data;
}

TEST(ZelVersion, LoadsArchivedPictures)
{
    TempFolder dir;
    // The search for "logo" ignores case and must pass an empty entry and one that is no picture
    // before it reaches the 5 by 4 one. "junk" has no '=', which ends the reading, so "late" is
    // not found although it is there.
    const QByteArray plain = Entry("about", Png(3, 2)) + QByteArray("logo=0", 7) + Entry("logo", "not a picture")
        + Entry("LOGO", Png(5, 4)) + QByteArray("junk", 5) + Entry("late", Png(1, 1));
    const TPath archive = dir.Write("pictures.dat", LengthTagged(plain));
    struct Case {
        const char* entry;
        int height, width;   // 0: not found
    };
    const Case cases[] = {{"logo", 4, 5}, {"About", 2, 3}, {"late", 0, 0}, {"none", 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        QImage picture;
        int height = 0, width = 0;
        // True means that the archive was read; a missing entry shows just in the sizes of 0 and
        // the null picture.
        EXPECT_TRUE(LoadArchivedPictureEx(archive, c.entry, &picture, height, width));
        EXPECT_EQ(height, c.height);
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(picture.isNull(), c.height == 0);
    }
    QImage picture;
    EXPECT_FALSE(LoadArchivedPicture(dir.Path("missing"), "logo", &picture));
    EXPECT_FALSE(LoadArchivedPicture(archive, "logo", nullptr));
    EXPECT_FALSE(LoadArchivedPicture(dir.Write("broken", "xxxxxxxx00000010"), "logo", &picture));
}

TEST(ZelVersion, ReadsEntryHeaders)
{
    struct Case {
        QByteArray bytes;
        bool ok;
        std::string name;
        int64_t size;
    };
    // The end of the input closes a header as well as a null does. A size that is no number or is
    // negative becomes 0, and 12 is accepted although four bytes follow. Without '=' there is no
    // header.
    const Case cases[] = {
        {QByteArray("a=12\0rest", 9), true, "a", 12},
        {"b=7", true, "b", 7},
        {QByteArray("c=x\0", 4), true, "c", 0},
        {QByteArray("d=-5\0", 5), true, "d", 0},
        {QByteArray("noequal\0", 8), false, "", 0},
        {"", false, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes.toStdString());
        QByteArray bytes = c.bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        std::string name;
        // Starts at -1, so that an expected 0 must really have been written.
        int64_t size = -1;
        EXPECT_EQ(ReadArchiveEntryHeader(buffer, name, size), c.ok);
        if (c.ok) {
            EXPECT_EQ(name, c.name);
            EXPECT_EQ(size, c.size);
        }
    }
}

} // namespace

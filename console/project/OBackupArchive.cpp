/*
 * Unpacks a backup archive in two separate steps: GunzipFile turns the compressed file into a
 * plain tar, and ExtractTarFile writes that tar's entries under a folder. The tar is read strictly
 * forward in 512-byte blocks, so each entry's data must be consumed exactly for the next header to
 * be found. A header has to pass the checksum, size, path, type and link checks before anything is
 * written for its entry. Failures go through Fail, which sets the message and returns false;
 * output already written is not removed.
 */
#include "console/project/OBackupArchive.h"


#include "commonlib/FileSystemName.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>

namespace {

namespace fs = std::filesystem;

constexpr size_t kBlock = 512;

bool Fail(std::string& error, const std::string& why)
{
    error = why;
    return false;
}

// A zero-terminated field of the header.
std::string Field(const char* header, size_t at, size_t width)
{
    return std::string(header + at, strnlen(header + at, width));
}

// Reads octal digits after optional spaces; at least one digit is needed, and the number must end
// at a space, a zero byte or the field's edge. "0000644" gives 6*64 + 4*8 + 4 = 420. The widest
// field read here has 12 digits, or 36 bits, so value cannot overflow. A size stored in binary
// form has no leading digit and is refused.
bool ReadOctal(const char* header, size_t at, size_t width, uint64_t& value)
{
    value = 0;
    size_t i = at;
    while (i < at + width && header[i] == ' ')
        ++i;
    bool digits = false;
    for (; i < at + width && header[i] >= '0' && header[i] <= '7'; ++i) {
        value = value * 8 + static_cast<uint64_t>(header[i] - '0');
        digits = true;
    }
    return digits && (i == at + width || header[i] == ' ' || header[i] == '\0');
}

// The sum covers the whole header with the checksum's own 8 bytes (148 to 155) counted as spaces,
// as the tar format defines it. An all-zero block has no digits there and fails, which is why the
// end marker is tested before this.
bool ChecksumFits(const char* header)
{
    uint64_t stored = 0;
    if (!ReadOctal(header, 148, 8, stored))
        return false;
    uint64_t sum = 0;
    for (size_t i = 0; i < kBlock; ++i)
        sum += (i >= 148 && i < 156) ? ' ' : static_cast<unsigned char>(header[i]);
    return sum == stored;
}

// No part of the way from root to path (root excluded) is a link.
bool FreeOfLinks(const fs::path& root, const fs::path& relative)
{
    fs::path at = root;
    std::error_code ec;
    for (const fs::path& part : relative) {
        at /= part;
        // symlink_status looks at the link itself instead of following it. A part that does not
        // exist yet is no link and passes, so new folders can still be created.
        if (fs::is_symlink(fs::symlink_status(at, ec)))
            return false;
    }
    return true;
}

} // namespace

std::string ArchiveRelativePath(const std::string& stored)
{
    if (stored.empty() || stored.front() == '/' || stored.find('\\') != std::string::npos)
        return {};
    // Normalising first lets harmless dots through and brings the others to the front:
    // "a/./b/../c" becomes "a/c", while "a/../../b" becomes "../b" and is refused below.
    const fs::path path = fs::path(stored).lexically_normal();
    for (const fs::path& part : path)
        if (part == "..")
            return {};
    // A name such as "a/.." normalises to ".", the folder itself, and gives an empty result as
    // well.
    if (path.empty() || path == ".")
        return {};
    return path.generic_string();
}

bool GunzipFile(const TPath& source, const TPath& target, std::string& error)
{
    // The deleter closes the input on every return path.
    std::unique_ptr<gzFile_s, int (*)(gzFile)> in(gzopen(source.c_str(), "rb"), gzclose);
    if (!in)
        return Fail(error, "Cannot open the archive " + PathToAnsi(source) + ".");
    std::ofstream out(target.Bytes(), std::ios::binary | std::ios::trunc);
    if (!out)
        return Fail(error, "Cannot write " + PathToAnsi(target) + ".");
    std::array<char, 65536> buffer{};
    for (;;) {
        const int read = gzread(in.get(), buffer.data(), static_cast<unsigned>(buffer.size()));
        if (read < 0) {
            int code = 0;
            return Fail(error, std::string("The archive is damaged: ") + gzerror(in.get(), &code));
        }
        if (read == 0)
            break;
        out.write(buffer.data(), read);
    }
    // A stream cut short reads as its end: ask the library whether it was complete.
    int code = Z_OK;
    // For a truncated file this reports Z_BUF_ERROR, although the loop above ended with an
    // ordinary 0.
    gzerror(in.get(), &code);
    if (code != Z_OK && code != Z_STREAM_END)
        return Fail(error, "The archive is damaged.");
    // Closing flushes the last buffered bytes, so a full disk may show only now. The stream also
    // remembers any write that failed in the loop, so one test afterwards covers them all.
    out.close();
    if (!out)
        return Fail(error, "Cannot write " + PathToAnsi(target) + ".");
    return true;
}

bool ExtractTarFile(const TPath& tarFile, const TPath& destination, std::string& error)
{
    std::ifstream in(tarFile.Bytes(), std::ios::binary);
    if (!in)
        return Fail(error, "Cannot open the archive " + PathToAnsi(tarFile) + ".");
    const fs::path root(destination.Bytes());
    std::error_code ec;
    fs::create_directories(root, ec);
    if (ec)
        return Fail(error, "Cannot create " + PathToAnsi(destination) + ".");
    char header[kBlock];
    for (;;) {
        // Running out of blocks before the end marker is a failure, even if every entry so far was
        // extracted whole.
        if (!in.read(header, kBlock))
            return Fail(error, "The archive has no end.");
        if (std::all_of(header, header + kBlock, [](char c) { return c == '\0'; }))
            return true;   // the end marker
        if (!ChecksumFits(header))
            return Fail(error, "The archive is damaged.");
        std::string stored = Field(header, 0, 100);
        // Only ustar headers define the prefix field; there, prefix "a/b" and name "c" make
        // "a/b/c". In other headers those bytes have no such meaning.
        if (std::memcmp(header + 257, "ustar", 5) == 0) {
            const std::string prefix = Field(header, 345, 155);
            if (!prefix.empty())
                stored = prefix + "/" + stored;
        }
        uint64_t size = 0;
        if (!ReadOctal(header, 124, 12, size))
            return Fail(error, "The archive is damaged.");
        const char type = header[156];
        // The stored names are the appliance's text, as the names it reports.
        const std::string inside = ArchiveRelativePath(stored);
        if (inside.empty())
            return Fail(error, "The archive holds a path outside its folder: " + stored);
        // '0' and a zero byte mark a plain file, '5' a folder. Links, devices and the extension
        // headers for long names all end the extraction here.
        if (type != '0' && type != '\0' && type != '5')
            return Fail(error, "The archive holds an entry that is no plain file or folder: " + stored);
        const TPath insidePath = AnsiToPath(inside);
        const fs::path relative(insidePath.Bytes());
        if (!FreeOfLinks(root, relative))
            return Fail(error, "The archive's path leads through a link: " + stored);
        const fs::path target = root / relative;
        const std::string shown = PathToAnsi(destination / insidePath);
        if (type == '5') {
            fs::create_directories(target, ec);
            if (ec)
                return Fail(error, "Cannot create " + shown + ".");
            // A folder entry is taken to have no data blocks: the next block read is the next
            // header.
            continue;
        }
        fs::create_directories(target.parent_path(), ec);
        // ec must be tested first, as is_directory overwrites it.
        if (ec || fs::is_directory(target, ec))
            return Fail(error, "Cannot write " + shown + ".");
        std::ofstream out(target, std::ios::binary | std::ios::trunc);
        uint64_t left = size;
        char block[kBlock];
        // Data fills whole blocks, the last one padded. For a size of 1000 two blocks are read,
        // and 512 and then 488 bytes written; the remaining 24 are dropped. A size of 0 skips the
        // loop and leaves an empty file.
        while (left > 0) {
            if (!in.read(block, kBlock))
                return Fail(error, "The archive ends inside " + stored + ".");
            const size_t take = left < kBlock ? static_cast<size_t>(left) : kBlock;
            out.write(block, static_cast<std::streamsize>(take));
            left -= take;
        }
        out.close();
        if (!out)
            return Fail(error, "Cannot write " + shown + ".");
    }
}

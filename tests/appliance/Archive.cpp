/*
 * Packs a map of files into a gzip-compressed tar in memory and reads one back. Packing writes a
 * header block, the content and padding for each file, then compresses the result in one go;
 * unpacking decompresses first and then walks the blocks, refusing the whole archive at the first
 * entry it doesn't accept.
 */
#include "tests/appliance/Archive.h"

#include <zlib.h>

#include <cstdio>
#include <cstring>

namespace appliance {

namespace {

constexpr size_t kBlock = 512;

// The width includes the closing nul: octal(0644, 8) gives 0000644 and a nul.
std::string octal(size_t value, size_t width)
{
    char text[32];
    std::snprintf(text, sizeof text, "%0*zo", static_cast<int>(width - 1), value);
    return std::string(text, width - 1) + '\0';
}

std::string tarHeader(const std::string& path, size_t size)
{
    std::string h(kBlock, '\0');
    auto put = [&](size_t at, const std::string& text) { h.replace(at, text.size(), text); };
    put(0, path);
    put(100, octal(0644, 8));
    put(108, octal(0, 8));
    put(116, octal(0, 8));
    put(124, octal(size, 12));
    put(136, octal(0, 12));
    // The checksum is taken with its own field filled with blanks, so these must be in place
    // before the sum below.
    put(148, std::string(8, ' '));
    h[156] = '0';
    put(257, std::string("ustar\0", 6) + "00");
    unsigned sum = 0;
    for (unsigned char c : h)
        sum += c;
    put(148, octal(sum, 7) + ' ');
    return h;
}

bool fail(std::string* error, const std::string& why)
{
    if (error)
        *error = why;
    return false;
}

// deflate or inflate with the gzip wrapper.
bool gzip(bool pack, const std::string& in, std::string& out)
{
    z_stream z{};
    // Adding 16 to the window bits of 15 selects the gzip wrapper in place of the zlib one.
    int ok = pack ? deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY)
                  : inflateInit2(&z, 15 + 16);
    if (ok != Z_OK)
        return false;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    z.avail_in = static_cast<uInt>(in.size());
    char buffer[65536];
    int rc;
    do {
        z.next_out = reinterpret_cast<Bytef*>(buffer);
        z.avail_out = sizeof buffer;
        rc = pack ? deflate(&z, Z_FINISH) : inflate(&z, Z_NO_FLUSH);
        out.append(buffer, sizeof buffer - z.avail_out);
    } while (rc == Z_OK || (rc == Z_BUF_ERROR && z.avail_out == 0));
    pack ? deflateEnd(&z) : inflateEnd(&z);
    // Refuses a stream that stops early as well as one with bytes after its end.
    return rc == Z_STREAM_END && z.avail_in == 0;
}

} // namespace

std::string packTarGz(const ArchiveFiles& files)
{
    std::string tar;
    for (const auto& [path, content] : files) {
        tar += tarHeader(path, content.size());
        tar += content;
        // The outer modulo adds nothing after a full block; 700 bytes get 324 of padding.
        tar.append((kBlock - content.size() % kBlock) % kBlock, '\0');
    }
    tar.append(2 * kBlock, '\0');
    std::string out;
    gzip(true, tar, out);
    return out;
}

std::optional<ArchiveFiles> unpackTarGz(const std::string& data, std::string* error)
{
    std::string tar;
    if (!gzip(false, data, tar)) {
        fail(error, "the archive is not a complete gzip stream");
        return std::nullopt;
    }
    ArchiveFiles files;
    for (size_t at = 0; at + kBlock <= tar.size(); at += kBlock) {
        const std::string h = tar.substr(at, kBlock);
        if (h == std::string(kBlock, '\0'))
            return files;
        std::string path = h.substr(0, strnlen(h.data(), 100));
        char* end = nullptr;
        size_t size = std::strtoul(h.substr(124, 12).c_str(), &end, 8);
        // Any two dots in a row are refused, even inside a file name, and a type other than 0
        // rules out directories and links.
        if (path.empty() || path[0] == '/' || path.find("..") != std::string::npos || h[156] != '0' ||
            at + kBlock + size > tar.size()) {
            fail(error, "the archive holds an entry that is no plain file of the configuration: " + path);
            return std::nullopt;
        }
        files[path] = tar.substr(at + kBlock, size);
        // Skips the content rounded up to blocks, 700 bytes taking 1024; the loop adds the header.
        at += (size + kBlock - 1) / kBlock * kBlock;
    }
    fail(error, "the archive has no end");
    return std::nullopt;
}

} // namespace appliance
